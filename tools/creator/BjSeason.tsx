// "방송 수익 계산기": donations per source at their received share, the 3.3 %,
// costs, and what is left per episode and per day, with the break-even — all
// computed by the engine as the user types. The plan is kept for the
// signed-in member only.

import { memo } from 'preact/compat';
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { Button, PercentInput, Toggle } from '../../workspace/ui';
import { BJ_SEASON_TOOL_KEY } from '../../workspace/store/storageKeys';
import type { PlannerCost, PlannerSource, SeasonOutlook, SeasonPlanState } from '../../session/web/client';
import { useMemberRecord } from '../office/remembered';
import { useEngineAnswer } from '../office/useEngineAnswer';
import { Field } from './CalculatorFrame';
import { PlanNumberField } from './PlanNumberField';
import '../office/office.css';
import './creator.css';
import './season.css';
import { moneyText } from '../../workspace/ui/numberFields';

const won = (n: number) => `${n < 0 ? '−' : ''}${moneyText(Math.abs(n))}원`;

let idCounter = 0;
function newId(prefix: 's' | 'c') {
  idCounter += 1;
  return `${prefix}${Date.now().toString(36)}${idCounter.toString(36)}`;
}

const PLAN_RECORD = {
  key: BJ_SEASON_TOOL_KEY,
  empty: (): unknown => null,
  read: (text: string): unknown => {
    try {
      return JSON.parse(text) as unknown;
    } catch {
      return null;
    }
  },
  write: (value: unknown) => (value === null ? null : JSON.stringify(value)),
};

// Rows and bars are memoised on their values: a keystroke in one row renders
// that row (and the results), not the hundred others.
const SourceRow = memo(function SourceRow({
  source,
  onChange: changeRow,
  onRemove: removeRow,
}: {
  source: PlannerSource;
  onChange: (id: string, next: PlannerSource) => void;
  onRemove: (id: string) => void;
}) {
  const onChange = (next: PlannerSource) => changeRow(source.id, next);
  const onRemove = () => removeRow(source.id);
  const name = source.label || '이름 없는 후원';
  const counted = source.unitKrw !== 1;
  return (
    <div class="office-row-group season-row" role="group" aria-label={name}>
      <div class="office-inline">
        <Field label="이름">
          <input
            class="input"
            type="text"
            maxLength={20}
            aria-label={`${name} 이름`}
            value={source.label}
            onInput={(event) => onChange({ ...source, label: event.currentTarget.value.slice(0, 20) })}
          />
        </Field>
        <Button variant="ghost" size="small" onClick={onRemove}>
          {`${name} 지우기`}
        </Button>
      </div>
      {source.note && <p class="secondary-text">{source.note}</p>}
      <div class="office-inline">
        <Field label={counted ? `개수 (1개 ${moneyText(source.unitKrw)}원)` : '금액'}>
          <PlanNumberField
            value={source.count}
            unit={counted ? '개' : '원'}
            label={`${name} ${counted ? '개수' : '금액'}`}
            onChange={(count) => onChange({ ...source, count })}
          />
        </Field>
        <Field label="받는 몫">
          <PercentInput
            value={source.receivePct}
            aria-label={`${name} 받는 몫`}
            onChange={(pct) => onChange({ ...source, receivePct: pct ?? 0 })}
          />
        </Field>
      </div>
      <Toggle checked={source.withheld} onChange={(withheld) => onChange({ ...source, withheld })}>
        3.3% 떼기
        <span class="visually-hidden"> ({name})</span>
      </Toggle>
    </div>
  );
});

const CostRow = memo(function CostRow({
  cost,
  onChange: changeRow,
  onRemove: removeRow,
}: {
  cost: PlannerCost;
  onChange: (id: string, next: PlannerCost) => void;
  onRemove: (id: string) => void;
}) {
  const onChange = (next: PlannerCost) => changeRow(cost.id, next);
  const onRemove = () => removeRow(cost.id);
  const name = cost.label || '이름 없는 비용';
  return (
    <div class="office-inline season-cost-row" role="group" aria-label={name}>
      <Field label="이름">
        <input
          class="input"
          type="text"
          maxLength={20}
          aria-label={`${name} 이름`}
          value={cost.label}
          onInput={(event) => onChange({ ...cost, label: event.currentTarget.value.slice(0, 20) })}
        />
      </Field>
      <Field label="금액">
        <PlanNumberField
          value={cost.krw}
          unit="원"
          label={`${name} 금액`}
          onChange={(krw) => onChange({ ...cost, krw })}
        />
      </Field>
      <Button variant="ghost" size="small" onClick={onRemove}>
        {`${name} 지우기`}
      </Button>
    </div>
  );
});

const BarRow = memo(function BarRow({
  label,
  from,
  to,
  scale,
  shown,
  tone,
}: {
  label: string;
  from: number;
  to: number;
  scale: [number, number];
  shown: string;
  tone: string;
}) {
  const span = Math.max(1, scale[1] - scale[0]);
  const left = ((Math.min(from, to) - scale[0]) / span) * 100;
  const width = (Math.abs(to - from) / span) * 100;
  return (
    <div class="season-bar">
      <span class="season-bar-label">{label}</span>
      <span class="season-bar-track" aria-hidden="true">
        <span class={`season-bar-fill season-${tone}`} style={{ left: `${left}%`, width: `${Math.max(width, 0)}%` }} />
      </span>
      <span class="season-bar-value">{shown}</span>
    </div>
  );
});

const AmountItem = memo(function AmountItem({
  label,
  krw,
  badge,
}: {
  label: string;
  krw: number;
  badge: string | null;
}) {
  return (
    <li>
      <span>{label}</span>
      <span>{won(krw)}</span>
      {badge && <span class="badge">{badge}</span>}
    </li>
  );
});

function Results({ outlook }: { outlook: SeasonOutlook }) {
  const scale: [number, number] = [outlook.scaleFromKrw, outlook.scaleToKrw];
  const bars = outlook.bars;
  const withDonations = outlook.sources.filter((s) => s.grossKrw > 0);
  const largestReceived = Math.max(1, ...withDonations.map((s) => s.receivedKrw));
  const costs = outlook.costsKrw > 0;
  const breakEven = outlook.breakEvenKrw;
  return (
    <div class="office-result" aria-live="polite">
      <div class="calc-result">
        <p class="calc-result-label">순수익</p>
        <p class="calc-result-value">
          <strong>{won(outlook.netKrw).replace(/원$/u, '')}</strong>
          <span class="calc-result-unit">원</span>
        </p>
        {outlook.netKrw < 0 && <p class="office-warning">비용이 받은 돈보다 많아 손해예요</p>}
        <dl class="calc-rows">
          <div class="calc-row">
            <dt>회차당</dt>
            <dd>{outlook.perEpisodeKrw === null ? '회차 수를 넣어 주세요' : won(outlook.perEpisodeKrw)}</dd>
          </div>
          <div class="calc-row">
            <dt>하루당</dt>
            <dd>{outlook.perDayKrw === null ? '방송 일수를 넣어 주세요' : won(outlook.perDayKrw)}</dd>
          </div>
        </dl>
      </div>
      <h2 class="season-heading">결과</h2>
      <section aria-label="후원에서 순수익까지">
        <h3 class="calc-result-label">후원에서 순수익까지</h3>
        <BarRow
          label="후원"
          from={bars[0].fromKrw}
          to={bars[0].toKrw}
          scale={scale}
          shown={won(outlook.grossKrw)}
          tone="gross"
        />
        <BarRow
          label="수수료"
          from={bars[1].fromKrw}
          to={bars[1].toKrw}
          scale={scale}
          shown={won(-outlook.feeKrw)}
          tone="fee"
        />
        <BarRow
          label="3.3%"
          from={bars[2].fromKrw}
          to={bars[2].toKrw}
          scale={scale}
          shown={won(-outlook.withholdingKrw)}
          tone="fee"
        />
        <BarRow
          label="비용"
          from={bars[3].fromKrw}
          to={bars[3].toKrw}
          scale={scale}
          shown={won(-outlook.costsKrw)}
          tone="cost"
        />
        <BarRow
          label={outlook.netKrw < 0 ? '순수익 (손해)' : '순수익'}
          from={bars[4].fromKrw}
          to={bars[4].toKrw}
          scale={scale}
          shown={won(outlook.netKrw)}
          tone={outlook.netKrw < 0 ? 'loss' : 'net'}
        />
      </section>
      <section aria-label="종류별 받은 돈">
        <h3 class="calc-result-label">종류별 받은 돈</h3>
        {withDonations.length === 0 ? (
          <p class="secondary-text">후원을 넣으면 보여요</p>
        ) : (
          withDonations.map((s) => (
            <BarRow
              key={s.id}
              label={s.label}
              from={0}
              to={s.receivedKrw}
              scale={[0, largestReceived]}
              shown={`${won(s.receivedKrw)} · ${s.rateText}%`}
              tone="net"
            />
          ))
        )}
      </section>
      <section aria-label="같은 10만 원이면 어디로 받는 게 남을까">
        <h3 class="calc-result-label">같은 10만 원이면 어디로 받는 게 남을까</h3>
        <ol class="season-ranking">
          {outlook.ranking.map((k, index) => (
            <AmountItem key={k.id} label={k.label} krw={k.keptKrw} badge={index === 0 ? '가장 많이 남아요' : null} />
          ))}
        </ol>
        <p class="calc-note">수수료와 3.3%를 뺀 뒤 손에 남는 돈이에요</p>
      </section>
      <section aria-label="손익분기">
        <h3 class="calc-result-label">손익분기</h3>
        <p>
          {!costs
            ? '비용을 넣으면 얼마를 받아야 본전인지 알려 드려요'
            : breakEven === null
              ? '받는 몫이 모두 0%라 비용을 메울 수 없어요'
              : `지금 후원 비율로 총 ${won(breakEven)}을 받아야 비용을 메워요${
                  outlook.breakEvenPerEpisodeKrw !== null ? ` (회차당 ${won(outlook.breakEvenPerEpisodeKrw)})` : ''
                }. ${outlook.breakEvenShortKrw === 0 ? '이미 넘었어요.' : `${won(outlook.breakEvenShortKrw ?? 0)} 더 필요해요.`}`}
        </p>
      </section>
      <section aria-label="수수료로 나간 돈">
        <h3 class="calc-result-label">수수료로 나간 돈</h3>
        {withDonations.length === 0 ? (
          <p class="secondary-text">후원을 넣으면 보여요</p>
        ) : (
          <ul class="season-ranking">
            {outlook.sources.map((s, index) =>
              s.grossKrw > 0 ? (
                <AmountItem
                  key={s.id}
                  label={s.label}
                  krw={s.feeKrw}
                  badge={outlook.largestFee === index ? '가장 많이 나갔어요' : null}
                />
              ) : null,
            )}
          </ul>
        )}
      </section>
    </div>
  );
}

export default function BjSeason() {
  const [stored, setStored, replaced] = useMemberRecord<unknown>(PLAN_RECORD);
  // The stored plan as it was when this member's record was read.
  const [loadedFrom, setLoadedFrom] = useState<{ state: unknown; replaced: number }>({ state: stored, replaced });
  const [plan, setPlan] = useState<SeasonPlanState | null>(null);
  const { answer: defaults } = useEngineAnswer('planSeason', { state: null });
  const loaded = useEngineAnswer('planSeason', { state: loadedFrom.state });
  const { answer, failed } = useEngineAnswer('planSeason', plan ? { state: plan } : null);

  // A member change brings another stored plan (or none): read it afresh.
  useEffect(() => {
    if (replaced !== loadedFrom.replaced) {
      setLoadedFrom({ state: stored, replaced });
      setPlan(null);
    }
  }, [replaced]);
  useEffect(() => {
    if (plan === null && loaded.current && loaded.answer) setPlan(loaded.answer.state);
  }, [plan, loaded.answer, loaded.current]);

  const shown = plan;
  const update = (next: SeasonPlanState) => {
    setPlan(next);
    setStored(next);
  };
  // The rows' handlers stay the same functions from render to render.
  const latest = useRef({ plan, update });
  latest.current = { plan, update };
  const change = (edit: (plan: SeasonPlanState) => SeasonPlanState) => {
    const current = latest.current;
    if (current.plan) current.update(edit(current.plan));
  };
  const setSource = useCallback(
    (id: string, next: PlannerSource) =>
      change((p) => ({ ...p, sources: p.sources.map((s) => (s.id === id ? next : s)) })),
    [],
  );
  const removeSource = useCallback(
    (id: string) => change((p) => ({ ...p, sources: p.sources.filter((s) => s.id !== id) })),
    [],
  );
  const setCost = useCallback(
    (id: string, next: PlannerCost) => change((p) => ({ ...p, costs: p.costs.map((c) => (c.id === id ? next : c)) })),
    [],
  );
  const removeCost = useCallback(
    (id: string) => change((p) => ({ ...p, costs: p.costs.filter((c) => c.id !== id) })),
    [],
  );
  if (!shown) return <p class="hub-tool-waiting">계산기를 준비하는 중이에요…</p>;
  const episodesTotal = answer?.outlook.episodeCostsKrw ?? 0;

  return (
    <div class="calc season">
      <a
        class="calc-skip"
        href="#calc-result"
        onClick={(event) => {
          event.preventDefault();
          document.getElementById('calc-result')?.focus();
        }}
      >
        결과 보기
      </a>
      <div class="card calc-inputs">
        <fieldset class="office-row-group">
          <legend>기간</legend>
          <div class="office-inline">
            <Field label="방송 일수">
              <PlanNumberField
                value={shown.days}
                unit="일"
                label="방송 일수"
                onChange={(days) => update({ ...shown, days })}
              />
            </Field>
            <Field label="회차 수">
              <PlanNumberField
                value={shown.episodes}
                unit="회"
                label="회차 수"
                onChange={(episodes) => update({ ...shown, episodes })}
              />
            </Field>
          </div>
        </fieldset>
        <fieldset class="office-row-group">
          <legend>후원</legend>
          <p class="secondary-text">받는 몫은 내 계약 · 등급에 맞게 바꿔 주세요</p>
          {shown.sources.map((s) => (
            <SourceRow key={s.id} source={s} onChange={setSource} onRemove={removeSource} />
          ))}
          <Button
            variant="outline"
            size="small"
            onClick={() =>
              update({
                ...shown,
                sources: [
                  ...shown.sources,
                  { id: newId('s'), label: '새 후원', unitKrw: 1, count: 0, receivePct: 100, withheld: true },
                ],
              })
            }
          >
            후원 종류 더하기
          </Button>
        </fieldset>
        <fieldset class="office-row-group">
          <legend>비용</legend>
          <Field label="회차당 콘텐츠비" hint={`× ${shown.episodes}회 = ${won(episodesTotal)}`}>
            <PlanNumberField
              value={shown.perEpisodeKrw}
              unit="원"
              label="회차당 콘텐츠비"
              onChange={(perEpisodeKrw) => update({ ...shown, perEpisodeKrw })}
            />
          </Field>
          {shown.costs.map((c) => (
            <CostRow key={c.id} cost={c} onChange={setCost} onRemove={removeCost} />
          ))}
          <Button
            variant="outline"
            size="small"
            onClick={() => update({ ...shown, costs: [...shown.costs, { id: newId('c'), label: '새 비용', krw: 0 }] })}
          >
            비용 더하기
          </Button>
        </fieldset>
        <Button variant="ghost" onClick={() => defaults && update(defaults.state)} disabled={!defaults}>
          처음 값으로
        </Button>
      </div>
      <section id="calc-result" class="card calc-side" tabIndex={-1} aria-label="계산 결과">
        {failed ? (
          <p class="notice-bad" role="alert">
            계산하지 못했어요. 페이지를 새로 고쳐 주세요.
          </p>
        ) : (
          answer && <Results outlook={answer.outlook} />
        )}
      </section>
    </div>
  );
}
