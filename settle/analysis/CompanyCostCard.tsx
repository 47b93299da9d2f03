// "회사 고정비 · 순영업이익": side income, staff costs and other monthly fixed
// costs of the crew, the first seasons' start dates, and the operating
// profit the engine works out from them.

import type { ComponentChildren } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';
import type {
  AnalysisAnswer,
  CompanyRecord,
  OtherIncome,
  StaffCost,
  StaffMember,
} from '../../session/web/session_types';
import { LineEditor } from '../editors/LineEditor';
import { wonText } from '../flow/format';
import { Button, MoneyInput, TextField } from '../ui/kit';
import { newCompanyId } from './analysis_controller';
import { fullDate } from './analysis_texts';

const EMPTY: CompanyRecord = { fixed: [], starts: {} };
const SAVE_PAUSE_MS = 300;

const KINDS: { id: StaffMember['kind']; label: string }[] = [
  { id: 'salary', label: '정규직 (월급)' },
  { id: 'hourly', label: '시급' },
  { id: 'freelance', label: '프리랜서 (3.3%)' },
];

/** Digits with at most `decimals` decimals and `maxLength` characters, capped at `max`. */
export function decimalEntry(
  raw: string,
  decimals: number,
  maxLength: number,
  max: number,
): { text: string; value: number } {
  let text = raw.replace(/[^\d.]/g, '');
  const dot = text.indexOf('.');
  if (dot >= 0)
    text =
      text.slice(0, dot + 1) +
      text
        .slice(dot + 1)
        .replace(/\./g, '')
        .slice(0, decimals);
  text = text.slice(0, maxLength);
  const value = Number(text) || 0;
  if (value > max) return { text: String(max), value: max };
  return { text, value };
}

interface DecimalInputProps {
  value: number;
  onChange: (value: number) => void;
  label: string;
  unit: string;
  decimals: number;
  maxLength: number;
  max: number;
  placeholder?: string;
}

function DecimalInput({ value, onChange, label, unit, decimals, maxLength, max, placeholder }: DecimalInputProps) {
  const [text, setText] = useState(value ? String(value) : '');
  return (
    <span class="input-with-unit">
      <input
        class="input"
        type="text"
        inputMode="decimal"
        autoComplete="off"
        aria-label={label}
        placeholder={placeholder}
        value={text}
        onInput={(event) => {
          const entry = decimalEntry(event.currentTarget.value, decimals, maxLength, max);
          event.currentTarget.value = entry.text;
          setText(entry.text);
          onChange(entry.value);
        }}
      />
      <span class="input-unit" aria-hidden="true">
        {unit}
      </span>
    </span>
  );
}

function Field({ label, children }: { label: string; children: ComponentChildren }) {
  return (
    <label class="cost-field">
      <span class="cost-field-label">{label}</span>
      {children}
    </label>
  );
}

function CostBreakdown({ person, cost, injuryPct }: { person: StaffMember; cost: StaffCost; injuryPct: number }) {
  const wageLabel =
    person.kind === 'hourly'
      ? '급여 (주휴 포함)'
      : person.kind === 'freelance'
        ? '지급액 (3.3%는 이 안에서 떼요)'
        : '급여';
  const lines: [string, number][] = [[wageLabel, cost.wageKrw]];
  if (person.kind === 'hourly') lines.push(['그중 주휴수당', cost.paidRestKrw]);
  if (cost.insured)
    lines.push(
      ['국민연금 4.75%', cost.pensionKrw],
      ['건강보험 3.595%', cost.healthKrw],
      ['장기요양 (건강보험료의 13.14%)', cost.careKrw],
      ['고용보험 1.15%', cost.employmentKrw],
    );
  if (cost.injuryKrw !== 0) lines.push([`산재보험 ${injuryPct}%`, cost.injuryKrw]);
  if (cost.severanceKrw !== 0) lines.push(['퇴직금 적립 (1/12)', cost.severanceKrw]);
  return (
    <details class="cost-breakdown">
      <summary>회사 부담 월 {wonText(cost.costKrw)}</summary>
      <dl>
        {lines.map(([label, won]) => (
          <div key={label}>
            <dt>{label}</dt>
            <dd>{wonText(won)}</dd>
          </div>
        ))}
      </dl>
    </details>
  );
}

export interface CompanyCostCardProps {
  answer: AnalysisAnswer;
  /** Resolves once the record is stored. */
  onSave(company: CompanyRecord | null): Promise<unknown> | void;
  editable: boolean;
}

export function CompanyCostCard({ answer, onSave, editable }: CompanyCostCardProps) {
  const [draft, setDraft] = useState<CompanyRecord>(answer.company ?? EMPTY);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const saving = useRef(0);
  const latest = useRef(draft);

  function save(next: CompanyRecord) {
    saving.current++;
    void Promise.resolve(onSave(next)).finally(() => saving.current--);
  }

  useEffect(
    () => () => {
      if (timer.current) {
        clearTimeout(timer.current);
        save(latest.current);
      }
    },
    [],
  );

  // A record changed elsewhere (another account's list, an imported bundle)
  // replaces the draft, never while an edit of this card is on its way.
  const stored = answer.company ?? EMPTY;
  useEffect(() => {
    if (timer.current || saving.current > 0) return;
    if (JSON.stringify(stored) === JSON.stringify(latest.current)) return;
    latest.current = stored;
    setDraft(stored);
  }, [JSON.stringify(stored)]);

  function change(next: CompanyRecord) {
    setDraft(next);
    latest.current = next;
    if (timer.current) clearTimeout(timer.current);
    timer.current = setTimeout(() => {
      timer.current = null;
      save(next);
    }, SAVE_PAUSE_MS);
  }

  const income = draft.income ?? [];
  const staff = draft.staff ?? [];
  const costs = new Map(answer.staffCosts.map((c) => [c.id, c]));
  const op = answer.operating;
  const several = new Set(answer.seasons.map((s) => s.workspaceId)).size > 1;
  const setIncome = (list: OtherIncome[]) => change({ ...draft, income: list });
  const setStaff = (list: StaffMember[]) => change({ ...draft, staff: list });
  const updateIncome = (i: number, patch: Partial<OtherIncome>) =>
    setIncome(income.map((x, k) => (k === i ? { ...x, ...patch } : x)));
  const updateStaff = (i: number, patch: Partial<StaffMember>) =>
    setStaff(staff.map((x, k) => (k === i ? { ...x, ...patch } : x)));

  const monthlyIncome = op.monthlyIncomeKrw;
  const onceIncome = op.onceIncomeKrw;
  const incomeTotal =
    [monthlyIncome > 0 ? `매달 +${wonText(monthlyIncome)}` : '', onceIncome > 0 ? `한 번 +${wonText(onceIncome)}` : '']
      .filter(Boolean)
      .join(' · ') || '0원';
  const staffTotal = op.staffMonthlyKrw > 0 ? `−${wonText(op.staffMonthlyKrw)}` : '0원';
  const months = op.months.toFixed(1);
  const showSum = op.monthlyFixedKrw > 0 || income.length > 0;

  return (
    <section class="card-inset company-card" aria-labelledby="company-title">
      <h3 id="company-title">회사 고정비 · 순영업이익</h3>
      <p class="muted">
        스튜디오 대관 같은 부가 수익과, 직원 인건비 · 임대료처럼 시즌과 상관없이 매달 나가는 돈을 넣으면 순영업이익을
        보여 줘요. 대표 열쇠로 잠가서 실무자는 못 봐요.
      </p>
      {!editable && <p class="muted">로그인하고 작업공간을 저장하면 넣을 수 있어요.</p>}
      <fieldset class="cost-group" disabled={!editable}>
        <legend>
          부가 수익 <span class="cost-total">{incomeTotal}</span>
        </legend>
        {income.map((item, i) => {
          const name = item.name || `부가 수익 ${i + 1}`;
          return (
            <div key={item.id} class="cost-row">
              <TextField
                aria-label={`${name} 이름`}
                value={item.name}
                maxLength={60}
                placeholder="예: 스튜디오 대관, 협찬"
                onChange={(text) => updateIncome(i, { name: text })}
              />
              <div class="cost-choice" role="group" aria-label={`${name} 받는 때`}>
                {(['month', 'once'] as const).map((every) => (
                  <button
                    key={every}
                    type="button"
                    class={`chip${item.every === every ? ' selected' : ''}`}
                    aria-pressed={item.every === every}
                    onClick={() => updateIncome(i, every === 'month' ? { every, on: undefined } : { every })}
                  >
                    {every === 'month' ? '매달' : '한 번'}
                  </button>
                ))}
              </div>
              <Field label={item.every === 'month' ? '한 달 금액' : '금액'}>
                <MoneyInput
                  aria-label={`${name} ${item.every === 'month' ? '한 달 금액' : '금액'}`}
                  value={item.amountKrw}
                  onChange={(amountKrw) => updateIncome(i, { amountKrw })}
                />
              </Field>
              {item.every === 'once' && (
                <Field label="받은 날 (적어 두기)">
                  <input
                    class="input"
                    type="date"
                    value={item.on ?? ''}
                    onInput={(e) => updateIncome(i, { on: e.currentTarget.value || undefined })}
                  />
                </Field>
              )}
              <Button
                variant="ghost"
                aria-label={`${name} 지우기`}
                onClick={() => setIncome(income.filter((_, k) => k !== i))}
              >
                지우기
              </Button>
            </div>
          );
        })}
        <Button
          variant="outline"
          onClick={() => setIncome([...income, { id: newCompanyId('i'), name: '', amountKrw: 0, every: 'month' }])}
        >
          부가 수익 추가
        </Button>
        <p class="muted">
          「매달」은 고정비처럼 시즌을 돌린 개월 수만큼, 「한 번」은 그대로 더해요. 부가세는 빼고 넣어 주세요.
        </p>
      </fieldset>

      <fieldset class="cost-group" disabled={!editable}>
        <legend>
          직원 인건비 <span class="cost-total">{staffTotal}</span>
        </legend>
        {staff.map((person, i) => {
          const name = person.name || `직원 ${i + 1}`;
          const cost = costs.get(person.id);
          return (
            <div key={person.id} class="cost-person">
              <div class="cost-row">
                <TextField
                  aria-label={`${name} 이름`}
                  value={person.name}
                  maxLength={60}
                  placeholder="예: 실장, 편집자"
                  onChange={(text) => updateStaff(i, { name: text })}
                />
                <div class="cost-choice" role="group" aria-label={`${name} 고용 형태`}>
                  {KINDS.map((kind) => (
                    <button
                      key={kind.id}
                      type="button"
                      class={`chip${person.kind === kind.id ? ' selected' : ''}`}
                      aria-pressed={person.kind === kind.id}
                      onClick={() => updateStaff(i, { kind: kind.id })}
                    >
                      {kind.label}
                    </button>
                  ))}
                </div>
                <Button
                  variant="ghost"
                  aria-label={`${name} 지우기`}
                  onClick={() => setStaff(staff.filter((_, k) => k !== i))}
                >
                  지우기
                </Button>
              </div>
              <div class="cost-row">
                {person.kind === 'salary' && (
                  <>
                    <Field label="월급 (세전)">
                      <MoneyInput
                        aria-label={`${name} 월급 (세전)`}
                        value={person.monthlyKrw}
                        onChange={(monthlyKrw) => updateStaff(i, { monthlyKrw })}
                      />
                    </Field>
                    <Field label="그중 비과세 (식대 등)">
                      <MoneyInput
                        aria-label={`${name} 그중 비과세 (식대 등)`}
                        value={person.nontaxKrw}
                        onChange={(nontaxKrw) => updateStaff(i, { nontaxKrw })}
                      />
                    </Field>
                  </>
                )}
                {person.kind === 'hourly' && (
                  <>
                    <Field label="시급">
                      <MoneyInput
                        aria-label={`${name} 시급`}
                        value={person.hourlyKrw}
                        onChange={(hourlyKrw) => updateStaff(i, { hourlyKrw })}
                      />
                    </Field>
                    <Field label="1주 근무 시간">
                      <DecimalInput
                        label={`${name} 1주 근무 시간`}
                        unit="시간"
                        decimals={1}
                        maxLength={5}
                        max={168}
                        value={person.weeklyHours}
                        onChange={(weeklyHours) => updateStaff(i, { weeklyHours })}
                      />
                    </Field>
                  </>
                )}
                {person.kind === 'freelance' && (
                  <Field label="한 달 금액 (3.3% 떼기 전)">
                    <MoneyInput
                      aria-label={`${name} 한 달 금액 (3.3% 떼기 전)`}
                      value={person.monthlyKrw}
                      onChange={(monthlyKrw) => updateStaff(i, { monthlyKrw })}
                    />
                  </Field>
                )}
              </div>
              {cost && cost.costKrw > 0 && (
                <CostBreakdown person={person} cost={cost} injuryPct={draft.injuryPct ?? 0} />
              )}
              {cost?.notes.map((note) => (
                <p key={note} class="status-line status-bad">
                  {note}
                </p>
              ))}
            </div>
          );
        })}
        <Button
          variant="outline"
          onClick={() =>
            setStaff([
              ...staff,
              {
                id: newCompanyId('s'),
                name: '',
                kind: 'salary',
                monthlyKrw: 0,
                nontaxKrw: 0,
                hourlyKrw: 0,
                weeklyHours: 0,
              },
            ])
          }
        >
          직원 추가
        </Button>
        {staff.some((p) => p.kind !== 'freelance') && (
          <Field label="산재보험료율 (업종마다 달라요, 고지서 요율)">
            <DecimalInput
              label="산재보험료율"
              unit="%"
              decimals={3}
              maxLength={7}
              max={100}
              placeholder="모르면 비워 두기"
              value={draft.injuryPct ?? 0}
              onChange={(pct) => {
                const next = { ...draft };
                if (pct === 0) delete next.injuryPct;
                else next.injuryPct = pct;
                change(next);
              }}
            />
          </Field>
        )}
        {staff.length > 0 && (
          <p class="muted">
            2026년 요율 기준이에요. 근로자 몫 4대보험 · 소득세는 급여에서 빠지는 돈이라 회사 비용에 넣지 않아요.
            퇴직금은 1년 이상 일할 때 받을 돈을 달마다 나눠 둔 거예요.
          </p>
        )}
      </fieldset>

      <fieldset class="cost-group" disabled={!editable}>
        <legend class="visually-hidden">기타 월 고정비</legend>
        <LineEditor
          title="기타 월 고정비"
          lines={draft.fixed.map((f) => ({ label: f.name, amount: f.monthlyKrw }))}
          addLabel="고정비 추가"
          placeholder="예: 임대료, 장비"
          onChange={(lines) =>
            change({
              ...draft,
              fixed: lines.map((l, k) => ({
                id: draft.fixed[k]?.id ?? newCompanyId('f'),
                name: l.label.slice(0, 60),
                monthlyKrw: l.amount,
              })),
            })
          }
        />
      </fieldset>

      {op.firstSeasons.length > 0 && (
        <fieldset class="cost-group" disabled={!editable}>
          <legend>{several ? '채널마다 첫 시즌 시작일' : '첫 시즌 시작일'}</legend>
          {op.firstSeasons.map((first) => (
            <Field
              key={first.key}
              label={`${several ? `${first.workspace} · ` : ''}${first.season} (${fullDate(first.on)} 확정)`}
            >
              <input
                class="input"
                type="date"
                max={first.on}
                value={draft.starts[first.key] ?? ''}
                onInput={(e) => {
                  const starts = { ...draft.starts };
                  const value = e.currentTarget.value;
                  if (value && value <= first.on) starts[first.key] = value;
                  else delete starts[first.key];
                  change({ ...draft, starts });
                }}
              />
            </Field>
          ))}
          <p class="muted">다음 시즌부터는 앞 시즌 확정 다음 날이 시작일이에요.</p>
        </fieldset>
      )}

      {showSum ? (
        <dl class="operating-sum">
          <div>
            <dt>확정 시즌 이익</dt>
            <dd>{wonText(op.profitKrw)}</dd>
          </div>
          {(op.incomeKrw > 0 || income.length > 0) && (
            <div>
              <dt>부가 수익</dt>
              <dd>
                +{wonText(op.incomeKrw)}
                <span class="muted">
                  {' '}
                  {[
                    monthlyIncome > 0 ? `매달 ${wonText(monthlyIncome)} × ${months}개월` : '',
                    onceIncome > 0 ? `한 번 ${wonText(onceIncome)}` : '',
                  ]
                    .filter(Boolean)
                    .join(' + ')}
                </span>
              </dd>
            </div>
          )}
          <div>
            <dt>고정비</dt>
            <dd>
              {wonText(-op.fixedKrw)}
              <span class="muted">
                {' '}
                월 {wonText(op.monthlyFixedKrw)}
                {op.staffMonthlyKrw > 0 ? ` (직원 ${wonText(op.staffMonthlyKrw)} 포함)` : ''} × {months}개월
              </span>
            </dd>
          </div>
          <div class={`operating-total${op.operatingKrw < 0 ? ' negative' : ''}`}>
            <dt>순영업이익</dt>
            <dd>{wonText(op.operatingKrw)}</dd>
          </div>
        </dl>
      ) : (
        <p class="muted">부가 수익 · 직원 · 월 고정비를 넣으면 여기에 순영업이익이 나와요.</p>
      )}
      {op.missing.length > 0 && op.monthlyFixedKrw > 0 && (
        <p class="status-line status-bad">
          시작일이 없는 첫 시즌 {op.missing.length}개({op.missing.join(', ')})는 이익 · 기간에서 빠졌어요. 위에 시작일을
          넣어 주세요.
        </p>
      )}
    </section>
  );
}
