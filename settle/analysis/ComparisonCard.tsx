// "지난 시즌 대비 BJ별": this season's net pay per broadcaster against the
// last confirmed season of the same platform.

import { useState } from 'preact/hooks';
import type { AnalysisComparison, SeasonCompareRow } from '../../session/web/session_types';
import { pctText, wonText } from '../flow/format';
import { signedWon, slashDate } from './analysis_texts';

const FIRST_ROWS = 12;

function changeText(r: SeasonCompareRow): string {
  if (r.before === null) return '새로';
  if (r.after === null) return '빠짐';
  if (r.diff === 0 || r.diff === null) return '같음';
  return signedWon(r.diff);
}

function Row({ row }: { row: SeasonCompareRow }) {
  const rates =
    row.rateBefore !== null && row.rateAfter !== null && row.rateBefore !== row.rateAfter
      ? ` · 지급률 ${pctText(row.rateBefore)} → ${pctText(row.rateAfter)}`
      : '';
  const change = changeText(row);
  const tone = row.diff !== null && row.diff < 0 ? 'down' : row.diff !== null && row.diff > 0 ? 'up' : 'flat';
  return (
    <li class="compare-row">
      <span class="compare-name">{row.name}</span>
      <span class="muted">
        {row.before === null ? '지난 시즌 없음' : wonText(row.before)} →{' '}
        {row.after === null ? '이번 시즌 없음' : wonText(row.after)}
        {rates}
      </span>
      <span class={`compare-change ${tone}`}>{change}</span>
    </li>
  );
}

export function ComparisonCard({ comparison }: { comparison: AnalysisComparison | null }) {
  const [all, setAll] = useState(false);
  if (!comparison)
    return (
      <section class="card analysis-card" aria-labelledby="compare-title">
        <h2 id="compare-title">지난 시즌 대비 BJ별</h2>
        <p class="muted">
          같은 플랫폼의 지난 시즌을 확정해 두면 BJ마다 실이체액이 얼마나 늘고 줄었는지 여기서 비교해요.
        </p>
      </section>
    );
  const rows = all ? comparison.rows : comparison.rows.slice(0, FIRST_ROWS);
  const more = comparison.rows.length - FIRST_ROWS;
  return (
    <section class="card analysis-card" aria-labelledby="compare-title">
      <h2 id="compare-title">지난 시즌 대비 BJ별</h2>
      <p>
        「{comparison.season}」({slashDate(comparison.on)} 확정)과 비교 · 늘어난 BJ {comparison.up}명 · 줄어든 BJ{' '}
        {comparison.down}명{comparison.added > 0 ? ` · 새로 ${comparison.added}명` : ''}
        {comparison.gone > 0 ? ` · 빠진 ${comparison.gone}명` : ''} · 두 시즌 모두 있는 BJ 합계{' '}
        <strong>{signedWon(comparison.diffTotal)}</strong>
      </p>
      <ul class="compare-rows">
        {rows.map((r) => (
          <Row key={r.name} row={r} />
        ))}
      </ul>
      {more > 0 && (
        <button type="button" class="link" aria-expanded={all} onClick={() => setAll(!all)}>
          {all ? '접기' : `${more}명 더 보기`}
        </button>
      )}
    </section>
  );
}
