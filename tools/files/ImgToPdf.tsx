// "이미지 → PDF": each JPG or PNG photo one page, in list order.

import { PDFDocument } from 'pdf-lib';
import { useState } from 'preact/hooks';
import { ChipGroup } from '../../workspace/ui/Chip';
import { ConvertError, errMsg, imgKind, pauseForPaint, saveResult, SAVE_CANCELLED, type PickedFile } from './fileKit';
import { FileDrop } from './FileDrop';
import { ErrorList, PickedList } from './PickedList';
import { photoPage } from './tableTools';
import { ToolAction, type Outcome } from './ToolAction';
import { usePicking } from './usePicking';
import './files.css';

type Read = PickedFile & { kind: 'jpg' | 'png' };
type Fit = 'a4' | 'asIs';
const FILE_NAME = '이미지.pdf';

export default function ImgToPdf() {
  const [files, setFiles] = useState<Read[]>([]);
  const [errors, setErrors] = useState<string[]>([]);
  const [fit, setFit] = useState<Fit>('a4');
  const [working, setWorking] = useState(false);
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const picking = usePicking<Read>(async (picked) => {
    const kind = imgKind(picked.bytes);
    if (kind !== 'jpg' && kind !== 'png')
      throw new ConvertError(`「${picked.name}」 파일은 넣지 못했어요. JPG · PNG만 돼요.`);
    return { ...picked, kind, meta: kind === 'jpg' ? 'JPG' : 'PNG' };
  });

  const onFiles = async (list: File[]) => {
    const { read, errors: failed } = await picking.take(list);
    setErrors(failed);
    setOutcome(null);
    setFiles((current) => [...current, ...read]);
  };

  const run = async () => {
    setWorking(true);
    setOutcome(null);
    setErrors([]);
    await pauseForPaint();
    try {
      const doc = await PDFDocument.create();
      for (const file of files) {
        let image;
        try {
          image = file.kind === 'jpg' ? await doc.embedJpg(file.bytes) : await doc.embedPng(file.bytes);
        } catch {
          throw new ConvertError(`「${file.name}」 이미지를 읽지 못했어요. 파일이 깨졌을 수 있어요.`);
        }
        const place = await photoPage(image.width, image.height, fit === 'a4');
        const page = doc.addPage([place.pageWidth, place.pageHeight]);
        page.drawImage(image, { x: place.x, y: place.y, width: place.width, height: place.height });
      }
      const bytes = await doc.save();
      const save = async () => {
        const saved = await saveResult(FILE_NAME, bytes);
        setOutcome(
          saved
            ? { tone: 'ok', text: `${FILE_NAME} · ${files.length}쪽을 받았어요.`, again: save }
            : { tone: 'muted', text: SAVE_CANCELLED },
        );
      };
      await save();
    } catch (error) {
      setErrors([errMsg(FILE_NAME, error)]);
    } finally {
      setWorking(false);
    }
  };

  return (
    <div class="file-tool">
      <FileDrop
        title="PDF로 묶을 사진을 골라 주세요"
        accept=".jpg,.jpeg,.png,image/jpeg,image/png"
        multiple
        reading={picking.reading}
        disabled={working}
        onFiles={onFiles}
      />
      <ErrorList errors={errors} />
      <PickedList
        files={files}
        ordered
        busy={working}
        onChange={(next) => {
          setFiles(next as Read[]);
          setOutcome(null);
        }}
      />
      {files.length > 0 && (
        <>
          <div class="file-options">
            <div class="file-option">
              <span class="file-option-label">페이지 크기</span>
              <ChipGroup
                label="페이지 크기"
                options={[
                  { value: 'a4', text: 'A4에 맞추기' },
                  { value: 'asIs', text: '이미지 크기 그대로' },
                ]}
                value={fit}
                onChange={(value) => {
                  setFit(value);
                  setOutcome(null);
                }}
              />
              <span class="secondary-text">
                {fit === 'a4'
                  ? '이미지마다 세로 · 가로 A4를 골라 여백을 두고 맞춰요'
                  : '이미지 픽셀 크기 그대로 한 페이지가 돼요'}
              </span>
            </div>
          </div>
          <ToolAction
            label="PDF 만들기"
            workingLabel="만드는 중…"
            working={working}
            disabled={false}
            status={`이미지 ${files.length}장을 위 순서대로 한 장씩 넣어요.`}
            outcome={outcome}
            onRun={run}
          />
        </>
      )}
    </div>
  );
}
