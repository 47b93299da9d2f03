// `agency`: the agencies with their members, fees and payee details, and
// who is paid where.

import { useEffect, useRef, useState } from 'preact/hooks';
import type { SettlementController } from '../controller/controller';
import { pctText, wonText } from '../flow/format';
import { eulReul, euroRo } from '../flow/particle';
import { TAX_MODES, type Agency, type TaxMode } from '../types';
import { Button, ChipGroup, PercentInput, TextField } from '../ui/kit';
import type { EditorProps } from './editor_props';

function members(controller: SettlementController): string[] {
  return (controller.state.payout.value?.rows ?? []).filter((r) => !r.isMcOnly && !r.isUnassigned).map((r) => r.name);
}

const BLANK_AGENCY: Agency = { name: '', feePct: null, taxMode: 'vat10', account: '', bizNo: '' };

function listWithMore(names: string[]): string {
  return names.slice(0, 3).join(' · ') + (names.length > 3 ? ` 외 ${names.length - 3}명` : '');
}

export function AgencyEditor({ controller }: EditorProps) {
  const s = controller.state;
  const state = s.payoutState.value!;
  const cfg = state.config;
  const bjs = members(controller);
  const named = cfg.agencies.filter((a) => a.name.trim());
  const belongsTo = (bj: string) => {
    const agency = (state.rules[bj]?.agency ?? '').trim();
    return agency && named.some((a) => a.name.trim() === agency) ? agency : '';
  };
  // A just-added agency has no name yet, and the stored settings keep only
  // named ones: it lives here until its name is typed, then takes its place
  // (same position and key, so its field keeps the focus).
  const [draftAt, setDraftAt] = useState<number | null>(null);
  useEffect(() => {
    if (draftAt !== null && cfg.agencies.length !== draftAt) setDraftAt(null);
  }, [cfg.agencies.length]);
  const draft = draftAt !== null && cfg.agencies.length === draftAt;
  return (
    <div class="editor">
      {cfg.agencies.map((agency, index) => (
        <AgencyCard
          key={index}
          controller={controller}
          agency={agency}
          index={index}
          bjs={bjs}
          belongsTo={belongsTo}
          focusName={false}
        />
      ))}
      {draft && (
        <AgencyCard
          key={draftAt}
          controller={controller}
          agency={BLANK_AGENCY}
          index={draftAt}
          bjs={bjs}
          belongsTo={belongsTo}
          focusName
          onDraftName={(name) =>
            void controller.setSeasonConfig({ agencies: [...cfg.agencies, { ...BLANK_AGENCY, name }] })
          }
          onDraftRemove={() => setDraftAt(null)}
        />
      )}
      <Button variant="outline" disabled={draft} onClick={() => setDraftAt(cfg.agencies.length)}>
        엔터 추가
      </Button>
      {named.length > 0 && bjs.length > 0 && (
        <div class="payees">
          <h3>받는 곳 한눈에</h3>
          <ul>
            {[...named.map((a) => a.name.trim()), ''].map((name) => {
              const list = bjs.filter((bj) => belongsTo(bj) === name);
              return (
                <li key={name || '개인 지급'}>
                  <span class="bj-name">{name || '개인 지급'}</span>
                  <span class="bj-amount">{list.length > 0 ? `${list.length}명 · ${list.join(', ')}` : '없음'}</span>
                </li>
              );
            })}
          </ul>
        </div>
      )}
    </div>
  );
}

interface AgencyCardProps {
  controller: SettlementController;
  agency: Agency;
  index: number;
  bjs: string[];
  belongsTo: (bj: string) => string;
  focusName: boolean;
  /** Set for the agency just added and not yet named. */
  onDraftName?: (name: string) => void;
  onDraftRemove?: () => void;
}

function AgencyCard({
  controller,
  agency,
  index,
  bjs,
  belongsTo,
  focusName,
  onDraftName,
  onDraftRemove,
}: AgencyCardProps) {
  const s = controller.state;
  const cfg = s.payoutState.value!.config;
  const name = agency.name.trim();
  const [confirming, setConfirming] = useState(false);
  const recipient = s.payout.value?.recipients.find((r) => r.kind === 'agency' && r.name === name);
  const agencyMembers = bjs.filter((bj) => name && belongsTo(bj) === name);
  const update = (patch: Partial<Agency>) =>
    void controller.setSeasonConfig({ agencies: cfg.agencies.map((a, i) => (i === index ? { ...a, ...patch } : a)) });
  const shownName = name || `엔터 ${index + 1}`;

  let status: string;
  if (!name) status = '이름을 적으면 소속 BJ를 고를 수 있어요';
  else if (!recipient) status = '아래에서 소속 BJ를 골라 주세요';
  else {
    const rate = recipient.agencyFeeParts.length > 1 ? 'BJ마다' : pctText(recipient.agencyFeePct);
    const fee = recipient.agencyFeeKrw > 0 ? `엔터피 ${rate} ${wonText(recipient.agencyFeeKrw)}` : '엔터피 없음';
    status = `소속 ${recipient.members.length}명 · ${fee} · 엔터로 이체 ${wonText(recipient.transferKrw)}`;
  }

  const needsConfirm =
    agencyMembers.length > 0 || agency.feePct != null || agency.account || agency.bizNo || agency.codePct != null;
  function remove() {
    const rules: Record<string, Record<string, unknown>> = {};
    for (const [bj, rule] of Object.entries(s.payoutState.value!.rules))
      if (name && rule.agency.trim() === name) rules[bj] = { agency: '', agencyFeePct: null };
    setConfirming(false);
    void controller.setSeasonConfig({ agencies: cfg.agencies.filter((_, i) => i !== index) });
    for (const [bj, patch] of Object.entries(rules)) void controller.setRule(bj, patch);
  }

  const defaultFee = cfg.defaultAgencyFeePct;
  const feeHelp =
    agency.feePct == null
      ? defaultFee == null
        ? '비우면 엔터피 없음'
        : `비우면 기본 엔터피 ${pctText(defaultFee)}`
      : agency.feePct !== 0
        ? '소속 BJ 지급 기준 금액의 %'
        : '0%면 엔터피 없음';

  return (
    <section class="agency card-inset" aria-label={shownName}>
      <div class="rule-head">
        <TextField
          aria-label={`${shownName} 이름`}
          value={agency.name}
          placeholder="엔터 이름"
          autoFocus={focusName}
          onChange={(text) => {
            if (onDraftName) {
              if (text.trim()) onDraftName(text);
            } else void controller.renameAgency(index, text);
          }}
        />
        <Button
          variant="ghost"
          aria-label={`${shownName} 엔터 지우기`}
          onClick={() => (onDraftRemove ? onDraftRemove() : needsConfirm ? setConfirming(true) : remove())}
        >
          지우기
        </Button>
      </div>
      {confirming && (
        <ConfirmStrip
          name={name || shownName}
          members={agencyMembers}
          onConfirm={remove}
          onCancel={() => setConfirming(false)}
        />
      )}
      <p class="field-hint">{status}</p>
      {!onDraftName && (
        <>
          {name && bjs.length > 0 && (
            <div class="field">
              <span class="field-label">소속 BJ</span>
              <div class="chip-row" role="group" aria-label={`${name} 소속 BJ`}>
                {bjs.map((bj) => {
                  const current = belongsTo(bj);
                  const pressed = current === name;
                  const other = current && current !== name ? current : '';
                  return (
                    <button
                      key={bj}
                      type="button"
                      class="chip"
                      aria-pressed={pressed}
                      aria-label={`${bj} ${name} 소속${other ? ` (지금 ${other})` : ''}`}
                      title={other ? `${bj}: 지금 ${other} 소속이에요. 누르면 ${euroRo(name)} 옮겨요` : undefined}
                      onClick={() => void controller.setRule(bj, { agency: pressed ? '' : name, agencyFeePct: null })}
                    >
                      {bj}
                      {other ? ` · ${other}` : ''}
                    </button>
                  );
                })}
              </div>
            </div>
          )}
          <label class="field">
            <span class="field-label">엔터피</span>
            <PercentInput
              aria-label={`${shownName} 엔터피`}
              value={agency.feePct}
              clearable
              placeholder={defaultFee == null ? '0' : `기본 ${pctText(defaultFee)}`}
              onChange={(pct) => update({ feePct: pct })}
            />
            <span class="field-hint">{feeHelp}</span>
          </label>
          <div class="field-pair">
            <label class="field">
              <span class="field-label">사업자번호</span>
              <TextField value={agency.bizNo} placeholder="000-00-00000" onChange={(bizNo) => update({ bizNo })} />
            </label>
            <label class="field">
              <span class="field-label">계좌</span>
              <TextField
                value={agency.account}
                placeholder="은행 · 계좌번호 · 예금주"
                onChange={(account) => update({ account })}
              />
            </label>
          </div>
          <span class="field-label">세금 방식</span>
          <ChipGroup<TaxMode>
            label={`${shownName} 세금 방식`}
            options={TAX_MODES.map((t) => ({ value: t.mode, text: t.label }))}
            value={agency.taxMode}
            onChange={(taxMode) => update({ taxMode })}
          />
          <label class="field">
            <span class="field-label">비고</span>
            <TextField
              value={agency.note ?? ''}
              maxLength={200}
              placeholder="예: 월말에 한 번에 정산"
              onChange={(note) => update({ note })}
            />
          </label>
        </>
      )}
    </section>
  );
}

function ConfirmStrip(props: { name: string; members: string[]; onConfirm: () => void; onCancel: () => void }) {
  const { name, members: list } = props;
  const strip = useRef<HTMLDivElement>(null);
  useEffect(() => strip.current?.querySelector<HTMLButtonElement>('[data-cancel]')?.focus(), []);
  const sentence =
    list.length === 0
      ? `「${name}」${eulReul(name).slice(name.length)} 지우면 적어 둔 엔터피 · 계좌 · 사업자번호도 사라져요`
      : `「${name}」${eulReul(name).slice(name.length)} 지우면 소속 BJ ${list.length}명(${listWithMore(list)})이 개인 지급으로 돌아가요`;
  return (
    <div
      ref={strip}
      class="confirm-strip"
      role="alertdialog"
      aria-label={sentence}
      onKeyDown={(e) => {
        if (e.key === 'Escape') {
          e.preventDefault();
          props.onCancel();
        }
      }}
    >
      <p>{sentence}</p>
      <Button variant="danger" onClick={props.onConfirm}>
        엔터 지우기
      </Button>
      <Button variant="secondary" data-cancel onClick={props.onCancel}>
        취소
      </Button>
    </div>
  );
}
