import type { PresetNote } from '../types';

/** Where a preset value comes from: "확인된 값" or "추정값" with its text. */
export function BasisBadge({ note }: { note: PresetNote }) {
  return (
    <p class="basis">
      <span class={note.sure ? 'badge ok' : 'badge muted'}>{note.sure ? '확인된 값' : '추정값'}</span> {note.text}
    </p>
  );
}
