// "이미지 크기 · 형식 바꾸기": photos scaled and saved as JPG, PNG or WebP.

import { zipSync } from 'fflate';
import { useEffect, useRef, useState } from 'preact/hooks';
import { ChipGroup } from '../../workspace/ui/Chip';
import {
  baseName,
  ConvertError,
  errMsg,
  imgKind,
  pauseForPaint,
  saveResult,
  SAVE_CANCELLED,
  sizeText,
  type ImageKind,
  type PickedFile,
} from './fileKit';
import { FileDrop } from './FileDrop';
import { ErrorList, PickedList } from './PickedList';
import { decodeImage, drawAs, FORMAT_LABEL } from './imageKit';
import { fitImageSize } from './tableTools';
import { ToolAction, type Outcome } from './ToolAction';
import { usePicking } from './usePicking';
import { uniqueFileNames } from './uniqueFileNames';
import './files.css';

type Read = PickedFile & { kind: ImageKind; image: ImageBitmap; width: number; height: number };
type SizeMode = 'longSide' | 'percent' | 'original';
type Format = 'same' | ImageKind;
interface Target {
  width: number;
  height: number;
}

const ZIP_NAME = '이미지-바꾼파일.zip';

export default function ImgResize() {
  const [files, setFiles] = useState<Read[]>([]);
  const [errors, setErrors] = useState<string[]>([]);
  const [sizeMode, setSizeMode] = useState<SizeMode>('longSide');
  const [px, setPx] = useState('1920');
  const [pct, setPct] = useState('50');
  const [enlarge, setEnlarge] = useState(false);
  const [format, setFormat] = useState<Format>('same');
  const [quality, setQuality] = useState(85);
  const [targets, setTargets] = useState<Record<number, Target>>({});
  const [sizeError, setSizeError] = useState<string | null>(null);
  const [results, setResults] = useState<Record<number, number>>({});
  const [working, setWorking] = useState(false);
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const asked = useRef(0);
  const picking = usePicking<Read>(async (picked) => {
    const kind = imgKind(picked.bytes);
    if (!kind) throw new ConvertError(`「${picked.name}」 파일은 넣지 못했어요. JPG · PNG · WebP만 돼요.`);
    const image = await decodeImage(picked.name, picked.bytes, kind);
    return { ...picked, kind, image, width: image.width, height: image.height };
  });

  const value = sizeMode === 'longSide' ? px : pct;
  const key = JSON.stringify([sizeMode, value, enlarge, files.map((f) => f.id)]);
  useEffect(() => {
    setResults({});
    setOutcome(null);
    const ticket = ++asked.current;
    Promise.all(
      files.map((f) => fitImageSize({ width: f.width, height: f.height, mode: sizeMode, value, enlarge })),
    ).then((answers) => {
      if (ticket !== asked.current) return;
      setSizeError(answers.find((a) => a.error)?.error ?? (files.length === 0 ? null : null));
      setTargets(Object.fromEntries(answers.map((a, i) => [files[i]!.id, { width: a.width, height: a.height }])));
    });
  }, [key]);
  useEffect(() => {
    setResults({});
    setOutcome(null);
  }, [format, quality]);

  const onFiles = async (list: File[]) => {
    const { read, errors: failed } = await picking.take(list);
    setErrors(failed);
    setFiles((current) => [...current, ...read]);
  };

  const outKind = (file: Read): ImageKind => (format === 'same' ? file.kind : format);
  const lossy = files.some((f) => outKind(f) !== 'png');

  const run = async () => {
    setWorking(true);
    setOutcome(null);
    setErrors([]);
    await pauseForPaint();
    try {
      const made: { name: string; bytes: Uint8Array }[] = [];
      const sizes: Record<number, number> = {};
      for (const file of files) {
        const target = targets[file.id] ?? { width: file.width, height: file.height };
        const kind = outKind(file);
        const bytes = await drawAs(file.name, file.image, target.width, target.height, kind, quality);
        made.push({ name: `${baseName(file.name)}-${target.width}x${target.height}.${kind}`, bytes });
        sizes[file.id] = bytes.length;
      }
      setResults(sizes);
      let name: string;
      let bytes: Uint8Array;
      let message: string;
      if (made.length === 1) {
        name = made[0]!.name;
        bytes = made[0]!.bytes;
        message = `${name}을 받았어요.`;
      } else {
        const names = uniqueFileNames(made.map((m) => m.name));
        bytes = zipSync(Object.fromEntries(made.map((m, i) => [names[i]!, [m.bytes, { level: 0 }]])));
        name = ZIP_NAME;
        message = `${ZIP_NAME} (이미지 ${made.length}개)를 받았어요.`;
      }
      const save = async () => {
        const saved = await saveResult(name, bytes);
        setOutcome(saved ? { tone: 'ok', text: message, again: save } : { tone: 'muted', text: SAVE_CANCELLED });
      };
      await save();
    } catch (error) {
      setErrors([errMsg(files[0]?.name ?? '이미지', error)]);
    } finally {
      setWorking(false);
    }
  };

  const entryMeta = (file: Read) => {
    const target = targets[file.id] ?? { width: file.width, height: file.height };
    const result = results[file.id] !== undefined ? ` · 결과 ${sizeText(results[file.id]!)}` : '';
    return `${file.width}×${file.height}px → ${target.width}×${target.height}px${result} · ${FORMAT_LABEL[outKind(file)]}`;
  };
  const shown = files.map((f) => ({ ...f, meta: entryMeta(f) }));

  return (
    <div class="file-tool">
      <FileDrop
        title={files.length > 0 ? '사진 더 넣기' : '바꿀 사진을 골라 주세요'}
        accept=".jpg,.jpeg,.png,.webp,image/jpeg,image/png,image/webp"
        multiple
        reading={picking.reading}
        disabled={working}
        onFiles={onFiles}
      />
      <ErrorList errors={errors} />
      <PickedList
        files={shown}
        ordered={false}
        busy={working}
        onChange={(next) => {
          const ids = new Set(next.map((f) => f.id));
          setFiles((current) => current.filter((f) => ids.has(f.id)));
        }}
      />
      {files.length > 0 && (
        <>
          <div class="file-options">
            <div class="file-option">
              <span class="file-option-label">크기</span>
              <ChipGroup
                label="크기"
                options={[
                  { value: 'longSide', text: '긴 변 기준' },
                  { value: 'percent', text: '비율' },
                  { value: 'original', text: '원본 크기' },
                ]}
                value={sizeMode}
                onChange={setSizeMode}
              />
              {sizeMode !== 'original' && (
                <label class="file-inline-field">
                  <span>{sizeMode === 'longSide' ? '긴 변 길이' : '원본의 몇 %'}</span>
                  <input
                    class="input"
                    type="text"
                    inputMode="numeric"
                    value={value}
                    aria-invalid={sizeError ? true : undefined}
                    onInput={(event) => (sizeMode === 'longSide' ? setPx : setPct)(event.currentTarget.value)}
                  />
                  <span aria-hidden="true">{sizeMode === 'longSide' ? 'px' : '%'}</span>
                </label>
              )}
              {sizeError && sizeMode !== 'original' && <p class="file-hint-bad">{sizeError}</p>}
              <label class="file-check">
                <input
                  type="checkbox"
                  checked={enlarge}
                  onChange={(event) => setEnlarge(event.currentTarget.checked)}
                />
                원본보다 크게 늘리기 (흐려질 수 있어요)
              </label>
            </div>
            <div class="file-option">
              <span class="file-option-label">형식</span>
              <ChipGroup
                label="형식"
                options={[
                  { value: 'same', text: '그대로' },
                  { value: 'jpg', text: 'JPG' },
                  { value: 'png', text: 'PNG' },
                  { value: 'webp', text: 'WebP' },
                ]}
                value={format}
                onChange={setFormat}
              />
              {lossy && (
                <label class="file-quality">
                  <span>화질 {quality}%</span>
                  <input
                    type="range"
                    min={40}
                    max={100}
                    step={5}
                    value={quality}
                    aria-label={`화질 ${quality}%`}
                    onInput={(event) => setQuality(Number(event.currentTarget.value))}
                  />
                  <span class="secondary-text">JPG · WebP에만 써요. 낮을수록 파일이 작아져요</span>
                </label>
              )}
            </div>
          </div>
          <ToolAction
            label={files.length === 1 ? '바꿔서 받기' : `${files.length}장 바꿔 ZIP 받기`}
            workingLabel="바꾸는 중…"
            working={working}
            disabled={sizeMode !== 'original' && sizeError !== null}
            status=""
            outcome={outcome}
            onRun={run}
          />
        </>
      )}
    </div>
  );
}
