// The agencies (엔터) of the season: name (renaming rewrites the rules that
// named it), members, fee, business number, tax mode, account and note;
// deleting one that holds anything asks first in a confirmation strip.

import { useEffect, useRef, useState } from 'preact/hooks';
import { Button, Chip, ChipGroup, PercentInput, Plus, Trash2 } from '../ui';
import { AccountEditor } from './AccountEditor';
import './roster.css';
import type { AccountReader } from './accountForms';
import { membersOf, TAX_MODES, type Agency, type RosterActions, type RosterRule, type TaxMode } from './rosterTypes';

export interface AgencyEditorProps {
  agencies: readonly Agency[];
  rules: Record<string, RosterRule>;
  /** Broadcasters that can belong to an agency (not MC-only, not unassigned). */
  broadcasters: readonly string[];
  defaultFeePct: number | null;
  reader: AccountReader;
  actions: RosterActions;
  /** The status line of each agency from the settlement (e.g. "소속 2명 · …"), when there is one. */
  statusOf?: (agency: Agency, index: number) => string | null;
}

/** 을/를 by the final consonant of the last Hangul syllable; both forms after anything else. */
export function objectParticle(name: string): string {
  const last = name.trim().at(-1) ?? '';
  const code = last.charCodeAt(0);
  if (code < 0xac00 || code > 0xd7a3) return '을(를)';
  return (code - 0xac00) % 28 === 0 ? '를' : '을';
}

export function deleteQuestion(name: string, members: readonly string[]): string {
  const quoted = `「${name}」${objectParticle(name)}`;
  if (members.length === 0) return `${quoted} 지우면 적어 둔 엔터피 · 계좌 · 사업자번호도 사라져요`;
  const shown = members.slice(0, 3).join(' · ');
  const more = members.length > 3 ? ` 외 ${members.length - 3}명` : '';
  return `${quoted} 지우면 소속 BJ ${members.length}명(${shown}${more})이 개인 지급으로 돌아가요`;
}

function holdsAnything(agency: Agency, members: readonly string[]): boolean {
  return (
    members.length > 0 ||
    (agency.feePct !== null && agency.feePct !== undefined) ||
    (agency.account ?? '').trim() !== '' ||
    (agency.bizNo ?? '').trim() !== '' ||
    (agency.codePct !== null && agency.codePct !== undefined)
  );
}

function feeHelp(feePct: number | null, defaultFeePct: number | null): string {
  if (feePct === null) return defaultFeePct === null ? '비우면 엔터피 없음' : `비우면 기본 엔터피 ${defaultFeePct}%`;
  return feePct === 0 ? '0%면 엔터피 없음' : '소속 BJ 지급 기준 금액의 %';
}

function AgencyEntry(props: AgencyEditorProps & { agency: Agency; index: number; focusName: boolean }) {
  const { agency, index, rules, broadcasters, defaultFeePct, reader, actions, statusOf, focusName } = props;
  const [confirming, setConfirming] = useState(false);
  const nameField = useRef<HTMLInputElement>(null);
  const cancel = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    if (focusName) nameField.current?.focus();
  }, [focusName]);
  useEffect(() => {
    if (confirming) cancel.current?.focus();
  }, [confirming]);
  const members = membersOf(agency.name, rules, broadcasters);
  const label = agency.name.trim() || `엔터 ${index + 1}`;
  const status =
    agency.name.trim() === ''
      ? '이름을 적으면 소속 BJ를 고를 수 있어요'
      : (statusOf?.(agency, index) ?? '아래에서 소속 BJ를 골라 주세요');
  const remove = () => {
    if (holdsAnything(agency, members)) setConfirming(true);
    else actions.removeAgency(index);
  };
  return (
    <li class="agency card">
      <div class="agency-head">
        <input
          ref={nameField}
          class="input"
          placeholder="엔터 이름"
          aria-label={`${label} 이름`}
          value={agency.name}
          onInput={(event) => actions.renameAgency(index, event.currentTarget.value)}
        />
        <Button variant="ghost" icon={Trash2} aria-label={`${label} 엔터 지우기`} onClick={remove}>
          지우기
        </Button>
      </div>
      {confirming && (
        <div
          class="confirm-strip"
          role="alertdialog"
          aria-label={`${label} 지우기 확인`}
          onKeyDown={(event) => {
            if (event.key === 'Escape') {
              event.stopPropagation();
              setConfirming(false);
            }
          }}
        >
          <p>{deleteQuestion(agency.name.trim(), members)}</p>
          <div class="confirm-actions">
            <Button variant="danger" size="small" onClick={() => actions.removeAgency(index)}>
              엔터 지우기
            </Button>
            <button ref={cancel} type="button" class="btn btn-ghost btn-small" onClick={() => setConfirming(false)}>
              취소
            </button>
          </div>
        </div>
      )}
      <p class="secondary-text">{status}</p>
      {agency.name.trim() !== '' && broadcasters.length > 0 && (
        <div class="field">
          <span class="field-label">소속 BJ</span>
          <div class="chip-row" role="group" aria-label={`${label} 소속 BJ`}>
            {broadcasters.map((bj) => {
              const current = (rules[bj]?.agency ?? '').trim();
              const here = current === agency.name.trim();
              const other =
                !here && current !== '' && props.agencies.some((a) => a.name.trim() === current) ? current : null;
              return (
                <span
                  key={bj}
                  title={
                    other ? `${bj}: 지금 ${other} 소속이에요. 누르면 ${agency.name.trim()}(으)로 옮겨요` : undefined
                  }
                >
                  <Chip
                    selected={here}
                    label={here ? `${bj} ${label}에서 빼기` : `${bj} ${label}에 넣기`}
                    onSelect={() => actions.setRule(bj, { agency: here ? '' : agency.name.trim(), agencyFeePct: null })}
                  >
                    {bj}
                    {other ? ` · ${other}` : ''}
                  </Chip>
                </span>
              );
            })}
          </div>
        </div>
      )}
      <div class="roster-grid">
        <label class="field">
          <span class="field-label">엔터피</span>
          <PercentInput
            clearable
            aria-label={`${label} 엔터피`}
            placeholder={defaultFeePct === null ? '0' : `기본 ${defaultFeePct}`}
            value={agency.feePct}
            onChange={(feePct) => actions.setAgency(index, { feePct })}
          />
          <span class="field-hint">{feeHelp(agency.feePct, defaultFeePct)}</span>
        </label>
        <label class="field">
          <span class="field-label">사업자번호</span>
          <input
            class="input"
            placeholder="000-00-00000"
            aria-label={`${label} 사업자번호`}
            value={agency.bizNo ?? ''}
            onInput={(event) => actions.setAgency(index, { bizNo: event.currentTarget.value })}
          />
        </label>
      </div>
      <div class="field">
        <span class="field-label">세금 방식</span>
        <ChipGroup<TaxMode>
          label={`${label} 세금 방식`}
          options={TAX_MODES.map((mode) => ({ value: mode.value, text: mode.label }))}
          value={agency.taxMode}
          onChange={(taxMode) => actions.setAgency(index, { taxMode })}
        />
      </div>
      <AccountEditor
        owner={label}
        value={agency.account ?? ''}
        reader={reader}
        onChange={(account) => actions.setAgency(index, { account })}
      />
      <label class="field">
        <span class="field-label">비고</span>
        <input
          class="input"
          maxLength={200}
          placeholder="예: 월말에 한 번에 정산"
          aria-label={`${label} 비고`}
          value={agency.note ?? ''}
          onInput={(event) => actions.setAgency(index, { note: event.currentTarget.value })}
        />
      </label>
    </li>
  );
}

export function AgencyEditor(props: AgencyEditorProps) {
  const [added, setAdded] = useState<number | null>(null);
  return (
    <div class="agency-editor">
      <ul class="agency-list" aria-label="엔터 목록">
        {props.agencies.map((agency, index) => (
          <AgencyEntry key={index} {...props} agency={agency} index={index} focusName={added === index} />
        ))}
      </ul>
      <Button
        variant="outline"
        icon={Plus}
        onClick={() => {
          setAdded(props.agencies.length);
          props.actions.addAgency();
        }}
      >
        엔터 추가
      </Button>
    </div>
  );
}
