// The non-modal strip for a file whose share has to wait for a fresh click.

import { useEffect, useRef, useState } from 'preact/hooks';
import { onPendingShareChange, pendingShare, retryPendingShare, settlePendingShare } from './pendingShare';

export function ShareStrip() {
  const [share, setShare] = useState(pendingShare);
  const primary = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    const refresh = () => setShare(pendingShare());
    const unsubscribe = onPendingShareChange(refresh);
    refresh(); // a share may have become pending between the first render and this effect
    return unsubscribe;
  }, []);
  useEffect(() => primary.current?.focus(), [share]);
  if (!share) return null;
  return (
    <div class="share-strip" role="status">
      <span>「{share.fileName}」이 준비됐어요.</span>
      <button ref={primary} class="primary" type="button" onClick={() => void retryPendingShare()}>
        저장 · 보내기
      </button>
      <button type="button" onClick={() => settlePendingShare(false)}>
        닫기
      </button>
    </div>
  );
}
