// Files received while another file is loaded: replace it, or drop them.

import type { DonationFile } from '../../desktop/bridge/platform';
import { Button, Dialog } from '../ui';
import { replaceQuestion } from './fileLabel';

export function ReplaceFilesDialog({
  current,
  incoming,
  onReplace,
  onCancel,
}: {
  current: string;
  incoming: readonly DonationFile[];
  onReplace: () => void;
  onCancel: () => void;
}) {
  return (
    <Dialog
      title="받은 파일로 바꿀까요?"
      role="alertdialog"
      onClose={onCancel}
      actions={
        <>
          <Button variant="ghost" onClick={onCancel}>
            취소
          </Button>
          <Button variant="primary" data-autofocus onClick={onReplace}>
            바꾸기
          </Button>
        </>
      }
    >
      <p>{replaceQuestion(current, incoming)}</p>
    </Dialog>
  );
}
