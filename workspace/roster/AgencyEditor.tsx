// The agencies (엔터) of the season: name (renaming rewrites the rules that
// named it), members, fee, business number, tax mode, account and note;
// deleting one that holds anything asks first in a confirmation strip.
// The settlement screen's `agency` question shows it over the controller;
// what an edit does to the records is the engine's.

import { useEffect, useRef, useState } from 'preact/hooks';
import { Button, Chip, ChipGroup, PercentInput, Plus, TextField, Trash2 } from '../ui';
import { namesWithMore } from '../ui/listText';
import { eulReul, euroRo, particleOf } from '../ui/particle';
import { AccountEditor } from './AccountEditor';
import './roster.css';
import type { AccountReader } from './accountForms';
import { membersOf, newAgency, TAX_MODES, type Agency, type RosterRule, type TaxMode } from './rosterTypes';

/** What the agency editor asks its screen to do. */
export interface AgencyActions {
  setRule(name: string, patch: Partial<RosterRule>): void;
  renameAgency(index: number, name: string): void;
  setAgency(index: number, patch: Partial<Agency>): void;
  /**
   * Puts a just-named agency at `index`, the end of the list as shown ("엔터
   * 추가" keeps it here until its name is typed; each key typed before the
   * list comes back asks again, with the same index).
   */
  addAgency(index: number, agency: Agency): void;
  /** Removes the agency and sends its members back to individual pay. */
  removeAgency(index: number): void;
}

export interface AgencyEditorProps {
  agencies: readonly Agency[];
  rules: Readonly<Record<string, RosterRule>>;
  /** Broadcasters that can belong to an agency (not MC-only, not unassigned). */
  broadcasters: readonly string[];
  /** The season's default agency fee as shown ("10%"), or null when none is set. */
  defaultFee: string | null;
  reader: AccountReader;
  actions: AgencyActions;
  /** The status line of a named agency from the settlement ("소속 2명 · …"); null before it has members. */
  statusOf?: (agency: Agency, index: number) => string | null;
}

export function deleteQuestion(name: string, members: readonly string[]): string {
  const quoted = `「${name}」${particleOf(eulReul, name)}`;
  if (members.length === 0) return `${quoted} 지우면 적어 둔 엔터피 · 계좌 · 사업자번호도 사라져요`;
  return `${quoted} 지우면 소속 BJ ${members.length}명(${namesWithMore(members, 3, '명')})이 개인 지급으로 돌아가요`;
}

function holdsAnything(agency: Agency, members: readonly string[]): boolean {
  return (
    members.length > 0 ||
    agency.feePct != null ||
    (agency.account ?? '').trim() !== '' ||
    (agency.bizNo ?? '').trim() !== '' ||
    agency.codePct != null
  );
}

function feeHelp(feePct: number | null, defaultFee: string | null): string {
  if (feePct === null) return defaultFee === null ? '비우면 엔터피 없음' : `비우면 기본 엔터피 ${defaultFee}`;
  return feePct === 0 ? '0%면 엔터피 없음' : '소속 BJ 지급 기준 금액의 %';
}

function ConfirmStrip(props: { question: string; label: string; onConfirm: () => void; onCancel: () => void }) {
  const cancel = useRef<HTMLButtonElement>(null);
  useEffect(() => cancel.current?.focus(), []);
  return (
    <div
      class="confirm-strip"
      role="alertdialog"
      aria-label={`${props.label} 지우기 확인`}
      onKeyDown={(event) => {
        if (event.key === 'Escape') {
          event.preventDefault();
          event.stopPropagation();
          props.onCancel();
        }
      }}
    >
      <p>{props.question}</p>
      <div class="confirm-actions">
        <Button variant="danger" size="small" onClick={props.onConfirm}>
          엔터 지우기
        </Button>
        <button ref={cancel} type="button" class="btn btn-ghost btn-small" onClick={props.onCancel}>
          취소
        </button>
      </div>
    </div>
  );
}

interface EntryProps extends AgencyEditorProps {
  agency: Agency;
  index: number;
  /** Set for the agency just added and not yet named: it is not stored until its name is typed. */
  draft?: { onName: (name: string) => void; onRemove: () => void };
}

function AgencyEntry(props: EntryProps) {
  const { agency, index, rules, broadcasters, defaultFee, reader, actions, statusOf, draft } = props;
  const [confirming, setConfirming] = useState(false);
  const name = agency.name.trim();
  const members = membersOf(agency.name, rules, broadcasters);
  const label = name || `엔터 ${index + 1}`;
  const status =
    name === ''
      ? '이름을 적으면 소속 BJ를 고를 수 있어요'
      : (statusOf?.(agency, index) ?? '아래에서 소속 BJ를 골라 주세요');
  const registered = (other: string) => props.agencies.some((a) => a.name.trim() === other);
  const remove = () => {
    if (draft) draft.onRemove();
    else if (holdsAnything(agency, members)) setConfirming(true);
    else actions.removeAgency(index);
  };
  return (
    <li class="agency card">
      <div class="agency-head">
        <TextField
          placeholder="엔터 이름"
          aria-label={`${label} 이름`}
          value={agency.name}
          autoFocus={draft !== undefined}
          onChange={(text) => {
            if (!draft) actions.renameAgency(index, text);
            else if (text.trim()) draft.onName(text);
          }}
        />
        <Button variant="ghost" icon={Trash2} aria-label={`${label} 엔터 지우기`} onClick={remove}>
          지우기
        </Button>
      </div>
      {confirming && (
        <ConfirmStrip
          question={deleteQuestion(name, members)}
          label={label}
          onConfirm={() => {
            setConfirming(false);
            actions.removeAgency(index);
          }}
          onCancel={() => setConfirming(false)}
        />
      )}
      <p class="secondary-text">{status}</p>
      {!draft && (
        <>
          {name !== '' && broadcasters.length > 0 && (
            <div class="field">
              <span class="field-label">소속 BJ</span>
              <div class="chip-row" role="group" aria-label={`${label} 소속 BJ`}>
                {broadcasters.map((bj) => {
                  const current = (rules[bj]?.agency ?? '').trim();
                  const here = current === name;
                  const other = !here && current !== '' && registered(current) ? current : null;
                  return (
                    <span
                      key={bj}
                      title={other ? `${bj}: 지금 ${other} 소속이에요. 누르면 ${euroRo(name)} 옮겨요` : undefined}
                    >
                      <Chip
                        selected={here}
                        label={`${bj} ${label} 소속${other ? ` (지금 ${other})` : ''}`}
                        onSelect={() => actions.setRule(bj, { agency: here ? '' : name, agencyFeePct: null })}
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
                placeholder={defaultFee === null ? '0' : `기본 ${defaultFee}`}
                value={agency.feePct}
                onChange={(feePct) => actions.setAgency(index, { feePct })}
              />
              <span class="field-hint">{feeHelp(agency.feePct, defaultFee)}</span>
            </label>
            <label class="field">
              <span class="field-label">사업자번호</span>
              <TextField
                placeholder="000-00-00000"
                aria-label={`${label} 사업자번호`}
                value={agency.bizNo ?? ''}
                onChange={(bizNo) => actions.setAgency(index, { bizNo })}
              />
            </label>
          </div>
          <div class="field">
            <span class="field-label">세금 방식</span>
            <ChipGroup<TaxMode>
              label={`${label} 세금 방식`}
              options={TAX_MODES.map((mode) => ({ value: mode.mode, text: mode.label }))}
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
            <TextField
              maxLength={200}
              placeholder="예: 월말에 한 번에 정산"
              aria-label={`${label} 비고`}
              value={agency.note ?? ''}
              onChange={(note) => actions.setAgency(index, { note })}
            />
          </label>
        </>
      )}
    </li>
  );
}

export function AgencyEditor(props: AgencyEditorProps) {
  // A just-added agency has no name yet, and the stored settings keep only
  // named ones: it lives here until its name is typed, then takes its place
  // (same position and key, so its field keeps the focus).
  const [draftAt, setDraftAt] = useState<number | null>(null);
  const count = props.agencies.length;
  useEffect(() => {
    if (draftAt !== null && count !== draftAt) setDraftAt(null);
  }, [count]);
  const drafting = draftAt !== null && count === draftAt;
  return (
    <div class="agency-editor">
      <ul class="agency-list" aria-label="엔터 목록">
        {[...props.agencies, ...(drafting ? [newAgency()] : [])].map((agency, index) => (
          <AgencyEntry
            key={index}
            {...props}
            agency={agency}
            index={index}
            draft={
              drafting && index === draftAt
                ? {
                    onName: (name) => props.actions.addAgency(index, { ...newAgency(), name }),
                    onRemove: () => setDraftAt(null),
                  }
                : undefined
            }
          />
        ))}
      </ul>
      <Button variant="outline" icon={Plus} disabled={drafting} onClick={() => setDraftAt(count)}>
        엔터 추가
      </Button>
    </div>
  );
}
