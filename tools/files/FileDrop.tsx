// The drop area of a file tool: click (or Enter) to pick, or drop files on
// it; while files are read it shows a progress bar.

import { useRef, useState } from 'preact/hooks';
import { Upload } from 'lucide-preact';

export function FileDrop(props: {
  title: string;
  accept: string;
  multiple: boolean;
  reading: { done: number; total: number } | null;
  disabled?: boolean;
  onFiles: (files: File[]) => void;
}) {
  const input = useRef<HTMLInputElement>(null);
  const [over, setOver] = useState(false);
  const take = (list: FileList | null | undefined) => {
    const files = Array.from(list ?? []);
    if (files.length > 0) props.onFiles(files);
  };
  return (
    <div
      class={`file-drop${over ? ' file-drop-over' : ''}`}
      onDragOver={(event) => {
        event.preventDefault();
        event.stopPropagation();
        setOver(true);
      }}
      onDragLeave={() => setOver(false)}
      onDrop={(event) => {
        event.preventDefault();
        event.stopPropagation();
        setOver(false);
        if (!props.disabled) take(event.dataTransfer?.files);
      }}
    >
      <Upload aria-hidden="true" class="file-drop-icon" />
      <p class="file-drop-title">{props.reading ? '파일 읽는 중…' : props.title}</p>
      {props.reading ? (
        <progress
          class="file-drop-progress"
          max={props.reading.total}
          value={props.reading.done}
          aria-label="파일 읽는 중"
        />
      ) : (
        <p class="secondary-text">여기로 끌어다 놓거나 골라 주세요</p>
      )}
      <button
        type="button"
        class="btn btn-outline"
        disabled={props.disabled || props.reading !== null}
        onClick={() => input.current?.click()}
      >
        파일 선택
      </button>
      <input
        ref={input}
        type="file"
        accept={props.accept}
        multiple={props.multiple}
        hidden
        aria-hidden="true"
        tabIndex={-1}
        onChange={(event) => {
          const target = event.currentTarget;
          take(target.files);
          target.value = '';
        }}
      />
    </div>
  );
}
