// This file's donations: the share per group with its concentration, the
// ten largest donors and the import's issue counts.

import type { DonationShare, IssueCounts, TopDonor } from '../../session/web/session_types';
import { countText, wonText } from '../flow/format';

function share(pct: number): string {
  return `${pct.toFixed(1)}%`;
}

export function DonationShareCard({ donations }: { donations: DonationShare | null }) {
  if (!donations)
    return (
      <section class="card analysis-card" aria-labelledby="share-title">
        <h2 id="share-title">후원 비중</h2>
        <p class="muted">이 파일의 후원 분포 · 상위 후원자는 「정산」 탭에서 후원 파일을 불러오면 보여요.</p>
      </section>
    );
  return (
    <section class="card analysis-card" aria-labelledby="share-title">
      <h2 id="share-title">후원 비중</h2>
      <p>
        후원자 {countText(donations.donors)}명 · 상위 10명이 전체의 {share(donations.top10Pct)}
        {donations.multiGroupDonors > 0
          ? ` · 두 명 이상의 BJ에게 후원한 사람 ${countText(donations.multiGroupDonors)}명`
          : ''}
      </p>
      <ul class="share-rows">
        {donations.groups.map((g) => (
          <li key={g.name} class="share-row">
            <div class="share-head">
              <span class="share-name">{g.name}</span>
              <span class="share-figures">
                {share(g.sharePct)} · {wonText(g.krw)}
              </span>
            </div>
            <div class="share-bar" aria-hidden="true">
              <span style={{ width: `${Math.max(1, g.barRatio * 100)}%` }} />
            </div>
            <span class={`muted${g.leansOnOne ? ' share-leans' : ''}`}>
              후원자 {countText(g.donors)}명
              {g.topDonor ? ` · 가장 큰 후원자 ${g.topDonor} ${share(g.topDonorPct)}` : ''}
              {g.leansOnOne ? ' · 한 사람에게 많이 기대요' : ''}
            </span>
          </li>
        ))}
      </ul>
      {donations.outsideUnits > 0 && (
        <p class="muted">대표 계정 · 주인 없는 후원 {wonText(donations.outsideKrw)}은 전체에만 넣었어요.</p>
      )}
    </section>
  );
}

export function TopDonorsCard({ donors, amountLabel }: { donors: TopDonor[]; amountLabel: string }) {
  if (donors.length === 0) return null;
  return (
    <section class="card analysis-card" aria-labelledby="top-title">
      <h2 id="top-title">상위 후원자 TOP 10</h2>
      <div class="season-table-wrap">
        <table class="season-table top-table">
          <thead>
            <tr>
              <th scope="col">#</th>
              <th scope="col">후원자</th>
              <th scope="col">그룹</th>
              <th scope="col" class="num">
                {amountLabel}
              </th>
              <th scope="col" class="num">
                기여도
              </th>
            </tr>
          </thead>
          <tbody>
            {donors.map((d, i) => (
              <tr key={`${d.group}-${d.donor}-${i}`}>
                <td>{i + 1}</td>
                <td>{d.donor}</td>
                <td>{d.group}</td>
                <td class="num">{countText(d.units)}</td>
                <td class="num">{share(d.sharePct)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}

export function IssueCountsCard({ counts }: { counts: IssueCounts | null }) {
  if (!counts) return null;
  const items: [string, number][] = [
    ['음수 보정', counts.negative],
    ['수정 행', counts.corrected],
    ['주인 없는 후원', counts.unassigned],
    ['중복 추정', counts.duplicate],
  ];
  return (
    <section class="card analysis-card" aria-labelledby="issues-title">
      <h2 id="issues-title">확인 필요 항목</h2>
      <ul class="issue-counts">
        {items.map(([label, n]) => (
          <li key={label} class={n === 0 ? 'dim' : ''}>
            <span>{label}</span>
            <strong>{countText(n)}건</strong>
          </li>
        ))}
      </ul>
    </section>
  );
}
