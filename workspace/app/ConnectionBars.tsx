// Browser only: the offline bar and the new-version bar.

import { useEffect, useState } from 'preact/hooks';
import { Button, RefreshCw, WifiOff } from '../ui';
import { newerVersionPublished, VERSION_CHECK_INTERVAL_MS } from './newVersion';

export function useOnline(): boolean {
  const [online, setOnline] = useState(() => navigator.onLine);
  useEffect(() => {
    const update = () => setOnline(navigator.onLine);
    window.addEventListener('online', update);
    window.addEventListener('offline', update);
    update(); // a change between the first render and now
    return () => {
      window.removeEventListener('online', update);
      window.removeEventListener('offline', update);
    };
  }, []);
  return online;
}

function useNewVersion(): boolean {
  const [published, setPublished] = useState(false);
  useEffect(() => {
    let lastCheck = Date.now();
    const check = () => {
      if (document.visibilityState !== 'visible' || Date.now() - lastCheck < VERSION_CHECK_INTERVAL_MS) return;
      lastCheck = Date.now();
      newerVersionPublished()
        .then((newer) => newer && setPublished(true))
        .catch(() => {});
    };
    document.addEventListener('visibilitychange', check);
    return () => document.removeEventListener('visibilitychange', check);
  }, []);
  return published;
}

export function ConnectionBars() {
  const online = useOnline();
  const newVersion = useNewVersion();
  return (
    <div class="bars">
      {!online && (
        <p class="bar bar-offline" role="status">
          <WifiOff aria-hidden="true" />
          인터넷이 끊겼어요. 파일 계산 · 엑셀 만들기는 그대로 되고, 계정 저장 · AI 는 연결되면 다시 해 주세요.
        </p>
      )}
      {newVersion && (
        <p class="bar bar-version" role="status">
          새 버전이 나왔어요. 하던 일을 저장한 뒤 새로고침해 주세요.
          <Button size="small" variant="outline" icon={RefreshCw} onClick={() => location.reload()}>
            새로고침
          </Button>
        </p>
      )}
    </div>
  );
}
