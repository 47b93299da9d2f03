// The settled figures beside the side list: the money card and one row per
// broadcaster, straight from the engine's settlement.

import type { SettlementRow } from '../engine_client';
import type { SettlementController } from '../controller/controller';
import { countText, groupedNumber, pctText } from '../flow/format';
import { VirtualTable, type Column } from '../ui/kit';

function Money({ won }: { won: number }) {
  return (
    <span class={won < 0 ? 'won negative' : 'won'}>
      {won < 0 ? '−' : ''}
      {groupedNumber(won)}
      <span class="unit">원</span>
    </span>
  );
}

const COLUMNS: Column<SettlementRow>[] = [
  { key: 'name', header: 'BJ', cell: (r) => r.name },
  { key: 'gross', header: '후원', numeric: true, cell: (r) => <Money won={r.grossKrw} /> },
  { key: 'rate', header: '지급률', numeric: true, cell: (r) => (r.basis === 'none' ? '-' : pctText(r.ratePct)) },
  { key: 'share', header: '정산분', numeric: true, cell: (r) => <Money won={r.shareKrw} /> },
  { key: 'pretax', header: '세전 지급', numeric: true, cell: (r) => <Money won={r.preTaxKrw} /> },
  { key: 'net', header: '실이체액', numeric: true, cell: (r) => <Money won={r.netPay} /> },
];

export function ResultsPanel({ controller }: { controller: SettlementController }) {
  const s = controller.state;
  if (s.computeError.value)
    return (
      <section class="card results" aria-label="정산 결과">
        <p class="status-line status-bad" role="alert">
          파일을 계산하지 못했어요. 열 인식을 바꾸거나 다른 파일을 올려 주세요. 원래 오류: {s.computeError.value}
        </p>
      </section>
    );
  const payout = s.payout.value;
  const computed = s.computed.value;
  if (!payout) {
    if (!computed) return null;
    return (
      <section class="card results" aria-labelledby="results-title">
        <h2 id="results-title">BJ별 후원 집계</h2>
        <ul class="bj-rows">
          {computed.result.groups.slice(0, 200).map((g) => (
            <li key={g.name} class="bj-row">
              <span class="bj-name">{g.name}</span>
              <span class="bj-amount">
                후원 {countText(g.count)}건 · {countText(g.totalAmount)}
              </span>
            </li>
          ))}
        </ul>
      </section>
    );
  }
  const sum = payout.summary;
  return (
    <section class="card results" aria-labelledby="results-title">
      <h2 id="results-title">정산 결과</h2>
      <dl class="money-card">
        <div>
          <dt>총 후원</dt>
          <dd>
            <Money won={sum.revenueGrossKrw} />
          </dd>
        </div>
        <div>
          <dt>회사 수령</dt>
          <dd>
            <Money won={sum.companyReceiptKrw} />
          </dd>
        </div>
        <div>
          <dt>BJ 지급 (세전)</dt>
          <dd>
            <Money won={sum.payoutPreTaxTotal} />
          </dd>
        </div>
        <div>
          <dt>보낼 돈</dt>
          <dd>
            <Money won={sum.netTransferTotal} />
          </dd>
        </div>
        <div>
          <dt>남는 돈</dt>
          <dd>
            <Money won={sum.profitKrw} />
          </dd>
        </div>
      </dl>
      <VirtualTable label="BJ별 정산" columns={COLUMNS} rows={payout.rows} rowKey={(r) => r.name} height={360} />
    </section>
  );
}
