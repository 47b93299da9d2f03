import { useState } from 'preact/hooks';
import { getBridge } from '../../desktop/bridge/bridge';
import { readBrowserFiles } from '../../desktop/bridge/browserFiles';
import type { DonationFile } from '../../desktop/bridge/platform';

function sizeText(file: DonationFile): string {
  return `${file.bytes.length.toLocaleString('ko-KR')}바이트`;
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export function FileDropArea() {
  const [files, setFiles] = useState<DonationFile[]>([]);
  const [failure, setFailure] = useState('');
  const [dragging, setDragging] = useState(false);

  async function take(load: () => Promise<DonationFile[] | null>) {
    try {
      const opened = await load();
      setFailure('');
      if (opened) setFiles(opened);
    } catch (error) {
      setFailure(errorText(error));
    }
  }

  function onDrop(event: DragEvent) {
    event.preventDefault();
    setDragging(false);
    const dropped = Array.from(event.dataTransfer?.files ?? []);
    if (dropped.length > 0) void take(() => readBrowserFiles(dropped));
  }

  return (
    <section>
      <button
        type="button"
        class={dragging ? 'drop-area dragging' : 'drop-area'}
        onClick={() => void take(async () => (await getBridge()).openFiles())}
        onDragOver={(event) => {
          event.preventDefault();
          setDragging(true);
        }}
        onDragLeave={() => setDragging(false)}
        onDrop={onDrop}
      >
        후원 파일(CSV · TXT · XLSX)을 여기에 끌어 놓거나 눌러서 고르세요
      </button>
      {failure && <p class="bad">{failure}</p>}
      {files.length > 0 && (
        <ul class="file-list">
          {files.map((file, index) => (
            <li key={index}>
              <span class="file-name">{file.name}</span>
              <span class="file-size">{sizeText(file)}</span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
