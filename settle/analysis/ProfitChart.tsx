// "시즌별 이익 추이": one channel's confirmed seasons as an SVG bar chart.
// Each bar is focusable; pointing at or focusing one shows its figures.

import { useState } from 'preact/hooks';
import type { AnalysisSeason } from '../../session/web/session_types';
import { wonText } from '../flow/format';
import { marginText } from './analysis_texts';

const SLOT = 56;
const BAR = 24;
const TOP = 20;
const PLOT = 120;
const LABELS = 20;
const LOSS_LABELS = 18;

function seasonLabel(name: string): string {
  return name.length > 6 ? `${name.slice(0, 5)}…` : name;
}

/** A bar from the zero line to its value, its far end rounded. */
function barPath(x: number, zero: number, end: number): string {
  const height = Math.abs(end - zero);
  const r = Math.min(4, height, BAR / 2);
  if (height === 0) return `M${x},${zero}h${BAR}`;
  if (end < zero)
    return `M${x},${zero}V${end + r}Q${x},${end} ${x + r},${end}H${x + BAR - r}Q${x + BAR},${end} ${x + BAR},${end + r}V${zero}Z`;
  return `M${x},${zero}V${end - r}Q${x},${end} ${x + r},${end}H${x + BAR - r}Q${x + BAR},${end} ${x + BAR},${end - r}V${zero}Z`;
}

export function detailText(s: AnalysisSeason): string {
  const sum = s.summary!;
  return (
    `${s.season} 이익 ${wonText(sum.profitKrw)}` +
    (s.margin !== null ? ` · 이익률 ${marginText(s.margin)}` : '') +
    ` · 매출 ${wonText(sum.revenueGrossKrw)} · 회사 수령 ${wonText(sum.companyReceiptKrw)}`
  );
}

export function ProfitChart({ workspace, seasons }: { workspace: string; seasons: AnalysisSeason[] }) {
  const [picked, setPicked] = useState<number | null>(null);
  const profits = seasons.map((s) => s.summary!.profitKrw);
  const top = Math.max(0, ...profits);
  const bottom = Math.min(0, ...profits);
  const span = top - bottom || 1;
  const y = (v: number) => TOP + ((top - v) / span) * PLOT;
  const anyLoss = bottom < 0;
  const width = seasons.length * SLOT;
  const height = TOP + PLOT + LABELS + (anyLoss ? LOSS_LABELS : 0);
  const zero = y(0);
  const current = picked !== null ? seasons[picked] : undefined;
  return (
    <figure class="profit-chart">
      <figcaption>{workspace}</figcaption>
      <div class="profit-chart-scroll">
        <svg
          width={width}
          height={height}
          viewBox={`0 0 ${width} ${height}`}
          role="group"
          aria-label={`${workspace} 시즌별 이익 막대`}
          onMouseLeave={() => setPicked(null)}
        >
          <line x1={0} x2={width} y1={zero} y2={zero} class="chart-zero" />
          {seasons.map((s, i) => {
            const v = profits[i]!;
            const x = i * SLOT + (SLOT - BAR) / 2;
            const end = y(v);
            const loss = v < 0;
            return (
              <g
                key={`${s.season}-${s.on}`}
                class={`chart-bar${loss ? ' loss' : ''}${picked === i ? ' picked' : ''}`}
                tabIndex={0}
                role="img"
                aria-label={detailText(s)}
                onMouseEnter={() => setPicked(i)}
                onFocus={() => setPicked(i)}
                onBlur={() => setPicked((p) => (p === i ? null : p))}
              >
                <rect x={i * SLOT} y={0} width={SLOT} height={height} class="chart-hit" />
                <path d={barPath(x, zero, end)} />
                <text x={x + BAR / 2} y={loss ? end + 13 : end - 5} text-anchor="middle" class="chart-amount">
                  {s.compact}
                </text>
                <text x={x + BAR / 2} y={height - 6} text-anchor="middle" class="chart-season">
                  {seasonLabel(s.season)}
                </text>
              </g>
            );
          })}
        </svg>
      </div>
      <p class="muted chart-detail" aria-live="polite">
        {current ? detailText(current) : '막대를 가리키거나 Tab 으로 고르면 매출 · 회사 수령까지 보여요'}
      </p>
    </figure>
  );
}
