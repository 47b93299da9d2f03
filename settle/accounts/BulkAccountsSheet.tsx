// "계좌 한 번에 넣기": pasted account rows matched to this season's recipients.

import { useMemo } from 'preact/hooks';
import type { PastedLine } from '../../session/web/session_types';
import type { SettlementController } from '../controller/controller';
import { Button, Sheet, StatusLine } from '../ui/kit';
import { createBulkAccountsController } from './bulk_accounts_controller';
import './bulk_accounts.css';

export interface BulkAccountsSheetProps {
  controller: SettlementController;
  open: boolean;
  onClose(): void;
}

const PLACEHOLDER = [
  '이름\t은행\t계좌번호\t예금주\t사업자번호',
  '별빛\t국민은행\t123456-01-234567\t김별빛',
  '스타엔터\t신한\t110-123-456789\t스타엔터\t123-45-67890',
].join('\n');

function LineRow({ line }: { line: PastedLine }) {
  return (
    <li class={`paste-line paste-${line.status}`}>
      <div class="paste-line-head">
        <span class="paste-name">
          {line.name || '(이름 없음)'}
          {line.target && line.target !== line.name ? ` → ${line.target}` : ''}
        </span>
        {line.agency && <span class="badge muted">엔터</span>}
        <span class={`badge paste-badge-${line.status}`}>{line.label}</span>
      </div>
      {line.account && <span class="paste-account">{line.account}</span>}
      {line.bizNo && <span class="muted">사업자번호 {line.bizNo}</span>}
      {line.status === 'changed' && line.current && line.account && <span class="muted">지금: {line.current}</span>}
      {line.status === 'notFound' && (
        <span class="paste-problem">이 시즌 BJ · 엔터에 이 이름이 없어요 ({line.line}째 줄)</span>
      )}
      {line.status === 'unreadable' && (
        <span class="paste-problem">은행 · 계좌번호를 읽지 못했어요 ({line.line}째 줄)</span>
      )}
      {line.issues.map((issue) => (
        <span key={issue} class="paste-issue">
          {issue}
        </span>
      ))}
    </li>
  );
}

export function BulkAccountsSheet({ controller, open, onClose }: BulkAccountsSheetProps) {
  const bulk = useMemo(() => createBulkAccountsController(controller), [controller]);
  if (!open) return null;
  const reading = bulk.reading.value;
  const writes = reading?.writes ?? 0;
  const close = () => {
    bulk.reset();
    onClose();
  };
  return (
    <Sheet title="계좌 한 번에 넣기" onClose={close}>
      <div class="bulk-accounts">
        <p class="bulk-hint" id="bulk-hint">
          엑셀에서 <strong>이름 · 은행 · 계좌번호 · 예금주</strong>(사업자번호는 있으면) 칸을 골라 복사해 붙여넣어요. 첫
          줄이 제목이면 칸 뜻을 알아서 맞추고, 「국민은행 123-456 예금주」처럼 한 칸에 적혀 있어도 돼요.
        </p>
        <textarea
          class="input bulk-text"
          rows={6}
          aria-label="붙여넣을 계좌"
          aria-describedby="bulk-hint"
          placeholder={PLACEHOLDER}
          spellcheck={false}
          value={bulk.text.value}
          onInput={(event) => bulk.setText(event.currentTarget.value)}
        />
        {reading && reading.counts.length > 0 && (
          <p class="bulk-counts" aria-live="polite">
            {reading.counts.map((c) => `${c.label} ${c.count}`).join(' · ')}
          </p>
        )}
        {reading && reading.lines.length > 0 && (
          <ul class="paste-lines" aria-label="붙여넣은 줄">
            {reading.lines.map((line) => (
              <LineRow key={line.line} line={line} />
            ))}
          </ul>
        )}
        {bulk.message.value && <StatusLine tone={bulk.message.value.tone}>{bulk.message.value.text}</StatusLine>}
        <div class="bulk-footer">
          <Button
            variant="primary"
            disabled={writes === 0 || bulk.busy.value || bulk.pending.value}
            onClick={() => void bulk.apply()}
          >
            {writes > 0 ? `${writes}곳 넣기` : '넣을 줄이 없어요'}
          </Button>
        </div>
      </div>
    </Sheet>
  );
}
