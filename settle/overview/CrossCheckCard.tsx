// "직접 체크한 파일과 비교해 보기": the operator's own settlement workbook (or
// CSV) lined up with the computed settlement per broadcaster, read on the
// device by the engine, with the columns to compare chosen by hand when the
// headers do not say; the comparison workbook saved through the bridge.

import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import type { LedgerMapping } from '../../session/web/session_types';
import type { SettlementController } from '../controller/controller';
import { Button, Sheet, StatusLine } from '../ui/kit';
import { createCrossCheckController, type CrossCheckBridge, type CrossCheckController } from './cross_check_controller';

export type { CrossCheckBridge } from './cross_check_controller';

const INTRO =
  '직접 체크한 정산 엑셀(또는 CSV)을 고르면 BJ마다 앱 계산과 나란히 보여 줘요. 이름 칸과 금액 칸은 제목으로 알아서 찾고, 틀리면 아래에서 바꿀 수 있어요. 파일은 이 기기 안에서만 읽어요.';

function columnValue(column: number | null): string {
  return column === null ? '' : String(column);
}
function columnOf(value: string): number | null {
  return value === '' ? null : Number(value);
}

function ColumnSelect({
  id,
  label,
  value,
  mapping,
  onChange,
}: {
  id: string;
  label: string;
  value: number | null;
  mapping: LedgerMapping;
  onChange: (column: number | null) => void;
}) {
  return (
    <div class="field">
      <label class="field-label" for={id}>
        {label}
      </label>
      <select
        id={id}
        class="input"
        value={columnValue(value)}
        onChange={(e) => onChange(columnOf(e.currentTarget.value))}
      >
        <option value="">안 맞춤</option>
        {mapping.columns.map((c) => (
          <option key={c.column} value={String(c.column)}>
            {c.label}
          </option>
        ))}
      </select>
    </div>
  );
}

/** The collapsible choice of sheet and columns; open while something is missing. */
function MappingEditor({ mapping, cross }: { mapping: LedgerMapping; cross: CrossCheckController }) {
  // Opened by the user or not, it stays as it is while the columns change.
  const [startsOpen] = useState(!mapping.complete);
  return (
    <details class="cross-mapping" open={startsOpen}>
      <summary>{mapping.summary}</summary>
      <div class="cross-mapping-fields">
        {mapping.sheets.length > 1 && (
          <div class="field">
            <label class="field-label" for="cross-sheet">
              시트
            </label>
            <select
              id="cross-sheet"
              class="input"
              value={String(mapping.sheet)}
              onChange={(e) => void cross.chooseSheet(Number(e.currentTarget.value))}
            >
              {mapping.sheets.map((name, i) => (
                <option key={`${i}-${name}`} value={String(i)}>
                  {name}
                </option>
              ))}
            </select>
          </div>
        )}
        <ColumnSelect
          id="cross-name"
          label="이름 칸"
          value={mapping.nameColumn}
          mapping={mapping}
          onChange={(column) => void cross.chooseColumn({ name: column })}
        />
        {mapping.metrics.map((m) => (
          <ColumnSelect
            key={m.metric}
            id={`cross-metric-${m.metric}`}
            label={m.label}
            value={m.column}
            mapping={mapping}
            onChange={(column) => void cross.chooseColumn({ metric: m.metric, column })}
          />
        ))}
      </div>
    </details>
  );
}

function CrossCheckSheet({ cross }: { cross: CrossCheckController }) {
  const { checked, reading, all, status } = cross.state;
  const shown = checked.value;
  const compared = shown !== null && shown.mapping.problem === null;
  const lines = compared ? shown.check.lines.filter((l) => all.value || l.status !== 'match') : [];
  return (
    <Sheet title="직접 체크한 파일과 비교해 보기" onClose={cross.closeSheet}>
      <div class="cross-check">
        <p class="muted small">{INTRO}</p>
        {shown && (
          <>
            <p class="cross-file">
              <strong>{shown.check.file}</strong>{' '}
              <Button size="small" variant="ghost" disabled={reading.value} onClick={() => void cross.pick()}>
                다른 파일
              </Button>
            </p>
            <MappingEditor key={cross.state.picked.value} mapping={shown.mapping} cross={cross} />
            {shown.mapping.problem && <p class="cross-problem">{shown.mapping.problem}</p>}
          </>
        )}
        {compared && (
          <>
            <p>{shown.check.allMatch ?? shown.check.summary}</p>
            <div class="chip-row" role="group" aria-label="보기">
              <button type="button" class="chip" aria-pressed={!all.value} onClick={() => (all.value = false)}>
                다른 것만
              </button>
              <button type="button" class="chip" aria-pressed={all.value} onClick={() => (all.value = true)}>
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
          </>
        )}
        {status.value && <StatusLine tone={status.value.tone}>{status.value.text}</StatusLine>}
        <div class="cross-foot">
          {compared && shown.workbook ? (
            <Button variant="primary" onClick={() => void cross.save()}>
              대조표 엑셀 받기
            </Button>
          ) : (
            <Button variant="primary" disabled={reading.value} onClick={() => void cross.pick()}>
              {reading.value ? '읽는 중…' : '내 파일 고르기'}
            </Button>
          )}
        </div>
      </div>
    </Sheet>
  );
}

export function CrossCheckCard({
  controller,
  bridge,
}: {
  controller: SettlementController;
  bridge: CrossCheckBridge | Promise<CrossCheckBridge>;
}) {
  const bridgeNow = useRef(bridge);
  bridgeNow.current = bridge;
  const cross = useMemo(() => createCrossCheckController(controller, () => bridgeNow.current), [controller]);
  useEffect(() => () => cross.dispose(), [cross]);
  return (
    <section class="card overview-card" aria-labelledby="cross-check-title">
      <h2 id="cross-check-title">직접 체크한 파일과 비교해 보기</h2>
      <p class="muted small">
        직접 체크한 정산 엑셀이 있으면 BJ마다 앱 계산과 비교해 다른 곳을 찾아 줘요. 시즌 확정 전에 한 번 맞춰 보세요.
      </p>
      <Button size="small" variant="outline" onClick={cross.openSheet}>
        내 파일 골라 비교하기
      </Button>
      {cross.state.open.value && <CrossCheckSheet cross={cross} />}
    </section>
  );
}
