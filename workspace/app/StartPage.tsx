import { deviceWord } from '../../desktop/bridge/detect';
import { ShareStrip } from '../../desktop/bridge/ShareStrip';
import { FileDropArea } from './FileDropArea';

export function StartPage() {
  return (
    <main class="start">
      <h1>모아셈</h1>
      <p class="lead">후원 내역 파일을 올리면 시즌 정산과 지급 서류를 만들어 드려요.</p>
      <FileDropArea />
      <p class="muted">올린 파일은 {deviceWord()} 밖으로 나가지 않아요.</p>
      <ShareStrip />
    </main>
  );
}
