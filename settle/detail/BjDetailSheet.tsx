// One broadcaster's calculation, with its editors, in a sheet.

import type { ComponentChildren } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import type { BjDetail, DetailLine } from '../../session/web/session_types';
import { wonText } from '../../workspace/ui';
import type { SettlementController } from '../controller/controller';
import { AccountEditor } from '../../workspace/roster/AccountEditor';
import { accountReaderOf } from '../editors/account_reader';
import { LineEditor } from '../editors/LineEditor';
import { transferControllerOf } from '../transfers/transfer_controller';
import { TAX_MODES, type BjRule, type TaxMode } from '../types';
import { printBroadcasterStatement } from '../export/print_entry';
import { Button, PercentInput, Sheet, StatusLine, TextField } from '../ui/kit';
import { useCountUp } from '../ui/count_up';
import { detailControllerOf } from './detail_controller';
import './detail.css';

export interface BjDetailSheetProps {
  controller: SettlementController;
  /** The settlement row's name; null keeps the sheet closed. */
  name: string | null;
  /** Called with the broadcaster shown last (the previous and next buttons move). */
  onClose(lastShown?: string): void;
  /** Whether what is typed here is kept in the account (the storage hint). */
  signedIn?: boolean;
}

const EMPTY_RULE: BjRule = {
  basis: 'amount',
  ratePct: null,
  supports: [],
  deductions: [],
  taxMode: null,
  account: '',
  agency: '',
  bizNo: '',
};

function Lines({ lines, label }: { lines: DetailLine[]; label: string }) {
  return (
    <ul class="detail-lines" aria-label={label}>
      {lines.map((line, i) => (
        <li key={i} class={`detail-line tone-${line.tone}${line.negative ? ' negative' : ''}`}>
          <span>{line.label}</span>
          <span class="detail-value">{line.value}</span>
        </li>
      ))}
    </ul>
  );
}

function Amount({ detail }: { detail: BjDetail }) {
  const counting = useCountUp(detail.netPay);
  return (
    <strong class={detail.netPay < 0 ? 'detail-amount negative' : 'detail-amount'} aria-live="polite">
      {counting === null ? detail.netPayText : wonText(counting)}
    </strong>
  );
}

function Field({
  label,
  id,
  help,
  children,
}: {
  label: string;
  id: string;
  help?: string | null;
  children: ComponentChildren;
}) {
  return (
    <div class="field detail-field">
      <label class="field-label" for={id}>
        {label}
      </label>
      {children}
      {help && (
        <p class="field-hint" id={`${id}-help`}>
          {help}
        </p>
      )}
    </div>
  );
}

function Body({
  controller,
  detail,
  signedIn,
}: {
  controller: SettlementController;
  detail: BjDetail;
  signedIn: boolean;
}) {
  const details = detailControllerOf(controller);
  const transfers = transferControllerOf(controller);
  const state = controller.state.payoutState.value;
  const rule: BjRule = { ...EMPTY_RULE, ...(state?.rules[detail.name] ?? {}) };
  const row = controller.state.payout.value?.rows.find((r) => r.name === detail.name);
  const agencies = (state?.config.agencies ?? []).map((a) => a.name).filter((n) => n.trim());
  const set = (patch: Record<string, unknown>) => void details.setRule(patch);
  const bjStatus = transfers.state.pageStatus.value[`bj:${detail.name}`];
  const bjSaving = transfers.state.saving.value[`bj:${detail.name}`] === true;
  const none = rule.basis === 'none';

  return (
    <div class="detail">
      <section class="detail-top" aria-label="실제 이체할 금액">
        <span class="detail-top-label">실제 이체할 금액</span>
        <Amount detail={detail} />
        <p class="detail-reason">{detail.reason}</p>
      </section>

      <section class="detail-fields" aria-label="지급 조건">
        {!detail.mcOnly && (
          <div class="field detail-field">
            <span class="field-label" id="detail-basis-label">
              계산 기준
            </span>
            <div class="chip-row" role="group" aria-labelledby="detail-basis-label">
              <button type="button" class="chip" aria-pressed={!none} onClick={() => set({ basis: 'amount' })}>
                {detail.unitWord}
              </button>
              <button type="button" class="chip" aria-pressed={none} onClick={() => set({ basis: 'none' })}>
                고정
              </button>
            </div>
          </div>
        )}
        {!detail.mcOnly && (
          <Field label="지급률" id="detail-rate" help={none ? null : detail.rateHelp}>
            <PercentInput
              id="detail-rate"
              clearable
              disabled={none}
              value={rule.ratePct}
              placeholder={detail.ratePlaceholder}
              aria-describedby="detail-rate-help"
              onChange={(pct) => set({ ratePct: pct })}
            />
          </Field>
        )}
        <Field label="소속 엔터" id="detail-agency">
          <select
            id="detail-agency"
            class="input"
            value={rule.agency}
            onChange={(e) => set({ agency: e.currentTarget.value, agencyFeePct: null })}
          >
            <option value="">개인 (엔터 없음)</option>
            {agencies.map((a) => (
              <option key={a} value={a}>
                {a}
              </option>
            ))}
          </select>
        </Field>
        {detail.viaAgency && (
          <Field label="엔터피 (이 BJ 몫)" id="detail-agency-fee" help={detail.agencyFeeHelp}>
            <PercentInput
              id="detail-agency-fee"
              clearable
              value={rule.agencyFeePct ?? null}
              placeholder={detail.agencyFeePlaceholder}
              aria-describedby="detail-agency-fee-help"
              onChange={(pct) => set({ agencyFeePct: pct })}
            />
          </Field>
        )}
        <Field label="세금 방식" id="detail-tax" help={detail.taxHelp}>
          <select
            id="detail-tax"
            class="input"
            disabled={detail.viaAgency}
            value={row?.taxMode ?? rule.taxMode ?? 'none'}
            aria-describedby="detail-tax-help"
            onChange={(e) => set({ taxMode: e.currentTarget.value as TaxMode })}
          >
            {TAX_MODES.map((m) => (
              <option key={m.mode} value={m.mode}>
                {m.label}
              </option>
            ))}
          </select>
          {!detail.viaAgency && detail.ownTaxMode && (
            <Button size="small" variant="ghost" onClick={() => set({ taxMode: null })}>
              시즌 기본 세금 방식으로
            </Button>
          )}
        </Field>
      </section>

      <section class="detail-section" aria-labelledby="detail-calc">
        <h3 id="detail-calc">이렇게 계산했어요</h3>
        <Lines lines={detail.calculation} label="계산 과정" />
        {detail.calculationNote && <p class="muted detail-note">{detail.calculationNote}</p>}
      </section>

      <section class="detail-section" aria-labelledby="detail-company">
        <h3 id="detail-company">회사에 남는 돈</h3>
        <Lines lines={detail.company} label="회사 몫 계산" />
      </section>

      {detail.rounds && (
        <section class="detail-section" aria-labelledby="detail-rounds">
          <h3 id="detail-rounds">회차별 정산</h3>
          <div class="table-scroll">
            <table class="detail-rounds">
              <thead>
                <tr>
                  {detail.rounds.headers.map((h) => (
                    <th key={h} scope="col">
                      {h}
                    </th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {detail.rounds.rows.map((cells, i) => (
                  <tr key={i}>{cells.map((c, j) => (j === 0 ? <th key={j}>{c}</th> : <td key={j}>{c}</td>))}</tr>
                ))}
              </tbody>
            </table>
          </div>
          {detail.rounds.notes.map((n) => (
            <p key={n} class="muted detail-note">
              {n}
            </p>
          ))}
        </section>
      )}

      <section class="detail-section">
        <LineEditor
          title="지원금"
          lines={rule.supports}
          addLabel="지원금 추가"
          placeholder="예: 메이크업, 일급"
          onChange={(supports) => set({ supports })}
        />
        <LineEditor
          title="공제"
          lines={rule.deductions}
          addLabel="공제 추가"
          placeholder="예: 선지급, 벌금"
          onChange={(deductions) => set({ deductions })}
        />
      </section>

      {detail.skippedAlias && (
        <section class="detail-section">
          <p>{detail.skippedAlias}</p>
          <Button size="small" variant="outline" onClick={() => void details.splitSamePerson(detail.skippedAliasName!)}>
            같은 사람 풀기
          </Button>
        </section>
      )}

      {detail.samePersonAllowed && (
        <section class="detail-section">
          <Field
            label="같은 사람 (다른 이름으로 출연)"
            id="detail-same"
            help={`고른 이름의 후원을 ${detail.name}에게 합쳐요. 지급률 · 세금 · 계좌는 ${detail.name} 기준이고, 다음 시즌 파일에도 그대로 합쳐요`}
          >
            <select
              id="detail-same"
              class="input"
              value=""
              disabled={detail.samePersonChoices.length === 0}
              aria-describedby="detail-same-help"
              onChange={(e) => {
                const other = e.currentTarget.value;
                if (other) void details.mergeSamePerson(other, detail.name);
              }}
            >
              <option value="">
                {detail.samePersonChoices.length === 0 ? '고를 다른 BJ가 없어요' : '다른 이름 고르기'}
              </option>
              {detail.samePersonChoices.map((n) => (
                <option key={n} value={n}>
                  {n}
                </option>
              ))}
            </select>
          </Field>
          {detail.mergedNames.length > 0 && (
            <ul class="detail-merged">
              {detail.mergedNames.map((m) => (
                <li key={m.name}>
                  <span class="detail-merged-name">{m.name}</span>
                  <span class="muted">{m.status}</span>
                  <Button
                    size="small"
                    variant="ghost"
                    aria-label={`${m.name} 풀기`}
                    onClick={() => void details.splitSamePerson(m.name)}
                  >
                    풀기
                  </Button>
                </li>
              ))}
            </ul>
          )}
          {detail.mergedTotal && <p class="muted">{detail.mergedTotal}</p>}
        </section>
      )}

      <section class="detail-section" aria-label="계좌">
        {detail.agencyAccount ? (
          <p>{detail.agencyAccount}</p>
        ) : (
          <>
            <AccountEditor
              key={detail.name}
              owner={detail.name}
              value={rule.account}
              reader={accountReaderOf(controller)}
              onChange={(account) => set({ account })}
            />
            <Field label="사업자번호 (사업자일 때)" id="detail-bizno">
              <TextField
                id="detail-bizno"
                value={rule.bizNo}
                placeholder="000-00-00000"
                onChange={(bizNo) => set({ bizNo })}
              />
            </Field>
          </>
        )}
        <Field label="비고" id="detail-note" help="지급 명세 · 최종 집계 · 이체 목록 엑셀에 그대로 적혀요">
          <TextField
            id="detail-note"
            value={rule.note ?? ''}
            maxLength={200}
            placeholder="예: 9월분 보류 요청, 현금으로 지급"
            aria-describedby="detail-note-help"
            onChange={(note) => set({ note })}
          />
        </Field>
        {detail.autoNotes && <p class="muted">{detail.autoNotes}</p>}
        <p class="muted small">
          {signedIn
            ? '입력한 요율과 계좌는 내 계정으로 저장되고 다음 시즌에도 그대로 불러와요'
            : '로그인 전이라 저장하지 않아요. 창을 닫으면 입력한 내용이 사라져요'}
        </p>
      </section>

      <section class="detail-section detail-buttons">
        {detail.ownRateOrTax && (
          <Button variant="outline" onClick={() => set({ ratePct: null, taxMode: null })}>
            지급률 · 세금을 시즌 기본으로
          </Button>
        )}
        {detail.bjPage && (
          <Button variant="outline" disabled={bjSaving} onClick={() => void transfers.saveBjPage(detail.name)}>
            BJ에게 보낼 정산서 저장 (엔터피 · 회사 몫 없이)
          </Button>
        )}
        <Button variant="outline" onClick={() => void printBroadcasterStatement(controller, detail.name)}>
          이 지급 명세 인쇄 · PDF
        </Button>
        {bjStatus && <StatusLine tone={bjStatus.tone}>{bjStatus.text}</StatusLine>}
      </section>
    </div>
  );
}

export function BjDetailSheet({ controller, name, onClose, signedIn = false }: BjDetailSheetProps) {
  const details = detailControllerOf(controller);
  const [current, setCurrent] = useState<string | null>(name);
  useEffect(() => setCurrent(name), [name]);
  useEffect(() => {
    if (current) void details.open(current);
    else details.close();
  }, [current]);
  if (!current) return null;
  const detail = details.state.detail.value;
  const error = details.state.error.value;
  const close = () => {
    // Closed in this render, so that the focus is back before the caller moves it.
    setCurrent(null);
    details.close();
    onClose(current);
  };
  const shown = detail && detail.name === current ? detail : null;
  return (
    <Sheet title={current} onClose={close}>
      <div class="detail-head">
        <Button size="small" variant="ghost" onClick={close}>
          BJ 목록으로
        </Button>
        {shown?.season && <span class="muted">{shown.season}</span>}
      </div>
      {error && <StatusLine tone="bad">{error}</StatusLine>}
      {shown ? (
        <Body controller={controller} detail={shown} signedIn={signedIn} />
      ) : (
        <StatusLine tone="busy">계산을 불러오는 중이에요</StatusLine>
      )}
      {shown && (
        <div class="detail-foot">
          <Button size="small" variant="outline" disabled={!shown.previous} onClick={() => setCurrent(shown.previous)}>
            이전 BJ
          </Button>
          <span class="detail-position">
            {shown.position} / {shown.count}
          </span>
          {shown.next ? (
            <Button size="small" variant="primary" onClick={() => setCurrent(shown.next)}>
              다음 BJ
            </Button>
          ) : (
            <Button size="small" variant="primary" onClick={close}>
              완료
            </Button>
          )}
        </div>
      )}
    </Sheet>
  );
}
