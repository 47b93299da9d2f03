// The picked files: number, name, size and what was read; reorder and remove.

import { ArrowDown, ArrowUp, X } from 'lucide-preact';
import { sizeText, type PickedFile } from './fileKit';

export function PickedList(props: {
  files: PickedFile[];
  ordered: boolean;
  busy: boolean;
  onChange: (files: PickedFile[]) => void;
  extra?: (file: PickedFile) => preact.ComponentChildren;
}) {
  const { files } = props;
  if (files.length === 0) return null;
  const swap = (i: number, j: number) => {
    const next = files.slice();
    [next[i], next[j]] = [next[j]!, next[i]!];
    props.onChange(next);
  };
  return (
    <ol class="file-list" aria-label="고른 파일">
      {files.map((file, i) => (
        <li key={file.id} class="file-item">
          <span class="file-number" aria-hidden="true">
            {i + 1}
          </span>
          <span class="file-text">
            <span class="file-name">{file.name}</span>
            <span class="secondary-text file-meta">
              {sizeText(file.size)}
              {file.meta ? ` · ${file.meta}` : ''}
            </span>
            {props.extra?.(file)}
          </span>
          {props.ordered && (
            <>
              <button
                type="button"
                class="btn btn-ghost btn-small file-icon-button"
                aria-label={`${file.name} 위로`}
                disabled={props.busy || i === 0}
                onClick={() => swap(i, i - 1)}
              >
                <ArrowUp aria-hidden="true" />
              </button>
              <button
                type="button"
                class="btn btn-ghost btn-small file-icon-button"
                aria-label={`${file.name} 아래로`}
                disabled={props.busy || i === files.length - 1}
                onClick={() => swap(i, i + 1)}
              >
                <ArrowDown aria-hidden="true" />
              </button>
            </>
          )}
          <button
            type="button"
            class="btn btn-ghost btn-small file-icon-button"
            aria-label={`${file.name} 빼기`}
            disabled={props.busy}
            onClick={() => props.onChange(files.filter((f) => f.id !== file.id))}
          >
            <X aria-hidden="true" />
          </button>
        </li>
      ))}
    </ol>
  );
}

export function ErrorList({ errors }: { errors: string[] }) {
  if (errors.length === 0) return null;
  return (
    <ul class="file-errors" role="alert" aria-label="처리하지 못한 파일">
      {errors.map((error, i) => (
        <li key={i}>{error}</li>
      ))}
    </ul>
  );
}

export function PreviewTable({ title, rows, empty }: { title: string; rows: string[][]; empty: string }) {
  return (
    <section class="file-preview" aria-label={title}>
      <h3 class="file-preview-title">{title}</h3>
      {rows.length === 0 ? (
        <p class="secondary-text">{empty}</p>
      ) : (
        <div class="file-preview-scroll" tabIndex={0}>
          <table>
            <tbody>
              {rows.map((row, r) => (
                <tr key={r}>{row.map((cell, c) => (r === 0 ? <th key={c}>{cell}</th> : <td key={c}>{cell}</td>))}</tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}
