// "PDF 나누기 · 페이지 빼기": keep some pages, take some out, or one file per page.

import { zipSync } from 'fflate';
import type { PDFDocument } from 'pdf-lib';
import { useEffect, useRef, useState } from 'preact/hooks';
import { ChipGroup } from '../../workspace/ui/Chip';
import { baseName, errMsg, pauseForPaint, saveResult, SAVE_CANCELLED, type PickedFile } from './fileKit';
import { FileDrop } from './FileDrop';
import { ErrorList, PickedList } from './PickedList';
import { loadPdf, pageFileName, pickPages } from './pdfKit';
import { parsePageList } from './tableTools';
import { ToolAction, type Outcome } from './ToolAction';
import { usePicking } from './usePicking';
import './files.css';

type Read = PickedFile & { doc: PDFDocument; pages: number };
type Mode = 'keep' | 'each' | 'remove';

export default function PdfSplit() {
  const [file, setFile] = useState<Read | null>(null);
  const [errors, setErrors] = useState<string[]>([]);
  const [mode, setMode] = useState<Mode>('keep');
  const [text, setText] = useState('');
  const [parsed, setParsed] = useState<{ pages: number[]; error: string | null } | null>(null);
  const [working, setWorking] = useState(false);
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const asked = useRef(0);
  const picking = usePicking<Read>(async (picked) => {
    const doc = await loadPdf(picked.name, picked.bytes);
    return { ...picked, doc, pages: doc.getPageCount(), meta: `${doc.getPageCount()}쪽` };
  }, true);

  useEffect(() => {
    setOutcome(null);
    if (!file || text.trim() === '') return setParsed(null);
    const ticket = ++asked.current;
    parsePageList(text, file.pages).then((answer) => ticket === asked.current && setParsed(answer));
  }, [text, file?.id]);

  const onFiles = async (list: File[]) => {
    const { read, errors: failed } = await picking.take(list.slice(0, 1));
    setErrors([...failed, ...(list.length > 1 ? ['PDF는 한 번에 하나씩 나눠요. 첫 번째 파일만 넣었어요.'] : [])]);
    if (read[0]) {
      setFile(read[0]);
      setOutcome(null);
    }
  };

  const valid = parsed !== null && parsed.error === null && parsed.pages.length > 0;
  const hint = !file
    ? ''
    : text.trim() === '' || !parsed
      ? `1쪽부터 ${file.pages}쪽까지. 예: 1-3, 5, 8-`
      : (parsed.error ?? `${parsed.pages.length}쪽 ${mode === 'remove' ? '뺄게요' : '골랐어요'}`);

  const deliver = async (name: string, bytes: Uint8Array, message: string) => {
    const save = async () => {
      const saved = await saveResult(name, bytes);
      setOutcome(saved ? { tone: 'ok', text: message, again: save } : { tone: 'muted', text: SAVE_CANCELLED });
    };
    await save();
  };

  const run = async () => {
    if (!file) return;
    setWorking(true);
    setOutcome(null);
    await pauseForPaint();
    const base = baseName(file.name);
    try {
      if (mode === 'each') {
        const entries: Record<string, [Uint8Array, { level: 0 }]> = {};
        for (let page = 1; page <= file.pages; page++)
          entries[pageFileName(base, page, file.pages)] = [await pickPages(file.doc, [page]), { level: 0 }];
        const zip = `${base}-한페이지씩.zip`;
        await deliver(zip, zipSync(entries), `${zip} (PDF ${file.pages}개)를 받았어요.`);
      } else if (mode === 'keep' && valid) {
        const name = `${base}-${parsed.pages.length}쪽.pdf`;
        await deliver(name, await pickPages(file.doc, parsed.pages), `${name}을 받았어요.`);
      } else if (mode === 'remove' && valid) {
        const removed = new Set(parsed.pages);
        const kept = Array.from({ length: file.pages }, (_, i) => i + 1).filter((p) => !removed.has(p));
        if (kept.length === 0) {
          setErrors(['모든 페이지를 뺄 수는 없어요. 남길 페이지가 하나는 있어야 해요.']);
          return;
        }
        const name = `${base}-페이지뺌.pdf`;
        await deliver(name, await pickPages(file.doc, kept), `${name} · ${kept.length}쪽을 받았어요.`);
      }
    } catch (error) {
      setErrors([errMsg(file.name, error, true)]);
    } finally {
      setWorking(false);
    }
  };

  const label =
    mode === 'keep' ? '새 PDF 받기' : mode === 'remove' ? '빼고 받기' : `${file?.pages ?? 0}개로 나눠 ZIP 받기`;

  return (
    <div class="file-tool">
      <FileDrop
        title="나눌 PDF를 골라 주세요"
        accept=".pdf,application/pdf"
        multiple={false}
        reading={picking.reading}
        disabled={working}
        onFiles={onFiles}
      />
      <ErrorList errors={errors} />
      <PickedList
        files={file ? [file] : []}
        ordered={false}
        busy={working}
        onChange={(next) => next.length === 0 && (setFile(null), setOutcome(null))}
      />
      {file && (
        <>
          <div class="file-options">
            <div class="file-option">
              <span class="file-option-label">나누는 방식</span>
              <ChipGroup
                label="나누는 방식"
                options={[
                  { value: 'keep', text: '필요한 페이지만' },
                  { value: 'each', text: '한 페이지씩 나누기' },
                  { value: 'remove', text: '페이지 빼기' },
                ]}
                value={mode}
                onChange={(value) => {
                  setMode(value);
                  setOutcome(null);
                }}
              />
            </div>
            {mode !== 'each' && (
              <label class="file-option">
                <span class="file-option-label">{mode === 'keep' ? '남길 페이지' : '뺄 페이지'}</span>
                <input
                  class="input"
                  type="text"
                  inputMode="numeric"
                  placeholder="1-3, 5, 8-"
                  value={text}
                  disabled={working}
                  aria-invalid={parsed?.error ? true : undefined}
                  aria-describedby="pdf-split-hint"
                  onInput={(event) => setText(event.currentTarget.value)}
                />
                <span id="pdf-split-hint" class={parsed?.error ? 'file-hint-bad' : 'secondary-text'}>
                  {hint}
                </span>
              </label>
            )}
          </div>
          <ToolAction
            label={label}
            workingLabel="만드는 중…"
            working={working}
            disabled={mode !== 'each' && !valid}
            status=""
            outcome={outcome}
            onRun={run}
          />
        </>
      )}
    </div>
  );
}
