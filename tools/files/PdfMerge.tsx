// "PDF 합치기": every page of the picked PDFs, in list order, in one file.

import type { PDFDocument } from 'pdf-lib';
import { useState } from 'preact/hooks';
import { errMsg, pauseForPaint, saveResult, SAVE_CANCELLED, type PickedFile } from './fileKit';
import { FileDrop } from './FileDrop';
import { ErrorList, PickedList } from './PickedList';
import { loadPdf, mergePdfs } from './pdfKit';
import { ToolAction, type Outcome } from './ToolAction';
import { usePicking } from './usePicking';
import './files.css';

type Read = PickedFile & { doc: PDFDocument; pages: number };
const FILE_NAME = '합친파일.pdf';

export default function PdfMerge() {
  const [files, setFiles] = useState<Read[]>([]);
  const [errors, setErrors] = useState<string[]>([]);
  const [working, setWorking] = useState(false);
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const picking = usePicking<Read>(async (picked) => {
    const doc = await loadPdf(picked.name, picked.bytes);
    return { ...picked, doc, pages: doc.getPageCount(), meta: `${doc.getPageCount()}쪽` };
  }, true);

  const onFiles = async (list: File[]) => {
    const { read, errors: failed } = await picking.take(list);
    setErrors(failed);
    setOutcome(null);
    setFiles((current) => [...current, ...read]);
  };

  const run = async () => {
    setWorking(true);
    setOutcome(null);
    await pauseForPaint();
    try {
      const bytes = await mergePdfs(files.map((f) => f.doc));
      const pages = files.reduce((sum, f) => sum + f.pages, 0);
      const save = async () => {
        const saved = await saveResult(FILE_NAME, bytes);
        setOutcome(
          saved
            ? { tone: 'ok', text: `${FILE_NAME} · ${pages}쪽을 받았어요.`, again: save }
            : { tone: 'muted', text: SAVE_CANCELLED },
        );
      };
      await save();
    } catch (error) {
      setErrors([errMsg(FILE_NAME, error, true)]);
    } finally {
      setWorking(false);
    }
  };

  return (
    <div class="file-tool">
      <FileDrop
        title="합칠 PDF를 골라 주세요"
        accept=".pdf,application/pdf"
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
      <ToolAction
        label="합치기"
        workingLabel="합치는 중…"
        working={working}
        disabled={files.length < 2}
        status={files.length < 2 ? 'PDF를 2개 이상 골라 주세요.' : `${files.length}개 파일을 위 순서대로 합쳐요.`}
        outcome={outcome}
        onRun={run}
      />
    </div>
  );
}
