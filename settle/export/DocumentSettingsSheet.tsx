// "문서 설정": the company signature or seal and the watermark that the
// workbooks and the printed documents share, kept on this device.

import { useEffect, useRef, useState } from 'preact/hooks';
import { DOC_SETTINGS_SAVE_FAILED } from '../../workspace/store/storeTexts';
import { Button, ChipGroup, Sheet, StatusLine, Toggle } from '../../workspace/ui';
import type { SettlementController } from '../controller/controller';
import { documentSettingsOf, WATERMARKS, type DocumentSettings, type WatermarkId } from './document_settings';
import { exportControllerFor } from './export_controller';
import { NOTHING_DRAWN, trimPicture, trimPictureFile } from './signature_picture';

const STROKE = '#1a1f2b';

function SignaturePad({ onDrawn }: { onDrawn: (canvas: HTMLCanvasElement) => void }) {
  const ref = useRef<HTMLCanvasElement>(null);
  const drawing = useRef(false);

  useEffect(() => {
    const canvas = ref.current!;
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    canvas.width = Math.max(1, Math.round(box.width * ratio));
    canvas.height = Math.max(1, Math.round(box.height * ratio));
    const ctx = canvas.getContext('2d')!;
    ctx.strokeStyle = STROKE;
    ctx.lineWidth = 3 * ratio;
    ctx.lineCap = 'round';
    ctx.lineJoin = 'round';
  }, []);

  const point = (e: PointerEvent) => {
    const canvas = ref.current!;
    const box = canvas.getBoundingClientRect();
    return [((e.clientX - box.left) * canvas.width) / box.width, ((e.clientY - box.top) * canvas.height) / box.height];
  };
  const down = (e: PointerEvent) => {
    const ctx = ref.current!.getContext('2d')!;
    ref.current!.setPointerCapture?.(e.pointerId);
    drawing.current = true;
    const [x, y] = point(e);
    ctx.beginPath();
    ctx.moveTo(x, y);
    ctx.lineTo(x + 0.01, y);
    ctx.stroke();
  };
  const move = (e: PointerEvent) => {
    if (!drawing.current) return;
    const ctx = ref.current!.getContext('2d')!;
    const [x, y] = point(e);
    ctx.lineTo(x, y);
    ctx.stroke();
  };
  const up = () => {
    if (!drawing.current) return;
    drawing.current = false;
    onDrawn(ref.current!);
  };
  return (
    <canvas
      ref={ref}
      class="signature-pad"
      aria-label="서명 칸"
      onPointerDown={down}
      onPointerMove={move}
      onPointerUp={up}
      onPointerLeave={up}
    />
  );
}

export function DocumentSettingsSheet({
  controller,
  onClose,
}: {
  controller: SettlementController;
  onClose: () => void;
}) {
  const store = exportControllerFor(controller).documents;
  const settings = documentSettingsOf(store.value.value);
  const [note, setNote] = useState<{ text: string; tone: 'bad' | 'muted' } | null>(null);
  const [padKey, setPadKey] = useState(0);
  const fileInput = useRef<HTMLInputElement>(null);

  function write(next: DocumentSettings) {
    const failed = store.set(next);
    setNote(failed ? { text: DOC_SETTINGS_SAVE_FAILED, tone: 'bad' } : null);
  }
  function takeSignature(picture: string | null) {
    if (!picture) {
      setNote({ text: NOTHING_DRAWN, tone: 'bad' });
      return;
    }
    write({ ...settings, signature: picture, useSignature: true });
  }
  async function takeFile(file: File | undefined) {
    if (!file) return;
    try {
      takeSignature(await trimPictureFile(file));
    } catch (error) {
      setNote({ text: error instanceof Error ? error.message : String(error), tone: 'bad' });
    }
  }
  function clear() {
    write({ ...settings, signature: null, useSignature: false });
    setPadKey((k) => k + 1);
  }
  function toggleSignature(on: boolean) {
    if (on && !settings.signature) {
      setNote({ text: '먼저 서명하거나 직인 그림을 올려 주세요.', tone: 'bad' });
      return;
    }
    write({ ...settings, useSignature: on });
  }

  return (
    <Sheet title="문서 설정" onClose={onClose}>
      <section class="doc-settings-section" aria-labelledby="doc-sign-title">
        <h3 id="doc-sign-title">회사 서명 · 직인</h3>
        <p class="muted">아래 칸에 서명하거나 직인 그림을 올려요. 이 기기에만 저장하고 계정에는 올리지 않아요.</p>
        <SignaturePad
          key={padKey}
          onDrawn={(canvas) => takeSignature(trimPicture(canvas, canvas.width, canvas.height))}
        />
        {settings.signature && (
          <p class="signature-now">
            지금 서명 <img src={settings.signature} alt="지금 저장된 서명" />
          </p>
        )}
        <div class="button-row">
          <Button onClick={() => fileInput.current?.click()}>직인 그림 올리기</Button>
          <Button variant="ghost" onClick={clear}>
            지우기
          </Button>
          <input
            ref={fileInput}
            type="file"
            accept="image/png,image/jpeg"
            class="visually-hidden"
            tabIndex={-1}
            aria-hidden="true"
            onChange={(e) => {
              const input = e.currentTarget;
              void takeFile(input.files?.[0]).finally(() => (input.value = ''));
            }}
          />
        </div>
        <Toggle checked={settings.useSignature && !!settings.signature} onChange={toggleSignature}>
          정산서에 서명 넣기
        </Toggle>
        <p class="muted">켜면 BJ 지급 명세서 · 엔터 정산서 · 최종 집계의 지급자 칸에 들어가요. 인쇄와 엑셀 둘 다요.</p>
      </section>
      <section class="doc-settings-section" aria-labelledby="doc-mark-title">
        <h3 id="doc-mark-title">워터마크</h3>
        <ChipGroup<WatermarkId>
          label="워터마크"
          options={WATERMARKS}
          value={settings.watermark}
          onChange={(watermark) => write({ ...settings, watermark })}
        />
        <p class="muted">인쇄하면 쪽마다 옅게 비스듬히 찍혀요. 엑셀은 머리글에 들어가요.</p>
      </section>
      {note && <StatusLine tone={note.tone}>{note.text}</StatusLine>}
    </Sheet>
  );
}
