// The money card: the season's profit (or pay) in the chosen view, the
// receipt split into pay, expenses and profit, and four figures.

import type { MoneyCard as Card } from '../../session/web/session_types';
import { Button } from '../ui/kit';
import type { MoneyView } from './overview_controller';

export interface MoneyCardProps {
  card: Card;
  view: string;
  unitViewLabel: string | null;
  onView: (view: MoneyView) => void;
  onEditRate: () => void;
}

function Figures({ card }: { card: Card }) {
  return (
    <dl class="money-figures">
      {card.figures.map((f) => (
        <div key={f.label} class="money-figure">
          <dt>{f.label}</dt>
          <dd>
            <span class="figure-value">{f.value}</span>
            {f.hint && <span class="figure-hint">{f.hint}</span>}
            {f.delta && <span class="figure-delta">{f.delta}</span>}
          </dd>
        </div>
      ))}
    </dl>
  );
}

export function MoneyCard({ card, view, unitViewLabel, onView, onEditRate }: MoneyCardProps) {
  if (card.form === 'rates')
    return (
      <section class="card overview-card money" aria-labelledby="money-title">
        <h2 id="money-title">{card.title}</h2>
        <p class="muted">{card.intro}</p>
        <Figures card={card} />
        <Button variant="primary" onClick={onEditRate}>
          지급률 정하기
        </Button>
      </section>
    );
  const views: { value: MoneyView; text: string }[] = [
    { value: 'won', text: '원화로 보기' },
    ...(unitViewLabel ? [{ value: 'unit' as const, text: unitViewLabel }] : []),
    ...(card.form === 'profit' ? [{ value: 'pct' as const, text: '이익률로 보기' }] : []),
  ];
  return (
    <section class="card overview-card money" aria-labelledby="money-title">
      <div class="money-head">
        <h2 id="money-title">{card.title}</h2>
        {views.length > 1 && (
          <div class="chip-row view-chips" role="group" aria-label="보기 단위">
            {views.map((v) => (
              <button
                key={v.value}
                type="button"
                class="chip"
                aria-pressed={view === v.value}
                onClick={() => onView(v.value)}
              >
                {v.text}
              </button>
            ))}
          </div>
        )}
      </div>
      <p class="money-headline">
        <span class="headline-value" data-money="headline">
          {card.headline}
        </span>
        {card.chip && <span class="badge">{card.chip}</span>}
        {card.headlineDelta && <span class="figure-delta">{card.headlineDelta}</span>}
      </p>
      {card.bar && (
        <div class="money-bar" role="img" aria-label={card.bar.description} title={card.bar.description}>
          <span class="bar-pay" style={{ width: `${card.bar.payPct}%` }} />
          <span class="bar-expense" style={{ width: `${card.bar.expensePct}%` }} />
          <span class="bar-profit" style={{ width: `${card.bar.profitPct}%` }} />
        </div>
      )}
      <Figures card={card} />
      {card.notes.map((note) => (
        <p key={note} class="muted small">
          {note}
        </p>
      ))}
    </section>
  );
}
