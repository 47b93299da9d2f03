// "직접 체크한 파일과 비교해 보기": the operator's own settlement workbook (or
// CSV) lined up with the computed settlement per broadcaster, read on the
// device by the engine; the comparison workbook saved through the bridge.

import { useState } from 'preact/hooks';
import { WORKBOOK_FILE } from '../../desktop/bridge/fileTypes';
import type { PlatformBridge } from '../../desktop/bridge/platform';
import type { SettlementController } from '../controller/controller';
import { engineFailure } from '../engine_client';
import { Button, Sheet, StatusLine } from '../ui/kit';

export type CrossCheckBridge = Pick<PlatformBridge, 'openFiles' | 'saveFile'>;

interface CheckCell {
  metric: string;
  status: string;
  text: string;
}
interface CheckLine {
  status: string;
  label: string;
  tone: string;
  title: string;
  cells: CheckCell[];
}
interface CheckView {
  file: string;
  layout: { summary: string };
  lines: CheckLine[];
  summary: string;
  allMatch: string | null;
}

interface Checked {
  check: CheckView;
  workbookName: string;
  workbook: Blob;
}

export function CrossCheckCard({
  controller,
  bridge,
}: {
  controller: SettlementController;
  bridge: CrossCheckBridge | Promise<CrossCheckBridge>;
}) {
  const [checked, setChecked] = useState<Checked | null>(null);
  const [open, setOpen] = useState(false);
  const [reading, setReading] = useState(false);
  const [all, setAll] = useState(false);
  const [status, setStatus] = useState<{ tone: 'ok' | 'bad' | 'muted'; text: string } | null>(null);

  async function pick() {
    setReading(true);
    try {
      const files = await (await bridge).openFiles();
      const file = files?.[0];
      if (!file) return;
      const answer = await controller.withSession((session) =>
        session.crossCheck({ name: file.name, bytes: file.bytes }),
      );
      setChecked(answer as unknown as Checked);
      setStatus(null);
      setOpen(true);
    } catch (error) {
      setStatus({ tone: 'bad', text: `파일을 읽지 못했어요. ${engineFailure(error).message}` });
      setOpen(true);
    } finally {
      setReading(false);
    }
  }

  async function save() {
    if (!checked) return;
    try {
      const bytes = new Uint8Array(await checked.workbook.arrayBuffer());
      const saved = await (await bridge).saveFile(checked.workbookName, bytes, WORKBOOK_FILE);
      setStatus(saved ? { tone: 'ok', text: '대조표를 저장했어요.' } : { tone: 'muted', text: '저장을 취소했어요' });
    } catch (error) {
      setStatus({ tone: 'bad', text: `대조표를 저장하지 못했어요. 원래 오류: ${engineFailure(error).message}` });
    }
  }

  const lines = checked ? checked.check.lines.filter((l) => all || l.status !== 'match') : [];
  return (
    <section class="card overview-card" aria-labelledby="cross-check-title">
      <h2 id="cross-check-title">직접 체크한 파일과 비교해 보기</h2>
      <p class="muted small">
        직접 체크한 정산 엑셀이 있으면 BJ마다 앱 계산과 비교해 다른 곳을 찾아 줘요. 시즌 확정 전에 한 번 맞춰 보세요.
      </p>
      <Button size="small" variant="outline" disabled={reading} onClick={() => void pick()}>
        {reading ? '읽는 중…' : '내 파일 골라 비교하기'}
      </Button>
      {open && (
        <Sheet title="직접 체크한 파일과 비교해 보기" onClose={() => setOpen(false)}>
          <div class="cross-check">
            {checked && (
              <>
                <p class="cross-file">
                  <strong>{checked.check.file}</strong>{' '}
                  <Button size="small" variant="ghost" disabled={reading} onClick={() => void pick()}>
                    다른 파일
                  </Button>
                </p>
                <p class="muted small">{checked.check.layout.summary}</p>
                <p>{checked.check.allMatch ?? checked.check.summary}</p>
                <div class="chip-row" role="group" aria-label="보기">
                  <button type="button" class="chip" aria-pressed={!all} onClick={() => setAll(false)}>
                    다른 것만
                  </button>
                  <button type="button" class="chip" aria-pressed={all} onClick={() => setAll(true)}>
                    전체
                  </button>
                </div>
                <ul class="cross-lines">
                  {lines.map((line, i) => (
                    <li key={`${line.title}-${i}`} class={`cross-line tone-${line.tone}`}>
                      <span class="cross-title">
                        {line.title} <span class="badge muted">{line.label}</span>
                      </span>
                      {line.cells.map((c) => (
                        <span key={c.metric} class={c.status === 'diff' ? 'cross-cell diff' : 'cross-cell'}>
                          {c.text}
                        </span>
                      ))}
                    </li>
                  ))}
                </ul>
                <Button variant="primary" onClick={() => void save()}>
                  대조표 엑셀 받기
                </Button>
              </>
            )}
            {status && <StatusLine tone={status.tone}>{status.text}</StatusLine>}
          </div>
        </Sheet>
      )}
    </section>
  );
}
