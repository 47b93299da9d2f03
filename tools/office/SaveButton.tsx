// A button that makes a file and saves it: "만드는 중…" while it works, then
// the outcome on a status line (a cancelled dialog is no error).

import { useState } from 'preact/hooks';
import { Button } from '../../workspace/ui';
import { SAVE_CANCELLED, SAVE_FAILED, type SaveOutcome } from './saveEngineFile';

export function SaveButton({
  label,
  save,
  disabled,
  savedText = '저장했어요',
  variant = 'primary',
}: {
  variant?: 'primary' | 'outline';
  label: string;
  save: () => Promise<SaveOutcome>;
  disabled?: boolean;
  savedText?: string;
}) {
  const [busy, setBusy] = useState(false);
  const [said, setSaid] = useState<{ text: string; bad: boolean } | null>(null);
  return (
    <span class="office-save">
      <Button
        variant={variant}
        disabled={disabled || busy}
        aria-busy={busy}
        onClick={async () => {
          setBusy(true);
          setSaid(null);
          const outcome = await save();
          setBusy(false);
          setSaid(
            outcome === 'saved'
              ? { text: savedText, bad: false }
              : outcome === 'cancelled'
                ? { text: SAVE_CANCELLED, bad: false }
                : { text: SAVE_FAILED, bad: true },
          );
        }}
      >
        {busy ? '만드는 중…' : label}
      </Button>
      <span role="status" class={said?.bad ? 'office-warning' : 'secondary-text'}>
        {said?.text ?? ''}
      </span>
    </span>
  );
}
