// "엑셀 ↔ CSV": a CSV becomes a workbook, a workbook's sheets become CSV.

import { useState } from 'preact/hooks';
import { ChipGroup } from '../../workspace/ui/Chip';
import { errMsg, pauseForPaint, saveResult, SAVE_CANCELLED, type PickedFile } from './fileKit';
import { FileDrop } from './FileDrop';
import { ErrorList, PickedList, PreviewTable } from './PickedList';
import { csvToWorkbook, readToolFile, workbookToCsv, type MadeFile, type ReadTable } from './tableTools';
import { ToolAction, type Outcome } from './ToolAction';
import { usePicking } from './usePicking';
import './files.css';

type Read = PickedFile & { table: ReadTable };
const ALL = 'all';

export default function XlsxCsv() {
  const [file, setFile] = useState<Read | null>(null);
  const [errors, setErrors] = useState<string[]>([]);
  const [sheet, setSheet] = useState('0');
  const [bom, setBom] = useState<'bom' | 'plain'>('bom');
  const [working, setWorking] = useState(false);
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const picking = usePicking<Read>(async (picked) => {
    const table = await readToolFile(picked, 'convert');
    return { ...picked, meta: table.meta, table };
  });

  const onFiles = async (files: File[]) => {
    const first = files.slice(0, 1);
    const { read, errors: failed } = await picking.take(first);
    const notes = files.length > 1 ? ['한 번에 한 파일씩 바꿔요. 첫 번째 파일만 넣었어요.'] : [];
    setErrors([...failed, ...notes]);
    if (read[0]) {
      setFile(read[0]);
      setSheet('0');
      setOutcome(null);
    }
  };

  const workbook = file?.table.kind === 'workbook';
  const sheets = file?.table.sheets ?? [];
  const allSheets = workbook && sheet === ALL;
  const shown = allSheets ? sheets[0] : sheets[Number(sheet)];
  const previewTitle = allSheets ? `미리 보기 · ${sheets[0]?.name ?? ''} (앞 5줄)` : '미리 보기 (앞 5줄)';

  const run = async () => {
    if (!file) return;
    setWorking(true);
    setOutcome(null);
    await pauseForPaint();
    try {
      const result: MadeFile = workbook
        ? await workbookToCsv(file, allSheets ? null : Number(sheet), bom === 'bom')
        : await csvToWorkbook(file);
      const save = async () => {
        const saved = await saveResult(result.fileName, result.bytes);
        const text = !saved
          ? SAVE_CANCELLED
          : result.fileName.endsWith('.zip')
            ? `${result.fileName} (CSV ${result.count}개)를 받았어요.`
            : `${result.fileName}을 받았어요.`;
        setOutcome({ tone: saved ? 'ok' : 'muted', text, again: saved ? save : undefined });
      };
      await save();
    } catch (error) {
      setErrors([errMsg(file.name, error)]);
    } finally {
      setWorking(false);
    }
  };

  const sheetOptions = [
    ...sheets.map((s, i) => ({ value: String(i), text: s.name })),
    ...(sheets.length > 1 ? [{ value: ALL, text: '모든 시트 (ZIP)' }] : []),
  ];

  return (
    <div class="file-tool">
      <FileDrop
        title="바꿀 엑셀 또는 CSV 파일을 골라 주세요"
        accept=".xlsx,.csv,.tsv,.txt,text/csv"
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
        onChange={(next) => {
          if (next.length === 0) {
            setFile(null);
            setOutcome(null);
          }
        }}
      />
      {file && workbook && (
        <div class="file-options">
          <div class="file-option">
            <span class="file-option-label" id="xlsx-csv-sheet">
              어느 시트를 바꿀까요
            </span>
            <ChipGroup
              label="어느 시트를 바꿀까요"
              options={sheetOptions}
              value={sheet}
              onChange={(value) => {
                setSheet(value);
                setOutcome(null);
              }}
            />
          </div>
          <div class="file-option">
            <span class="file-option-label">글자 형식</span>
            <ChipGroup
              label="글자 형식"
              options={[
                { value: 'bom', text: 'UTF-8 (엑셀용 BOM)' },
                { value: 'plain', text: 'UTF-8 (BOM 없음)' },
              ]}
              value={bom}
              onChange={(value) => {
                setBom(value);
                setOutcome(null);
              }}
            />
            <span class="secondary-text">
              {bom === 'bom' ? '엑셀에서 열어도 한글이 깨지지 않아요' : '다른 프로그램 · 개발 도구에 넣을 때'}
            </span>
          </div>
        </div>
      )}
      {file && shown && <PreviewTable title={previewTitle} rows={shown.preview} empty="빈 시트예요." />}
      {file && (
        <ToolAction
          label={workbook ? (allSheets ? 'CSV ZIP 받기' : 'CSV로 받기') : '엑셀로 받기'}
          workingLabel="바꾸는 중…"
          working={working}
          disabled={false}
          status={workbook ? '' : '0으로 시작하는 번호(전화 · 계좌)는 글자 그대로 둬요.'}
          outcome={outcome}
          onRun={run}
        />
      )}
    </div>
  );
}
