// The transfer list of the overview: one row per recipient with its marks.

import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import type { HoldReason, TransferListRow } from '../../session/web/session_types';
import { BulkAccountsSheet } from '../accounts/BulkAccountsSheet';
import type { SettlementController } from '../controller/controller';
import { printAgencyStatement } from '../export/print_entry';
import { Button, StatusLine } from '../ui/kit';
import { deferredRow, type DeferredRowProps } from '../ui/deferred_rows';
import { samePropsBy } from '../ui/same_props';
import { TransferExplanationSheet } from './TransferExplanationSheet';
import { TransferProgressText } from './TransferProgressText';
import { HOLD_REASONS, transferControllerOf, type StatusText, type TransferController } from './transfer_controller';
import './transfers.css';

export interface TransferListProps {
  controller: SettlementController;
  /** Pressing an individual recipient's name opens that broadcaster's detail. */
  onOpenBroadcaster?: (name: string) => void;
}

function HoldForm({
  row,
  label,
  transfers,
  onDone,
}: {
  row: TransferListRow;
  label: string;
  transfers: TransferController;
  onDone(): void;
}) {
  const [reason, setReason] = useState<HoldReason>('계좌 확인 중');
  const select = useRef<HTMLSelectElement>(null);
  useEffect(() => select.current?.focus(), []);
  return (
    <div class="hold-form" role="group" aria-label={`${label} 보류 이유`}>
      <select
        ref={select}
        class="input"
        aria-label={`${label} 보류 이유`}
        value={reason}
        onChange={(e) => setReason(e.currentTarget.value as HoldReason)}
      >
        {HOLD_REASONS.map((r) => (
          <option key={r} value={r}>
            {r}
          </option>
        ))}
      </select>
      <Button
        size="small"
        variant="secondary"
        aria-label={`${label} 보류하기`}
        onClick={() => void transfers.setHold(row.key, reason).then(onDone)}
      >
        보류하기
      </Button>
      <Button size="small" variant="ghost" aria-label={`${label} 보류 취소`} onClick={onDone}>
        취소
      </Button>
    </div>
  );
}

interface RecipientRowProps {
  row: TransferListRow;
  transfers: TransferController;
  busy: boolean;
  saving: boolean;
  page: StatusText | undefined;
  /** The name in the row's accessible names ("엔터 {name}" for an agency named like a person in the list). */
  label: string;
  onOpenBroadcaster?: (name: string) => void;
  onPrintAgency?: (name: string) => void;
}

// Redrawn only when its own row or marks differ from the last answer's.
const RecipientRow = deferredRow(
  function RecipientRow({
    row,
    transfers,
    busy,
    saving,
    page,
    label,
    onOpenBroadcaster,
    onPrintAgency,
    rowRef,
  }: RecipientRowProps & DeferredRowProps) {
    const [holding, setHolding] = useState(false);
    const agency = row.kind === 'agency';
    return (
      <li ref={rowRef} class="transfer-row" data-key={row.key}>
        <div class="transfer-main">
          <div class="transfer-name-line">
            {!agency && onOpenBroadcaster ? (
              <button type="button" class="link transfer-name" onClick={() => onOpenBroadcaster(row.name)}>
                {row.name}
              </button>
            ) : (
              <span class="transfer-name">{row.name}</span>
            )}
            {row.badges.map((b) => (
              <span key={b.text} class={`badge badge-${b.tone}`}>
                {b.text}
              </span>
            ))}
          </div>
          <p class="transfer-line">{row.line}</p>
          {row.accountNote && <p class="transfer-note">{row.accountNote}</p>}
          {page && <StatusLine tone={page.tone}>{page.text}</StatusLine>}
          {holding && <HoldForm row={row} label={label} transfers={transfers} onDone={() => setHolding(false)} />}
        </div>
        <div class="transfer-side">
          <button
            type="button"
            class="transfer-amount"
            aria-label={`${label} 이체액 ${row.transferText} 계산 보기`}
            onClick={() => void transfers.openExplanation(row.key)}
          >
            {row.transferText}
          </button>
          {row.baselineText && <span class="transfer-baseline">{row.baselineText}</span>}
          <div class="transfer-actions">
            {row.returnedAction && (
              <Button
                size="small"
                variant="ghost"
                disabled={busy}
                aria-label={`${label} ${row.returnedAction}`}
                onClick={() => void transfers.toggleReturnedMark(row.key)}
              >
                {row.returnedAction}
              </Button>
            )}
            {row.holdAction && !holding && (
              <Button
                size="small"
                variant="ghost"
                disabled={busy}
                aria-label={`${label} ${row.holdAction}`}
                onClick={() => (row.holdAction === '보류' ? setHolding(true) : void transfers.setHold(row.key, null))}
              >
                {row.holdAction}
              </Button>
            )}
            {row.paidAction && (
              <Button
                size="small"
                variant={row.status === 'done' ? 'ghost' : 'outline'}
                disabled={busy}
                aria-label={`${label} ${row.paidAction}`}
                onClick={() => void transfers.togglePaidMark(row.key)}
              >
                {row.paidAction}
              </Button>
            )}
            <Button
              size="small"
              variant="ghost"
              disabled={saving}
              aria-label={`${label} 확인용 페이지`}
              onClick={() => void transfers.saveSharePage(row.key, row.name)}
            >
              확인용 페이지
            </Button>
            {agency && onPrintAgency && (
              <Button
                size="small"
                variant="ghost"
                aria-label={`${label} 정산서 인쇄`}
                onClick={() => onPrintAgency(row.name)}
              >
                정산서 인쇄
              </Button>
            )}
          </div>
        </div>
      </li>
    );
  },
  samePropsBy<RecipientRowProps>(['row', 'page', 'label']),
);

/** Names that more than one row carries (an agency named like a person). */
function sharedNames(rows: TransferListRow[]): Set<string> {
  const seen = new Set<string>();
  const shared = new Set<string>();
  for (const r of rows) (seen.has(r.name) ? shared : seen).add(r.name);
  return shared;
}

export function TransferList({ controller, onOpenBroadcaster }: TransferListProps) {
  const transfers = transferControllerOf(controller);
  const list = transfers.state.list.value;
  const explanation = transfers.state.explanation.value;
  const message = transfers.state.message.value;
  const busy = transfers.state.busy.value;
  const saving = transfers.state.saving.value;
  const pageStatus = transfers.state.pageStatus.value;
  const [accountsOpen, setAccountsOpen] = useState(false);
  const heading = useRef<HTMLHeadingElement>(null);
  const printAgency = useCallback((name: string) => void printAgencyStatement(controller, name), [controller]);
  if (!list) return null;
  const shared = sharedNames(list.rows);

  function closeExplanation() {
    transfers.closeExplanation();
    // Focus that nothing else took goes to the list heading.
    requestAnimationFrame(() => {
      if (!document.activeElement || document.activeElement === document.body) heading.current?.focus();
    });
  }

  return (
    <section class="card transfer-list" aria-labelledby="transfer-list-title">
      <div class="transfer-head">
        <h2 id="transfer-list-title" ref={heading} tabIndex={-1}>
          {list.heading}
        </h2>
        <span class="transfer-total">{list.totalText}</span>
      </div>
      {list.emptyText ? (
        <p class="muted">{list.emptyText}</p>
      ) : (
        <div class="transfer-notes">
          {list.missingAccounts !== null && (
            <p>
              {list.missingAccounts}
              <button type="button" class="link" onClick={() => setAccountsOpen(true)}>
                엑셀에서 계좌 한 번에 넣기
              </button>
            </p>
          )}
          {list.holdNote && <p class="transfer-hold-note">{list.holdNote}</p>}
          {list.progress && (
            <p class={list.progress.allDone ? 'transfer-progress done' : 'transfer-progress'} aria-live="polite">
              <TransferProgressText progress={list.progress} />
              {list.progress.retransferLink && (
                <>
                  {' '}
                  <button type="button" class="link" onClick={() => void transfers.saveRetransfer()}>
                    돌아온 곳만 재이체 파일 받기
                  </button>
                </>
              )}
            </p>
          )}
          {message && <StatusLine tone={message.tone}>{message.text}</StatusLine>}
        </div>
      )}
      <ul class="transfer-rows">
        {list.rows.map((row) => (
          <RecipientRow
            key={row.key}
            row={row}
            transfers={transfers}
            busy={busy[row.key] === true}
            saving={saving[row.key] === true}
            page={pageStatus[row.key]}
            label={row.kind === 'agency' && shared.has(row.name) ? `엔터 ${row.name}` : row.name}
            onOpenBroadcaster={onOpenBroadcaster}
            onPrintAgency={printAgency}
          />
        ))}
      </ul>
      {list.goneNote && <p class="muted">{list.goneNote}</p>}
      {explanation && <TransferExplanationSheet explanation={explanation} onClose={closeExplanation} />}
      <BulkAccountsSheet controller={controller} open={accountsOpen} onClose={() => setAccountsOpen(false)} />
    </section>
  );
}
