// "CSV 글자 깨짐 고치기": the text read in whatever encoding it was saved in,
// saved again as UTF-8 with a byte-order mark.

import { useState } from 'preact/hooks';
import { errMsg, pauseForPaint, saveResult, SAVE_CANCELLED, type PickedFile } from './fileKit';
import { FileDrop } from './FileDrop';
import { ErrorList, PickedList, PreviewTable } from './PickedList';
import { readToolFile, repairCsv, type ReadTable } from './tableTools';
import { ToolAction, type Outcome } from './ToolAction';
import { usePicking } from './usePicking';
import './files.css';

type Read = PickedFile & { table: ReadTable };

export default function CsvFix() {
  const [file, setFile] = useState<Read | null>(null);
  const [errors, setErrors] = useState<string[]>([]);
  const [working, setWorking] = useState(false);
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const picking = usePicking<Read>(async (picked) => {
    const table = await readToolFile(picked, 'repair');
    return { ...picked, meta: table.meta, table };
  });

  const onFiles = async (files: File[]) => {
    const { read, errors: failed } = await picking.take(files.slice(0, 1));
    setErrors([...failed, ...(files.length > 1 ? ['한 번에 한 파일씩 고쳐요. 첫 번째 파일만 넣었어요.'] : [])]);
    if (read[0]) {
      setFile(read[0]);
      setOutcome(null);
    }
  };

  const run = async () => {
    if (!file) return;
    setWorking(true);
    setOutcome(null);
    await pauseForPaint();
    try {
      const result = await repairCsv(file);
      const save = async () => {
        const saved = await saveResult(result.fileName, result.bytes);
        setOutcome(
          saved
            ? { tone: 'ok', text: `${result.fileName}을 받았어요. 엑셀에서 바로 열어 보세요.`, again: save }
            : { tone: 'muted', text: SAVE_CANCELLED },
        );
      };
      await save();
    } catch (error) {
      setErrors([errMsg(file.name, error)]);
    } finally {
      setWorking(false);
    }
  };

  return (
    <div class="file-tool">
      <FileDrop
        title="고칠 CSV 파일을 골라 주세요"
        accept=".csv,.tsv,.txt,text/csv"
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
          <p class="file-detected">
            감지한 인코딩: <strong>{file.table.encodingLabel}</strong>
          </p>
          {file.table.hasBom && (
            <p class="secondary-text">이미 엑셀에서 잘 열리는 파일이에요. 그래도 받을 수 있어요.</p>
          )}
          <PreviewTable title="앞 5줄 미리 보기" rows={file.table.sheets[0]?.preview ?? []} empty="빈 파일이에요." />
          <ToolAction
            label="고친 파일 받기"
            workingLabel="저장하는 중…"
            working={working}
            disabled={false}
            status="엑셀용 UTF-8(BOM)로 다시 저장해요."
            outcome={outcome}
            onRun={run}
          />
        </>
      )}
    </div>
  );
}
