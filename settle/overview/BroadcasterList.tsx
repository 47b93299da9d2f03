// "BJ별 지급 {n}명": the table with inline rate, agency and tax editing on
// wide windows, the list otherwise. Every amount is the engine's text.

import type { RefObject } from 'preact';
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import type {
  Agency,
  BjRule,
  BroadcasterLine,
  BroadcasterList as List,
  SettlementRow,
} from '../../session/web/session_types';
import type { SettlementController } from '../controller/controller';
import { pctText } from '../flow/format';
import { TAX_MODES, type TaxMode } from '../types';
import { PercentInput } from '../ui/kit';
import { deferredRow, type DeferredRowProps } from '../ui/deferred_rows';
import { samePropsBy } from '../ui/same_props';
import type { OverviewController } from './overview_controller';
import { measuredRows, tableFitKey, tableOverflows } from './table_fit';

const SEARCH_FROM = 15;
const DEFAULT_TAX_WORD: Record<TaxMode, string> = { none: '없음', withholding33: '3.3%', vat10: '부가세' };

function searchKey(text: string): string {
  return text.normalize('NFC').toLowerCase().replace(/\s+/gu, '');
}

/** The window's width, and whether its width is one the table is tried at. */
function useWindowWidth(): { width: number; tableWidth: boolean } {
  const read = () => (typeof window === 'undefined' ? 1440 : window.innerWidth);
  const [width, setWidth] = useState(read);
  useEffect(() => {
    const onResize = () => setWidth(read());
    window.addEventListener('resize', onResize);
    return () => window.removeEventListener('resize', onResize);
  }, []);
  return { width, tableWidth: width >= 1440 || (width >= 960 && width < 1100) };
}

// Whether the table fitted, by the key of what decides it (kept for the window).
const fitted = new Map<string, boolean>();

export interface BroadcasterListProps {
  controller: SettlementController;
  overview: OverviewController;
  list: List;
  onOpen: (name: string) => void;
}

export function BroadcasterList({ controller, overview, list, onOpen }: BroadcasterListProps) {
  const rows = controller.state.payout.value?.rows ?? [];
  const { width, tableWidth } = useWindowWidth();
  const agencies = controller.state.payoutState.value?.config.agencies.some((a) => a.name.trim()) ?? false;
  const fitKey = useMemo(() => tableFitKey(list.lines, agencies, width), [list.lines, agencies, width]);
  const box = useRef<HTMLDivElement>(null);
  const [, measured] = useState(0);
  const wide = tableWidth && fitted.get(fitKey) !== false;
  // The table is drawn once for a new key and measured before it is painted.
  useLayoutEffect(() => {
    if (!wide || fitted.has(fitKey) || !box.current) return;
    const fits = !tableOverflows(box.current);
    fitted.set(fitKey, fits);
    if (!fits) measured((n) => n + 1);
  });
  const [query, setQuery] = useState('');
  const searchable = list.lines.length >= SEARCH_FROM;
  const key = searchKey(query);
  const shown = list.lines
    .map((line, index) => ({ line, row: rows[index], index }))
    .filter(({ line }) => !searchable || !key || searchKey(line.name).includes(key));
  const filtered = searchable && key !== '';

  useEffect(() => {
    void overview.totalsOf(filtered ? shown.map(({ line }) => line.name) : null);
  }, [filtered ? shown.map(({ line }) => line.name).join('\n') : '', list]);
  const totals = (filtered ? overview.state.filteredTotals.value : null) ?? list.totals;

  return (
    <section class="card overview-card broadcasters" aria-labelledby="broadcasters-title">
      <div class="card-head">
        <h2 id="broadcasters-title">BJ별 지급 {list.lines.length}명</h2>
        <span class="card-side">
          {filtered ? `${shown.length}명 ` : ''}실이체 합계 {totals.netSum}
        </span>
      </div>
      {list.lines.length === 0 ? (
        <p class="muted">집계된 BJ가 없어요. 「후원 파일」에서 열 인식이나 포함 설정을 확인해 주세요.</p>
      ) : (
        <>
          {searchable && (
            <input
              type="search"
              class="input bj-search"
              placeholder={`BJ 이름 찾기 (${list.lines.length}명)`}
              aria-label="BJ 이름 찾기"
              value={query}
              onInput={(e) => setQuery(e.currentTarget.value)}
            />
          )}
          {shown.length === 0 ? (
            <p class="muted">「{query}」 이름의 BJ가 없어요.</p>
          ) : wide ? (
            <Table
              controller={controller}
              list={list}
              shown={shown}
              filtered={filtered}
              totals={totals}
              onOpen={onOpen}
              box={box}
              measure={measuredRows(list.lines)}
            />
          ) : (
            <ul class="bj-list">
              {shown.map(({ line }) => (
                <ListRow key={line.name} line={line} onOpen={onOpen} />
              ))}
            </ul>
          )}
          <p class="muted small">
            {wide
              ? 'BJ를 누르면 계산 과정과 지원금 · 공제가 보여요'
              : 'BJ를 누르면 지급률 · 세금 · 엔터를 바꿀 수 있어요'}
          </p>
        </>
      )}
    </section>
  );
}

interface ListRowProps {
  line: BroadcasterLine;
  onOpen: (name: string) => void;
}

/** The agency badge is blue when the row is paid through it, in the warning colour when it is not registered. */
function listBadgeClass(line: BroadcasterLine, index: number): string {
  if (index !== line.listAgencyAt) return 'badge muted';
  return line.listAgencyVia ? 'badge badge-agency-via' : 'badge badge-agency-unregistered';
}

const ListRow = deferredRow(
  function ListRow({ line, onOpen, rowRef }: ListRowProps & DeferredRowProps) {
    return (
      <li ref={rowRef} class={line.negative ? 'bj-list-row negative' : 'bj-list-row'}>
        <button type="button" class="bj-list-button" onClick={() => onOpen(line.name)}>
          <span class="bj-list-name">
            {line.name}
            {line.listBadges.map((b, i) => (
              <span key={b} class={listBadgeClass(line, i)}>
                {b}
              </span>
            ))}
          </span>
          <span class="bj-list-net">{line.net}</span>
          <span class="bj-list-line">
            {line.listLine}
            {line.listRemark && <span class="bj-list-remark">{line.listRemark}</span>}
          </span>
          <span class="bj-list-note">{line.listNote}</span>
        </button>
      </li>
    );
  },
  samePropsBy<ListRowProps>(['line']),
);

interface TableProps {
  controller: SettlementController;
  list: List;
  shown: { line: BroadcasterLine; row: SettlementRow | undefined; index: number }[];
  filtered: boolean;
  totals: List['totals'];
  onOpen: (name: string) => void;
  box: RefObject<HTMLDivElement | null>;
  /** Rows the fit is measured on (by their place in the list). */
  measure: Set<number>;
}

function Table({ controller, list, shown, filtered, totals, onOpen, box, measure }: TableProps) {
  const state = controller.state.payoutState.value;
  const config = state?.config;
  const agencies = useMemo(() => config?.agencies.filter((a) => a.name.trim()) ?? [], [config?.agencies]);
  const defaultRate = config?.defaultRatePct;
  const defaultTax = config?.defaultTaxMode ?? 'none';
  return (
    <div class="bj-table-box" ref={box}>
      <table class="bj-table rows-apart" role="table">
        <thead role="rowgroup">
          <tr role="row">
            <th role="columnheader" scope="col">
              BJ
            </th>
            <th role="columnheader" scope="col" class="num">
              {list.amountHeader}
            </th>
            <th role="columnheader" scope="col" class="num">
              지급 기준
            </th>
            <th role="columnheader" scope="col">
              지급률
            </th>
            <th role="columnheader" scope="col">
              엔터
            </th>
            <th role="columnheader" scope="col">
              세금
            </th>
            <th role="columnheader" scope="col" class="num">
              더하고 뺀 돈
            </th>
            <th role="columnheader" scope="col" class="num">
              {list.netHeader}
              <span class="th-sub">{list.companyHeader}</span>
            </th>
          </tr>
        </thead>
        <tbody role="rowgroup">
          {shown.map(({ line, row, index }) => (
            <TableRow
              key={line.name}
              measured={measure.has(index)}
              controller={controller}
              line={line}
              row={row}
              rule={state?.rules[line.name]}
              agencies={agencies}
              defaultRate={defaultRate}
              defaultTax={defaultTax}
              onOpen={onOpen}
            />
          ))}
        </tbody>
        <tfoot role="rowgroup">
          <tr role="row">
            <th role="rowheader" scope="row">
              {filtered ? `${shown.length}명 합계` : '합계'}
            </th>
            <td role="cell" class="num">
              {totals.amount}
            </td>
            <td role="cell" class="num">
              {totals.base}
            </td>
            <td role="cell" />
            <td role="cell" />
            <td role="cell" />
            <td role="cell" class="num">
              {totals.extras}
            </td>
            <td role="cell" class="num">
              <strong>{totals.net}</strong>
              <span class="cell-sub">{totals.company}</span>
            </td>
          </tr>
        </tfoot>
      </table>
    </div>
  );
}

interface TableRowProps {
  controller: SettlementController;
  /** The table's fit is measured on this row. */
  measured: boolean;
  line: BroadcasterLine;
  row: SettlementRow | undefined;
  rule: BjRule | undefined;
  agencies: Agency[];
  defaultRate: number | null | undefined;
  defaultTax: TaxMode;
  onOpen: (name: string) => void;
}

// One table row per broadcaster, redrawn only when its own line, row, rule or
// the agencies differ from the last answer's.
const TableRow = deferredRow(
  function TableRow({
    controller,
    measured,
    line,
    row,
    rule,
    agencies,
    defaultRate,
    defaultTax,
    onOpen,
    rowRef,
  }: TableRowProps & DeferredRowProps) {
    const throughAgency = row && row.payee !== row.name;
    return (
      <tr ref={rowRef} role="row" class={line.negative ? 'negative' : undefined} data-measure={measured || undefined}>
        <th role="rowheader" scope="row">
          <button type="button" class="link bj-name" onClick={() => onOpen(line.name)}>
            {line.name}
          </button>
          {line.badges.map((b) => (
            <span
              key={b}
              class="badge muted"
              title={b === '합침' ? line.mergedWith : b === '비고' ? (row?.note ?? '') : undefined}
            >
              {b}
            </span>
          ))}
        </th>
        <td role="cell" class="num">
          {line.amount}
          {line.amountSub && <span class="cell-sub">{line.amountSub}</span>}
        </td>
        <td role="cell" class="num">
          {line.base}
        </td>
        <td role="cell">
          {row && row.basis !== 'none' ? (
            <PercentInput
              class="rate-input"
              aria-label={`${line.name} 지급률 (BJ별 지급 표)`}
              placeholder={defaultRate != null ? `기본 ${pctText(defaultRate)}` : '정하기'}
              value={row.rateFrom === 'bj' ? row.ratePct : null}
              clearable
              onChange={(pct) => void controller.setRule(line.name, { ratePct: pct })}
            />
          ) : row?.isMcOnly ? (
            'MC비'
          ) : (
            '지급 없음'
          )}
        </td>
        <td role="cell">
          {agencies.length > 0 && row && !row.isUnassigned ? (
            <select
              class="input"
              aria-label={`${line.name} 엔터 (BJ별 지급 표)`}
              value={agencies.some((a) => a.name === row.agency) ? row.agency : ''}
              onChange={(e) =>
                void controller.setRule(line.name, { agency: e.currentTarget.value, agencyFeePct: null })
              }
            >
              <option value="">개인</option>
              {agencies.map((a) => (
                <option key={a.name} value={a.name}>
                  {a.name}
                </option>
              ))}
            </select>
          ) : (
            row?.agency || '개인'
          )}
        </td>
        <td role="cell">
          {throughAgency ? (
            `${row.payee} 기준`
          ) : (
            <select
              class="input"
              aria-label={`${line.name} 세금 (BJ별 지급 표)`}
              value={rule?.taxMode ?? ''}
              onChange={(e) =>
                void controller.setRule(line.name, {
                  taxMode: (e.currentTarget.value || null) as TaxMode | null,
                })
              }
            >
              <option value="">기본 · {DEFAULT_TAX_WORD[defaultTax]}</option>
              {TAX_MODES.map((m) => (
                <option key={m.mode} value={m.mode}>
                  {m.label}
                </option>
              ))}
            </select>
          )}
        </td>
        <td role="cell" class="num">
          <button type="button" class="link" aria-label={`${line.name} 더하고 뺀 돈`} onClick={() => onOpen(line.name)}>
            {line.extras}
          </button>
        </td>
        <td role="cell" class="num">
          <strong>{line.net}</strong>
          {line.netSub && <span class="cell-sub">{line.netSub}</span>}
          <span class="cell-sub">{line.company}</span>
          {line.delta && <span class="cell-sub">{line.delta}</span>}
        </td>
      </tr>
    );
  },
  samePropsBy<TableRowProps>(['line', 'row', 'rule', 'agencies']),
);
