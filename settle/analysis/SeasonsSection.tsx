// "시즌 · 채널 비교": the confirmed seasons of every workspace, the totals
// per channel, the company cost card, the profit charts and the season list.

import type { ComponentChildren } from 'preact';
import type { AnalysisAnswer, AnalysisSeason, ChannelTotal } from '../../session/web/session_types';
import { wonText } from '../flow/format';
import { fullDate, marginDeltaText, marginText } from './analysis_texts';
import { ProfitChart } from './ProfitChart';

const PLATFORM_MARK: Record<string, string> = { 팬더티비: '팬', 유튜브: '유', SOOP: '숲', 숲: '숲', 치지직: '치' };

function PlatformMark({ label }: { label: string }) {
  if (!label) return <span class="platform-mark none" aria-hidden="true" />;
  return (
    <span class="platform-mark" aria-hidden="true" title={label}>
      {PLATFORM_MARK[label] ?? label.slice(0, 1)}
    </span>
  );
}

function ChannelLine({ total, company }: { total: ChannelTotal; company: boolean }) {
  return (
    <li class={`channel-line${company ? ' company' : ''}`}>
      <strong>{total.workspace}</strong>
      <span class="channel-margin">{total.margin === null ? '이익률 없음' : `이익률 ${marginText(total.margin)}`}</span>
      <span class="muted">
        {company ? `채널 ${total.channels}개 · ` : ''}시즌 {total.seasons}개 · 이익 {wonText(total.profitKrw)}
      </span>
    </li>
  );
}

const NO_SUMMARY = '예전에 확정해서 손익이 없어요. 그 시즌을 열어 다시 확정하면 보여요';

function payoutAndFees(s: AnalysisSeason): number {
  return s.summary!.payoutKrw + s.summary!.agencyFeeKrw;
}

function SeasonTable({ seasons }: { seasons: AnalysisSeason[] }) {
  return (
    <div class="season-table-wrap">
      <table class="season-table">
        <caption class="visually-hidden">확정한 시즌</caption>
        <thead>
          <tr>
            <th scope="col">채널 · 시즌</th>
            <th scope="col" class="num">
              매출
            </th>
            <th scope="col" class="num">
              회사 수령
            </th>
            <th scope="col" class="num">
              지급 · 엔터피
            </th>
            <th scope="col" class="num">
              이익
            </th>
            <th scope="col" class="num">
              이익률
            </th>
          </tr>
        </thead>
        <tbody>
          {seasons.map((s) => (
            <tr key={`${s.workspaceId}-${s.season}-${s.on}`}>
              <th scope="row">
                <span class="season-name">
                  <PlatformMark label={s.platformLabel} />
                  {s.workspace} · {s.season}
                </span>
                <span class="muted season-on">
                  {fullDate(s.on)} 확정{s.platformLabel ? ` · ${s.platformLabel}` : ''}
                </span>
              </th>
              {s.summary ? (
                <>
                  <td class="num">{wonText(s.summary.revenueGrossKrw)}</td>
                  <td class="num">{wonText(s.summary.companyReceiptKrw)}</td>
                  <td class="num">{wonText(payoutAndFees(s))}</td>
                  <td class={`num${s.summary.profitKrw < 0 ? ' negative' : ''}`}>
                    {wonText(s.summary.profitKrw)}
                    {s.margin !== null && <span class="muted"> · {marginText(s.margin)}</span>}
                  </td>
                  <td class="num">{s.marginDelta === null ? '–' : marginDeltaText(s.marginDelta)}</td>
                </>
              ) : (
                <td colSpan={5} class="muted">
                  {NO_SUMMARY}
                </td>
              )}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

function SeasonList({ seasons }: { seasons: AnalysisSeason[] }) {
  return (
    <ul class="season-list">
      {seasons.map((s) => (
        <li key={`${s.workspaceId}-${s.season}-${s.on}`} class="season-item">
          <div class="season-name">
            <PlatformMark label={s.platformLabel} />
            <strong>
              {s.workspace} · {s.season}
            </strong>
          </div>
          <span class="muted">{fullDate(s.on)} 확정</span>
          {s.summary ? (
            <dl class="season-figures">
              <div>
                <dt>이익</dt>
                <dd>
                  {wonText(s.summary.profitKrw)}
                  {s.margin !== null ? ` · ${marginText(s.margin)}` : ''}
                </dd>
              </div>
              {s.marginDelta !== null && (
                <div>
                  <dt>이익률</dt>
                  <dd>{marginDeltaText(s.marginDelta)}</dd>
                </div>
              )}
              <div>
                <dt>매출</dt>
                <dd>{wonText(s.summary.revenueGrossKrw)}</dd>
              </div>
              <div>
                <dt>회사 수령</dt>
                <dd>{wonText(s.summary.companyReceiptKrw)}</dd>
              </div>
              <div>
                <dt>지급 · 엔터피</dt>
                <dd>{wonText(payoutAndFees(s))}</dd>
              </div>
            </dl>
          ) : (
            <p class="muted">{NO_SUMMARY}</p>
          )}
        </li>
      ))}
    </ul>
  );
}

export function SeasonsSection({
  answer,
  wide,
  companyCard,
}: {
  answer: AnalysisAnswer;
  wide: boolean;
  companyCard: ComponentChildren;
}) {
  const seasons = answer.seasons;
  if (seasons.length === 0)
    return (
      <section class="card analysis-card" aria-labelledby="seasons-title">
        <h2 id="seasons-title">시즌 · 채널 비교</h2>
        <p class="muted">
          시즌을 확정하면 여기에 쌓여요. 「정산」 → 「한눈에 보기」에서 「시즌 확정」을 눌러 주세요. 엑셀(채널)마다
          작업공간을 나누면 채널끼리 이익률을 비교할 수 있어요.
        </p>
        {companyCard}
      </section>
    );
  const charts = answer.channels
    .map((c) => ({ channel: c, rows: seasons.filter((s) => s.workspaceId === c.workspaceId && s.summary) }))
    .filter((c) => c.rows.length > 1);
  return (
    <section class="card analysis-card" aria-labelledby="seasons-title">
      <h2 id="seasons-title">시즌 · 채널 비교</h2>
      {answer.channels.length > 1 && (
        <ul class="channel-lines" aria-label="채널별 합계">
          <ChannelLine total={answer.total} company />
          {answer.channels.map((c) => (
            <ChannelLine key={c.workspaceId} total={c} company={false} />
          ))}
        </ul>
      )}
      {companyCard}
      {charts.length > 0 && (
        <div class="charts">
          <h3>시즌별 이익 추이</h3>
          {charts.map(({ channel, rows }) => (
            <ProfitChart key={channel.workspaceId} workspace={channel.workspace} seasons={rows} />
          ))}
        </div>
      )}
      {wide ? <SeasonTable seasons={seasons} /> : <SeasonList seasons={seasons} />}
    </section>
  );
}
