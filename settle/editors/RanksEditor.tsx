// `ranks`: prizes per job title, and the titles of broadcasters whose file
// row names none.

import type { MoneyLine } from '../types';
import { MoneyInput } from '../ui/kit';
import type { EditorProps } from './editor_props';
import { LineEditor } from './LineEditor';

const RANK_ORDER = [
  '대표',
  '이사',
  '실장',
  '부장',
  '차장',
  '과장',
  '대리',
  '주임',
  '사원',
  '신입',
  '인턴',
  '알바',
  '벌레',
];

function inRankOrder(ranks: string[]): string[] {
  const listed = RANK_ORDER.filter((r) => ranks.includes(r));
  return [...listed, ...ranks.filter((r) => !RANK_ORDER.includes(r))];
}

export function RanksEditor({ controller }: EditorProps) {
  const s = controller.state;
  const cfg = s.payoutState.value!.config;
  const computed = s.computed.value;
  const fileRanks = computed?.fileRanks ?? {};
  const found: string[] = [];
  for (const byName of Object.values(fileRanks))
    for (const rank of Object.values(byName)) if (rank && !found.includes(rank)) found.push(rank);
  const ranks = inRankOrder(found);
  const prizes = cfg.rankPrizes;
  const setPrizes = (next: MoneyLine[]) => void controller.setSeasonConfig({ rankPrizes: next });

  function setFilePrize(rank: string, amount: number) {
    const rest = prizes.filter((p) => p.label.trim() !== rank);
    setPrizes(amount !== 0 ? [...rest, { label: rank, amount }] : rest);
  }

  const others = prizes.filter((p) => !ranks.includes(p.label.trim()));
  const bjs = (s.payout.value?.rows ?? []).filter((r) => !r.isMcOnly && !r.isUnassigned).map((r) => r.name);
  const rounds = computed?.rounds ?? [];
  const needs: Record<string, string[]> = {};
  for (const round of rounds) {
    const ranked = fileRanks[round] ?? {};
    const hasRanks = Object.keys(ranked).length > 0;
    const appeared = computed?.roundBjs[round] ?? [];
    const list = bjs.filter((b) => !ranked[b] && (!hasRanks || appeared.includes(b)));
    if (list.length > 0) needs[round] = list;
  }
  const needRounds = rounds.filter((r) => needs[r]);
  const showTable = prizes.some((p) => p.amount !== 0) && needRounds.length > 0;
  const known = inRankOrder([...new Set([...found, ...prizes.map((p) => p.label.trim()).filter(Boolean)])]);
  const tableRows = bjs.filter((b) => needRounds.some((r) => needs[r].includes(b)));

  return (
    <div class="editor">
      {ranks.length > 0 && (
        <ul class="bj-rows">
          {ranks.map((rank) => (
            <li key={rank} class="bj-row">
              <span class="bj-name">{rank} 상금</span>
              <MoneyInput
                aria-label={`${rank} 상금`}
                value={prizes.find((p) => p.label.trim() === rank)?.amount ?? 0}
                onChange={(won) => setFilePrize(rank, won)}
              />
            </li>
          ))}
        </ul>
      )}
      <LineEditor
        title={ranks.length > 0 ? '파일에 없는 직급' : '직급 상금'}
        lines={others}
        addLabel="직급 추가"
        placeholder="예: 실장, 대리"
        onChange={(lines) => setPrizes([...prizes.filter((p) => ranks.includes(p.label.trim())), ...lines])}
      />
      {showTable && (
        <div class="rank-table">
          <h3>{needRounds.join(', ')} 직급을 골라 주세요</h3>
          <p class="muted">
            이름 앞에 직급이 없는 BJ만 골라요. 파일에 적힌 직급은 그대로 써요. 방송 끝날 때 직급표를 보고 골라 주세요.
          </p>
          <div class="table-scroll">
            <table>
              <thead>
                <tr>
                  <th scope="col">BJ</th>
                  {needRounds.map((r) => (
                    <th key={r} scope="col">
                      {r}
                    </th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {tableRows.map((bj) => (
                  <tr key={bj}>
                    <th scope="row">{bj}</th>
                    {needRounds.map((round) => (
                      <td key={round}>
                        {needs[round].includes(bj) ? (
                          <select
                            class="input"
                            aria-label={`${bj} ${round} 직급`}
                            value={s.manualRanks.value[round]?.[bj] ?? ''}
                            onChange={(e) => void controller.setRank(round, bj, e.currentTarget.value)}
                          >
                            <option value="">직급 없음</option>
                            {known.map((k) => (
                              <option key={k} value={k}>
                                {k}
                              </option>
                            ))}
                          </select>
                        ) : (
                          (fileRanks[round]?.[bj] ?? '출연 없음')
                        )}
                      </td>
                    ))}
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
        </div>
      )}
    </div>
  );
}
