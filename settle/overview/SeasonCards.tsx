// The cards below the broadcaster list: baseline, chips, withholding, pay
// date, season confirmation, copy and print, storage, and the mode links.

import { useEffect, useRef, useState } from 'preact/hooks';
import type { PlatformBridge } from '../../desktop/bridge/platform';
import { errorText } from '../controller/failure_text';
import type {
  BaselineCard as Baseline,
  ConfirmationCard as Confirmation,
  PayDateCard as PayDate,
  PerformerChips as Performers,
  RoundChips as Rounds,
  WithholdingCard as Withholding,
} from '../../session/web/session_types';
import { PaydayEditor } from '../editors/PaydayEditor';
import type { SettlementController } from '../controller/controller';
import { Button, Dialog, StatusLine } from '../ui/kit';
import { copyText, type OverviewController } from './overview_controller';

export function BaselineCard({ card, overview }: { card: Baseline; overview: OverviewController }) {
  const busy = overview.state.busy.value;
  return (
    <section class="card overview-card baseline" aria-label="기준 조건">
      <p>{card.text}</p>
      <div class="button-row">
        {card.canSet && (
          <Button size="small" variant="outline" disabled={busy} onClick={() => void overview.setBaselineNow()}>
            지금 조건을 기준으로
          </Button>
        )}
        {card.canRevert && (
          <Button size="small" variant="outline" disabled={busy} onClick={() => void overview.revertBaseline()}>
            기준 조건으로 되돌리기
          </Button>
        )}
        {card.canClear && (
          <Button size="small" variant="ghost" disabled={busy} onClick={() => void overview.clearBaseline()}>
            기준 지우기
          </Button>
        )}
      </div>
    </section>
  );
}

export function RoundChips({ chips, controller }: { chips: Rounds; controller: SettlementController }) {
  const all = chips.chips.map((c) => c.round);
  const selected = chips.chips.filter((c) => c.selected).map((c) => c.round);
  function press(round: string, on: boolean) {
    if (chips.all) return void controller.setSelectedRounds([round]);
    if (on) {
      if (selected.length === 1) return;
      return void controller.setSelectedRounds(selected.filter((r) => r !== round));
    }
    const next = all.filter((r) => r === round || selected.includes(r));
    void controller.setSelectedRounds(next.length === all.length ? null : next);
  }
  return (
    <section class="card overview-card chips-card" aria-labelledby="rounds-title">
      <div class="card-head">
        <h2 id="rounds-title">계산할 회차</h2>
        <span class="card-side">{chips.heading}</span>
      </div>
      <div class="chip-row" role="group" aria-label="계산할 회차">
        <button
          type="button"
          class="chip"
          aria-pressed={chips.all}
          onClick={() => void controller.setSelectedRounds(null)}
        >
          전체
        </button>
        {chips.chips.map((c) => (
          <button
            key={c.round}
            type="button"
            class="chip"
            aria-pressed={!chips.all && c.selected}
            onClick={() => press(c.round, !chips.all && c.selected)}
          >
            {c.text}
          </button>
        ))}
      </div>
    </section>
  );
}

export function PerformerChips({ chips, controller }: { chips: Performers; controller: SettlementController }) {
  const [refused, setRefused] = useState('');
  if (!chips.shown) return null;
  const excluded = chips.chips.filter((c) => c.excluded).map((c) => c.name);
  function press(name: string, isExcluded: boolean) {
    if (isExcluded) {
      setRefused('');
      return void controller.setExcludedPerformers(excluded.filter((n) => n !== name));
    }
    if (excluded.length + 1 >= chips.chips.length) {
      setRefused(`${name}까지 빼면 계산할 출연자가 없어요. 한 명 이상은 남겨 주세요.`);
      return;
    }
    setRefused('');
    void controller.setExcludedPerformers([...excluded, name]);
  }
  return (
    <section class="card overview-card chips-card" aria-labelledby="performers-title" id="overview-performers">
      <div class="card-head">
        <h2 id="performers-title">계산할 출연자</h2>
        <span class="card-side">{chips.heading}</span>
      </div>
      <div class="chip-row" role="group" aria-label="계산할 출연자">
        <button
          type="button"
          class="chip"
          aria-pressed={excluded.length === 0}
          onClick={() => {
            setRefused('');
            void controller.setExcludedPerformers([]);
          }}
        >
          전체
        </button>
        {chips.chips.map((c) => (
          // Named by what pressing does, never by the name alone: the
          // broadcaster's own entries elsewhere on the page bear that name.
          <button
            key={c.name}
            type="button"
            class={c.excluded ? 'chip' : 'chip chip-on'}
            data-performer={c.name}
            aria-label={c.excluded ? `${c.name} 다시 넣기` : `${c.name} 빼기`}
            title={c.tooltip}
            onClick={() => press(c.name, c.excluded)}
          >
            {c.name}
          </button>
        ))}
      </div>
      {refused && <StatusLine tone="bad">{refused}</StatusLine>}
      {chips.sentence && <p class="muted small">{chips.sentence}</p>}
    </section>
  );
}

export function WithholdingCard({ card }: { card: Withholding }) {
  return (
    <section class="card overview-card" aria-labelledby="withholding-title">
      <div class="card-head">
        <h2 id="withholding-title">{card.heading}</h2>
        <span class="card-side">{card.right}</span>
      </div>
      <p class="muted small">{card.text}</p>
    </section>
  );
}

/** What the pay-date card needs of the platform bridge. */
export type CalendarBridge = Pick<PlatformBridge, 'kind' | 'saveFile'>;

const CALENDAR_TYPE = { name: '캘린더 일정', extensions: ['ics'], mime: 'text/calendar' };

function utcNow(): string {
  return new Date()
    .toISOString()
    .replace(/\.\d{3}Z$/u, 'Z')
    .replace(/[-:]/gu, '');
}

export function PayDateCard({
  card,
  controller,
  bridge,
}: {
  card: PayDate;
  controller: SettlementController;
  bridge?: CalendarBridge | Promise<CalendarBridge>;
}) {
  const [report, setReport] = useState<{ ok: boolean; text: string } | null>(null);
  const cfg = controller.state.payoutState.value?.config;
  const repeating = !!cfg?.payCycle && !cfg.payDate;
  const cycleKey = JSON.stringify(cfg?.payCycle ?? null);
  useEffect(() => setReport(null), [cycleKey]);

  async function save() {
    try {
      const answer = await controller.withSession((session) => session.call('payDateCalendar', { now: utcNow() }));
      const file = answer.file;
      if (!file || !bridge) return;
      const b = await bridge;
      const saved = await b.saveFile(file.fileName, new TextEncoder().encode(file.text), CALENDAR_TYPE);
      if (!saved) setReport({ ok: false, text: '저장을 취소했어요' });
      else
        setReport({
          ok: true,
          text:
            b.kind === 'desktop'
              ? '캘린더 파일을 저장했어요. 열면 캘린더에 추가돼요'
              : '캘린더 파일을 받았어요. 휴대폰에서 열면 캘린더에 추가돼요',
        });
    } catch (error) {
      setReport({ ok: false, text: `저장하지 못했어요. 원래 오류: ${errorText(error)}` });
    }
  }

  return (
    <section class="card overview-card" aria-labelledby="paydate-title">
      <div class="card-head">
        <h2 id="paydate-title">정산 예정일</h2>
        {card.right && <span class="card-side">{card.right}</span>}
      </div>
      <p class={`paydate-notice tone-${card.tone}`}>{card.text}</p>
      <PaydayEditor controller={controller} onMove={() => undefined} inFlow={false} />
      {card.date && bridge && (
        <>
          <Button size="small" variant="outline" onClick={() => void save()}>
            {repeating ? '캘린더에 반복 알림 넣기' : '캘린더에 알림 넣기'}
          </Button>
          {report && (
            <StatusLine tone={report.ok ? 'ok' : report.text === '저장을 취소했어요' ? 'muted' : 'bad'}>
              {report.text}
            </StatusLine>
          )}
          <p class="muted small">캘린더에는 날짜와 시즌 이름만 들어가요. 금액 · 이름은 넣지 않아요.</p>
        </>
      )}
    </section>
  );
}

export interface ConfirmationCardProps {
  card: Confirmation;
  overview: OverviewController;
  onTransfers: () => void;
}

export function ConfirmationCard({ card, overview, onTransfers }: ConfirmationCardProps) {
  const [asking, setAsking] = useState(false);
  const busy = overview.state.busy.value;
  const justConfirmed = overview.state.justConfirmed.value && card.confirmed && !card.confirmLabel;
  const toTransfers = useRef<HTMLDivElement>(null);
  // Right after confirming, "이체 목록으로" takes the focus (the confirm button is gone).
  useEffect(() => {
    if (justConfirmed) toTransfers.current?.querySelector('button')?.focus();
  }, [justConfirmed]);
  return (
    <section class="card overview-card confirm-card" aria-labelledby="confirm-title" id="overview-confirm">
      <div class="card-head">
        <h2 id="confirm-title" tabIndex={-1}>
          시즌 확정
        </h2>
        {card.right && <span class="card-side">{card.right}</span>}
      </div>
      {justConfirmed ? (
        <div class="just-confirmed" ref={toTransfers}>
          <p>{card.justConfirmed}</p>
          <Button size="small" variant="primary" onClick={onTransfers}>
            이체 목록으로
          </Button>
        </div>
      ) : (
        <p>{card.text}</p>
      )}
      {card.lastFinalHeading && (
        <div class="last-final">
          <p class="small">{card.lastFinalHeading}</p>
          <ul class="small">
            {card.lastFinalLines.map((line) => (
              <li key={line}>{line}</li>
            ))}
          </ul>
          {card.lastFinalMore && <p class="small muted">{card.lastFinalMore}</p>}
        </div>
      )}
      <div class="button-row">
        {card.confirmLabel && (
          <Button variant="primary" disabled={busy} onClick={() => void overview.finalizeSeason()}>
            {card.confirmLabel}
          </Button>
        )}
        {card.confirmed && (
          <Button variant="ghost" disabled={busy} onClick={() => setAsking(true)}>
            확정 지우기
          </Button>
        )}
      </div>
      {asking && (
        <Dialog
          title="확정 지우기"
          role="alertdialog"
          onClose={() => setAsking(false)}
          actions={
            <>
              <Button variant="secondary" onClick={() => setAsking(false)}>
                취소
              </Button>
              <Button
                variant="danger"
                onClick={() => {
                  setAsking(false);
                  void overview.clearFinal();
                }}
              >
                확정 지우기
              </Button>
            </>
          }
        >
          <p>{card.clearQuestion}</p>
        </Dialog>
      )}
    </section>
  );
}

export type PrintKind = 'tally' | 'statements' | 'settings';

export function CopyCard({
  summaryText,
  statementCount,
  onPrint,
}: {
  summaryText: string;
  statementCount: number;
  onPrint?: (kind: PrintKind) => void;
}) {
  const [report, setReport] = useState<{ ok: boolean; message: string } | null>(null);
  return (
    <section class="card overview-card" aria-labelledby="copy-title">
      <h2 id="copy-title">요약 · 인쇄</h2>
      <div class="button-row">
        <Button variant="outline" onClick={() => void copyText(summaryText).then(setReport)}>
          요약 복사
        </Button>
        <Button variant="outline" disabled={!onPrint} onClick={() => onPrint?.('tally')}>
          집계 인쇄 · PDF
        </Button>
        <Button
          variant="outline"
          disabled={!onPrint}
          title="BJ 지급 명세서 · 엔터 정산서를 한 곳에 한 쪽씩"
          onClick={() => onPrint?.('statements')}
        >
          명세서 모두 인쇄 ({statementCount}곳)
        </Button>
        <Button
          variant="ghost"
          disabled={!onPrint}
          title="회사 서명 · 직인, 워터마크"
          aria-label="인쇄 문서 설정"
          onClick={() => onPrint?.('settings')}
        >
          문서 설정
        </Button>
      </div>
      {report && <StatusLine tone={report.ok ? 'ok' : 'bad'}>{report.message}</StatusLine>}
    </section>
  );
}

export interface AccountFacts {
  signedIn: boolean;
  vaultReady: boolean;
  onSignIn?: () => void;
}

export function StorageCard({ account, place, error }: { account: AccountFacts; place: string; error: string }) {
  const text = error
    ? `${place}에 저장하지 못했어요. 창을 닫으면 바꾼 내용이 사라질 수 있어요. 원래 오류: ${error}`
    : account.signedIn && account.vaultReady
      ? `요율 · 계좌 · 엔터를 ${place}와 계정에 암호화해 저장해요. 다음 시즌에도 불러와요`
      : account.signedIn
        ? `요율 · 계좌 · 엔터를 내 계정으로 ${place}에 저장해요. 다음 시즌에도 불러와요`
        : '창을 닫거나 새로 고치면 이 화면이 비워져요. 로그인하면 크루 · BJ · 정산 기록이 내 계정에 남아 다음 시즌에도 이어서 해요';
  return (
    <section class="card overview-card" aria-labelledby="storage-title">
      <h2 id="storage-title">{account.signedIn ? '내 계정에 저장 중' : '저장하지 않아요'}</h2>
      <p class={error ? 'status-line status-bad' : 'muted small'}>{text}</p>
      {!account.signedIn && account.onSignIn && (
        <button type="button" class="link" onClick={account.onSignIn}>
          로그인
        </button>
      )}
    </section>
  );
}

export function ModeLinks({
  controller,
  onRestart,
  onEdit,
}: {
  controller: SettlementController;
  onRestart: () => void;
  onEdit: (id: string) => void;
}) {
  const enabled = controller.state.payoutState.value?.enabled === true;
  return (
    <nav class="mode-links" aria-label="정산 방식">
      <button
        type="button"
        class="link"
        onClick={() => {
          void controller.resetAnswers();
          onRestart();
        }}
      >
        질문으로 처음부터 다시
      </button>
      {enabled ? (
        <button type="button" class="link" onClick={() => void controller.setPayoutEnabled(false)}>
          지급 계산 끄기 (후원 집계만 받기)
        </button>
      ) : (
        <button type="button" class="link" onClick={() => onEdit('platform')}>
          지급 계산 켜기
        </button>
      )}
    </nav>
  );
}
