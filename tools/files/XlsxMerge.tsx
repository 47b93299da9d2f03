// "엑셀 합치기": workbooks and CSV files into one sheet, or one sheet per file.

import { useEffect, useRef, useState } from 'preact/hooks';
import { ChipGroup, Toggle } from '../../workspace/ui/Chip';
import { errMsg, pauseForPaint, saveResult, SAVE_CANCELLED, type PickedFile } from './fileKit';
import { FileDrop } from './FileDrop';
import { ErrorList, PickedList, PreviewTable } from './PickedList';
import { mergeTables, readToolFile, type ReadTable } from './tableTools';
import { ToolAction, type Outcome } from './ToolAction';
import { usePicking } from './usePicking';
import './files.css';

type Read = PickedFile & { table: ReadTable; sheet: number };
type Mode = 'oneSheet' | 'sheetPerFile';
const FILE_NAME = '합친파일.xlsx';

export default function XlsxMerge() {
  const [files, setFiles] = useState<Read[]>([]);
  const [errors, setErrors] = useState<string[]>([]);
  const [mode, setMode] = useState<Mode>('oneSheet');
  const [headers, setHeaders] = useState(true);
  const [fileNames, setFileNames] = useState(true);
  const [summary, setSummary] = useState<{ summary: string; preview: string[][]; rows: number } | null>(null);
  const [working, setWorking] = useState(false);
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const asked = useRef(0);
  const picking = usePicking<Read>(async (picked) => {
    const table = await readToolFile(picked, 'merge');
    return { ...picked, meta: table.meta, table, sheet: 0 };
  });

  const options = { mode, headers, fileNames };
  const chosen = files.map((file) => ({ file, sheet: file.sheet }));
  const key = JSON.stringify([options, files.map((f) => [f.id, f.sheet])]);
  useEffect(() => {
    setOutcome(null);
    if (files.length === 0) return setSummary(null);
    const ticket = ++asked.current;
    mergeTables(chosen, options, false).then(
      (answer) => ticket === asked.current && setSummary(answer),
      (error) => ticket === asked.current && setErrors([errMsg(FILE_NAME, error)]),
    );
  }, [key]);

  const onFiles = async (list: File[]) => {
    const { read, errors: failed } = await picking.take(list);
    setErrors(failed);
    setFiles((current) => [...current, ...read]);
  };

  const run = async () => {
    setWorking(true);
    setOutcome(null);
    await pauseForPaint();
    try {
      const answer = await mergeTables(chosen, options, true);
      const bytes = answer.bytes!;
      const save = async () => {
        const saved = await saveResult(answer.fileName, bytes);
        setOutcome(
          saved
            ? { tone: 'ok', text: `${answer.fileName}을 받았어요.`, again: save }
            : { tone: 'muted', text: SAVE_CANCELLED },
        );
      };
      await save();
    } catch (error) {
      const own = errMsg(FILE_NAME, error);
      setErrors([own.startsWith('「') ? `${FILE_NAME}을 만들지 못했어요. 파일을 확인하고 다시 시도해 주세요.` : own]);
    } finally {
      setWorking(false);
    }
  };

  const sheetChooser = (file: PickedFile) => {
    const read = file as Read;
    if (read.table.kind !== 'workbook' || read.table.sheets.length < 2) return null;
    const label = `「${read.name}」에서 쓸 시트`;
    return (
      <label class="file-sheet-choice">
        <span>{label}</span>
        <select
          value={String(read.sheet)}
          disabled={working}
          onChange={(event) => {
            const sheet = Number(event.currentTarget.value);
            setFiles((current) => current.map((f) => (f.id === read.id ? { ...f, sheet } : f)));
          }}
        >
          {read.table.sheets.map((s, i) => (
            <option key={i} value={String(i)}>
              {s.name}
            </option>
          ))}
        </select>
      </label>
    );
  };

  return (
    <div class="file-tool">
      <FileDrop
        title={files.length > 0 ? '파일 더 넣기' : '합칠 엑셀 · CSV 파일을 골라 주세요'}
        accept=".xlsx,.xlsm,.csv,.tsv,.txt,text/csv"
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
        onChange={(next) => setFiles(next as Read[])}
        extra={sheetChooser}
      />
      {files.length > 0 && (
        <>
          <div class="file-options">
            <div class="file-option">
              <span class="file-option-label">합치는 방식</span>
              <ChipGroup
                label="합치는 방식"
                options={[
                  { value: 'oneSheet', text: '한 시트로 잇기' },
                  { value: 'sheetPerFile', text: '파일마다 시트로' },
                ]}
                value={mode}
                onChange={setMode}
              />
              <span class="secondary-text">
                {mode === 'oneSheet'
                  ? '모든 줄을 한 시트에 차례로 이어요'
                  : '파일 하나가 시트 하나가 돼요 (시트 이름 = 파일 이름)'}
              </span>
            </div>
            {mode === 'oneSheet' && (
              <div class="file-option file-switches">
                <div>
                  <Toggle checked={headers} onChange={setHeaders} disabled={working}>
                    첫 줄은 머리글
                  </Toggle>
                  <span class="secondary-text">칸 순서가 달라도 머리글 이름으로 맞춰요</span>
                </div>
                <div>
                  <Toggle checked={fileNames} onChange={setFileNames} disabled={working}>
                    파일 이름 칸 넣기
                  </Toggle>
                  <span class="secondary-text">맨 앞 칸에 어느 파일의 줄인지 남겨요</span>
                </div>
              </div>
            )}
          </div>
          {summary && (
            <>
              <p class="file-summary" role="status">
                {summary.summary}
              </p>
              <PreviewTable title="미리 보기 (앞 5줄)" rows={summary.preview} empty="합칠 줄이 없어요." />
            </>
          )}
          <ToolAction
            label="합치기"
            workingLabel="합치는 중…"
            working={working}
            disabled={!summary || summary.rows === 0}
            status=""
            outcome={outcome}
            onRun={run}
          />
        </>
      )}
    </div>
  );
}
