// "한눈에 보기": the results side of the settlement screen, in its fixed
// order. Every figure and sentence is the engine's (overview_controller).

import { useSignal, type Signal } from '@preact/signals';
import { useCallback, useEffect, useMemo } from 'preact/hooks';
import type { CheckFix } from '../../session/web/session_types';
import type { SettlementController } from '../controller/controller';
import { BjDetailSheet } from '../detail/BjDetailSheet';
import { ExportBar } from '../export/ExportBar';
import { printFromOverview } from '../export/print_entry';
import { countText } from '../flow/format';
import { TransferList } from '../transfers/TransferList';
import { Button, StatusLine } from '../ui/kit';
import { BroadcasterList } from './BroadcasterList';
import { ChecksCard } from './ChecksCard';
import { CrossCheckCard, type CrossCheckBridge } from './CrossCheckCard';
import { MoneyCard } from './MoneyCard';
import { createOverviewController, type OverviewOptions } from './overview_controller';
import {
  BaselineCard,
  ConfirmationCard,
  CopyCard,
  ModeLinks,
  PayDateCard,
  PerformerChips,
  RoundChips,
  StorageCard,
  WithholdingCard,
  type AccountFacts,
  type CalendarBridge,
  type PrintKind,
} from './SeasonCards';
import './overview.css';

export interface OverviewProps extends OverviewOptions {
  controller: SettlementController;
  /** Expands that question in the side list, scrolls it up and focuses it. */
  onEditQuestion: (id: string) => void;
  /** "질문으로 처음부터 다시": the flow at the platform question. */
  onRestart: () => void;
  /** The print pages and document settings; the export's own print entry when not given. */
  onPrint?: (kind: PrintKind) => void;
  account?: AccountFacts;
  /** Saves the pay-date calendar file; picks and saves the cross-check files. */
  bridge?: (CalendarBridge & CrossCheckBridge) | Promise<CalendarBridge & CrossCheckBridge>;
}

function scrollTo(id: string, focus?: string) {
  const element = document.getElementById(id);
  element?.scrollIntoView({ behavior: 'smooth', block: 'start' });
  (focus ? document.querySelector<HTMLElement>(focus) : element)?.focus({ preventScroll: true });
}

export function Overview(props: OverviewProps) {
  const { controller, onEditQuestion } = props;
  const overview = useMemo(
    () => createOverviewController(controller, props),
    [controller, props.canSeeProfit, props.deviceWord],
  );
  useEffect(() => () => overview.dispose(), [overview]);
  // Held in a signal read only by the sheet's mount: opening a broadcaster
  // re-renders the sheet, not the whole overview with its long lists.
  const detail = useSignal<string | null>(null);
  const setDetail = useCallback((name: string | null) => void (detail.value = name), [detail]);
  const s = controller.state;
  const answer = overview.state.answer.value;
  const place = props.deviceWord ?? '이 브라우저';
  const account = props.account ?? { signedIn: false, vaultReady: false };

  function fix(f: CheckFix) {
    switch (f.kind) {
      case 'clearCarryOver':
        return void controller.clearCarryOver();
      case 'keepCarryOver':
        return controller.keepCarryOver();
      case 'scrollConfirm':
        return scrollTo('overview-confirm', '#confirm-title');
      case 'editQuestion':
        return onEditQuestion(f.target);
      case 'finalizeSeason':
        return void overview.finalizeSeason();
      case 'excludeAgain':
        return void controller.setExcludedPerformers([
          ...s.excludedPerformers.peek(),
          ...f.names.filter((n) => !s.excludedPerformers.peek().includes(n)),
        ]);
      case 'openDetail':
        return setDetail(f.target);
      case 'focusPerformer':
        return scrollTo('overview-performers', `[data-performer="${CSS.escape(f.target)}"]`);
    }
  }

  if (s.computeError.value && !s.payout.value)
    return (
      <section class="card overview-card" aria-labelledby="overview-error">
        <h2 id="overview-error">파일을 계산하지 못했어요</h2>
        <p role="alert">열 인식을 바꾸거나 다른 파일을 올려 주세요. 원래 오류: {s.computeError.value}</p>
        <Button onClick={() => onEditQuestion('file')}>파일 다시 보기</Button>
      </section>
    );
  if (s.problem.value)
    return (
      <section class="card overview-card" aria-labelledby="overview-problem">
        <h2 id="overview-problem">이 파일로는 정산할 수 없어요</h2>
        <p>{s.problem.value}</p>
        <Button onClick={() => onEditQuestion('file')}>파일 다시 보기</Button>
      </section>
    );

  const enabled = s.payoutState.value?.enabled === true;
  const tail = (
    <>
      <StorageCard account={account} place={place} error={s.storageError.value} />
      <ModeLinks controller={controller} onRestart={props.onRestart} onEdit={onEditQuestion} />
      <ExportBar
        controller={controller}
        hideProfit={props.canSeeProfit === false}
        checkCount={enabled ? (answer?.checks.length ?? 0) : 0}
        onChecks={() => scrollTo('overview-checks', '#overview-checks-title')}
        rateUnset={enabled && answer?.money?.form === 'rates'}
      />
    </>
  );
  const banners = (answer?.banners ?? []).map((banner) => (
    <p key={banner} class="card overview-banner">
      {banner}
    </p>
  ));
  if (!enabled)
    return (
      <div class="overview">
        {banners}
        <GroupPreview controller={controller} />
        {tail}
      </div>
    );
  if (!answer) return <StatusLine tone="busy">계산하는 중이에요</StatusLine>;

  return (
    <div class="overview">
      {overview.state.message.value && <StatusLine tone="bad">{overview.state.message.value}</StatusLine>}
      <ChecksCard items={answer.checks} onFix={fix} />
      {answer.money && (
        <MoneyCard
          card={answer.money}
          view={answer.view}
          unitViewLabel={answer.unitViewLabel}
          onView={overview.setView}
          onEditRate={() => onEditQuestion('rate')}
        />
      )}
      {answer.baseline && <BaselineCard card={answer.baseline} overview={overview} />}
      {banners}
      {answer.rounds && <RoundChips chips={answer.rounds} controller={controller} />}
      {answer.performers && <PerformerChips chips={answer.performers} controller={controller} />}
      {answer.broadcasters && (
        <BroadcasterList controller={controller} overview={overview} list={answer.broadcasters} onOpen={setDetail} />
      )}
      <div id="overview-transfers" tabIndex={-1}>
        <TransferList controller={controller} onOpenBroadcaster={setDetail} />
      </div>
      {props.bridge && <CrossCheckCard controller={controller} bridge={props.bridge} />}
      {answer.withholding && <WithholdingCard card={answer.withholding} />}
      <PayDateCard card={answer.payDate} controller={controller} bridge={props.bridge} />
      {answer.confirmation && (
        <ConfirmationCard
          card={answer.confirmation}
          overview={overview}
          onTransfers={() => scrollTo('overview-transfers')}
        />
      )}
      <CopyCard
        summaryText={answer.summaryText}
        statementCount={answer.statementCount}
        onPrint={
          props.onPrint ?? ((kind) => printFromOverview(controller, kind, { hideProfit: props.canSeeProfit === false }))
        }
      />
      {tail}
      <DetailMount controller={controller} detail={detail} signedIn={account.signedIn} />
    </div>
  );
}

/** Without the payout: the groups as the workbooks will list them. */
function GroupPreview({ controller }: { controller: SettlementController }) {
  const computed = controller.state.computed.value;
  if (!computed) return null;
  const unit = controller.state.displayUnitKrw.value > 1 ? '개' : '원';
  const groups = computed.result.groups;
  const totals = computed.result.totals;
  return (
    <section class="card overview-card" aria-labelledby="preview-title">
      <h2 id="preview-title">
        미리보기 · 그룹별 <small>(엑셀 받기 전 확인)</small>
      </h2>
      {groups.length === 0 ? (
        <p class="muted">집계된 그룹이 없어요. 위 열 인식에서 금액 · 그룹 열을 골라 주세요.</p>
      ) : (
        <div class="bj-table-box">
          <table class="bj-table">
            <thead>
              <tr>
                <th scope="col">그룹</th>
                <th scope="col" class="num">
                  건수
                </th>
                <th scope="col" class="num">
                  대상자
                </th>
                <th scope="col" class="num">
                  총 금액
                </th>
              </tr>
            </thead>
            <tbody>
              {groups.map((g) => (
                <tr key={g.name}>
                  <th scope="row">
                    {g.name}
                    {g.isRepresentative && <span class="badge muted">대표</span>}
                    {g.isUnassigned && <span class="badge muted">주인 없음</span>}
                  </th>
                  <td class="num">{countText(g.count)}</td>
                  <td class="num">{countText(g.uniqueSubjects)}</td>
                  <td class="num">
                    {countText(g.totalAmount)}
                    {unit}
                  </td>
                </tr>
              ))}
            </tbody>
            <tfoot>
              <tr>
                <th scope="row">합계</th>
                <td class="num">{countText(totals.count)}</td>
                <td class="num">{countText(totals.uniqueSubjects)}</td>
                <td class="num">
                  {countText(totals.totalAmount)}
                  {unit}
                </td>
              </tr>
            </tfoot>
          </table>
        </div>
      )}
    </section>
  );
}

/**
 * Opened from the broadcaster list or table, the focus comes back to the name
 * of the broadcaster shown last (the sheet's previous and next buttons move).
 */
function focusBroadcasterName(name: string) {
  requestAnimationFrame(() => {
    const section = document.querySelector('.broadcasters');
    if (!section?.contains(document.activeElement)) return;
    for (const button of section.querySelectorAll<HTMLElement>('button.bj-name, button.bj-list-button')) {
      const label = button.classList.contains('bj-name')
        ? button.textContent
        : button.querySelector('.bj-list-name')?.firstChild?.textContent;
      if (label === name) {
        button.focus();
        button.scrollIntoView({ block: 'nearest' });
        return;
      }
    }
  });
}

function DetailMount({
  controller,
  detail,
  signedIn,
}: {
  controller: SettlementController;
  detail: Signal<string | null>;
  signedIn: boolean;
}) {
  return (
    <BjDetailSheet
      controller={controller}
      name={detail.value}
      signedIn={signedIn}
      onClose={(last) => {
        detail.value = null;
        if (last) focusBroadcasterName(last);
      }}
    />
  );
}
