// `rate`, `rates` and `agencyFee`: the season defaults and the broadcasters'
// own rates.

import { useComputed, type ReadonlySignal } from '@preact/signals';
import { memo } from 'preact/compat';
import type { SettlementRow } from '../engine_client';
import { pctText, wonText } from '../flow/format';
import { Button, Chip, PercentInput } from '../ui/kit';
import type { EditorProps } from './editor_props';
import { namesWithMore } from '../../workspace/ui/listText';

const RATE_CHIPS = [50, 55, 60, 65, 70];
const AGENCY_FEE_CHIPS = [0, 3, 5, 10];

function rateRows(rows: SettlementRow[]): SettlementRow[] {
  return rows.filter((r) => r.basis !== 'none' && !r.isMcOnly);
}

export function OwnRateNote({ controller }: Pick<EditorProps, 'controller'>) {
  const s = controller.state;
  const cfg = s.payoutState.value!.config;
  const own = rateRows(s.payout.value?.rows ?? []).filter((r) => r.rateFrom === 'bj');
  if (cfg.defaultRatePct == null || own.length === 0) return null;
  const list = namesWithMore(
    own.map((r) => `${r.name} ${pctText(r.ratePct)}`),
    3,
    '명',
  );
  return (
    <div class="note">
      <p>
        따로 정한 BJ {own.length}명 ({list})은 기본 지급률을 따르지 않아요.
      </p>
      <Button variant="outline" onClick={() => void controller.applyDefaultRate(own.map((r) => r.name))}>
        포함된 전원에 {pctText(cfg.defaultRatePct)} 적용
      </Button>
    </div>
  );
}

export function RateEditor({ controller }: EditorProps) {
  const s = controller.state;
  const cfg = s.payoutState.value!.config;
  const rate = cfg.defaultRatePct;
  const following = rateRows(s.payout.value?.rows ?? []).filter((r) => r.rateFrom !== 'bj');
  const example = following.reduce<SettlementRow | null>(
    (best, r) => (!best || r.baseKrw > best.baseKrw ? r : best),
    null,
  );
  return (
    <div class="editor">
      <div class="chip-row" role="group" aria-label="기본 지급률 고르기">
        {RATE_CHIPS.map((n) => (
          <Chip key={n} selected={rate === n} onSelect={() => void controller.setSeasonConfig({ defaultRatePct: n })}>
            {n}%
          </Chip>
        ))}
      </div>
      <label class="field">
        <span class="field-label">기본 지급률</span>
        <PercentInput
          value={rate}
          clearable
          placeholder="직접 입력"
          onChange={(pct) => void controller.setSeasonConfig({ defaultRatePct: pct })}
        />
      </label>
      {rate != null && example && (
        <p class="example">
          예) {example.name}: {cfg.shareBasis === 'net' ? '수수료 뺀 금액' : '총 후원액'} {wonText(example.baseKrw)} ×{' '}
          {pctText(example.ratePct)} = <strong>{wonText(example.shareKrw)}</strong>
        </p>
      )}
      <OwnRateNote controller={controller} />
    </div>
  );
}

export function RatesEditor({ controller }: EditorProps) {
  const s = controller.state;
  const rules = s.payoutState.value!.rules;
  const rows = rateRows(s.payout.value?.rows ?? []);
  // A signal the rows' fields read directly: a new default rate changes
  // their placeholder without drawing every row again.
  const placeholder = useComputed(() => {
    const pct = s.payoutState.value?.config.defaultRatePct;
    return pct != null ? `기본 ${pctText(pct)}` : '정하기';
  });
  return (
    <div class="editor">
      <OwnRateNote controller={controller} />
      {rows.length === 0 ? (
        <p class="muted">지급률을 정할 BJ가 없어요. 「후원 파일」에서 참여 BJ 열이 잡혔는지 확인해 주세요.</p>
      ) : (
        <ul class="bj-rows">
          {rows.map((r) => (
            <RateRow
              key={r.name}
              controller={controller}
              name={r.name}
              grossKrw={r.grossKrw}
              ratePct={rules[r.name]?.ratePct ?? null}
              placeholder={placeholder}
            />
          ))}
        </ul>
      )}
    </div>
  );
}

// One row per broadcaster: kept as it is unless its own figures change, so
// that an edit re-renders only what it touched.
const RateRow = memo(function RateRow(props: {
  controller: EditorProps['controller'];
  name: string;
  grossKrw: number;
  ratePct: number | null;
  placeholder: ReadonlySignal<string>;
}) {
  const { controller, name } = props;
  return (
    <li class="bj-row">
      <span class="bj-name">{name}</span>
      <span class="bj-amount">후원 {wonText(props.grossKrw)}</span>
      <PercentInput
        aria-label={`${name} 지급률`}
        value={props.ratePct}
        clearable
        placeholder={props.placeholder}
        onChange={(pct) => void controller.setRule(name, { ratePct: pct })}
      />
    </li>
  );
});

export function AgencyFeeEditor({ controller }: EditorProps) {
  const cfg = controller.state.payoutState.value!.config;
  const fee = cfg.defaultAgencyFeePct ?? null;
  const own = cfg.agencies.filter((a) => a.name.trim() && a.feePct != null);
  return (
    <div class="editor">
      <div class="chip-row" role="group" aria-label="기본 엔터피 고르기">
        {AGENCY_FEE_CHIPS.map((n) => (
          <Chip
            key={n}
            selected={fee === n}
            onSelect={() => void controller.setSeasonConfig({ defaultAgencyFeePct: n })}
          >
            {n}%
          </Chip>
        ))}
      </div>
      <label class="field">
        <span class="field-label">기본 엔터피</span>
        <PercentInput
          value={fee}
          clearable
          placeholder="직접 입력"
          onChange={(pct) => void controller.setSeasonConfig({ defaultAgencyFeePct: pct })}
        />
      </label>
      {own.length > 0 && (
        <p class="note">
          따로 정한 엔터 {own.length}곳 (
          {namesWithMore(
            own.map((a) => `${a.name} ${pctText(a.feePct!)}`),
            3,
            '곳',
          )}
          )은 기본 엔터피를 따르지 않아요.
        </p>
      )}
    </div>
  );
}
