// "날짜 계산": days between two dates, a date some days away, and an age or
// period in years, months and days — all counted by the engine.

import type { ComponentChildren } from 'preact';
import { useState } from 'preact/hooks';
import { ChipGroup, Toggle } from '../../workspace/ui';
import { CalculatorFrame, Field } from '../creator/CalculatorFrame';
import { DigitsField } from './DigitsField';
import { localToday, useEngineAnswer } from './useEngineAnswer';
import './office.css';
import { moneyText } from '../../workspace/ui/numberFields';

type Mode = 'between' | 'offset' | 'age';

const MODES: readonly { value: Mode; text: string }[] = [
  { value: 'between', text: '두 날짜 사이' },
  { value: 'offset', text: '며칠 뒤 · 전' },
  { value: 'age', text: '만 나이 · 기간' },
];

interface ModeProps {
  today: string;
  chips: ComponentChildren;
}

const grouped = (n: number) => moneyText(n);

function DateField({ label, value, onChange }: { label: string; value: string; onChange: (date: string) => void }) {
  return (
    <Field label={label}>
      <input
        class="input"
        type="date"
        min="1000-01-01"
        max="9999-12-31"
        value={value}
        onInput={(event) => onChange(event.currentTarget.value)}
      />
    </Field>
  );
}

function Rows({ rows }: { rows: readonly (readonly [string, string])[] }) {
  return (
    <dl class="calc-rows">
      {rows.map(([label, value]) => (
        <div key={label} class="calc-row">
          <dt>{label}</dt>
          <dd>{value}</dd>
        </div>
      ))}
    </dl>
  );
}

function Big({ label, value }: { label: string; value: string }) {
  return (
    <>
      <p class="calc-result-label">{label}</p>
      <p class="calc-result-value">
        <strong>{value}</strong>
      </p>
    </>
  );
}

function Between({ today, chips }: ModeProps) {
  const [start, setStart] = useState(today);
  const [end, setEnd] = useState(today);
  const [firstDay, setFirstDay] = useState(false);
  const { answer } = useEngineAnswer('officeDaysBetween', { start, end, countFirstDay: firstDay });
  const result = answer?.valid ? (
    <div class="calc-result" aria-live="polite">
      <Big label="두 날짜 사이" value={`${grouped(answer.days)}일`} />
      <Rows
        rows={[
          ['주 · 일', `${grouped(answer.weeks)}주 ${answer.restDays}일`],
          ['주말 제외 평일', `${grouped(answer.weekdays)}일`],
        ]}
      />
      <p class="calc-note">평일 수에서 공휴일은 빼지 않아요.</p>
    </div>
  ) : null;
  return (
    <CalculatorFrame
      failed={false}
      result={result}
      empty="날짜를 넣으면 여기에 결과가 나와요"
      inputs={
        <>
          {chips}
          <DateField label="시작일" value={start} onChange={setStart} />
          <DateField label="끝날" value={end} onChange={setEnd} />
          <div class="calc-field">
            <Toggle checked={firstDay} onChange={setFirstDay}>
              첫날 포함
            </Toggle>
            <span class="secondary-text">시작일도 하루로 세요 (+1일)</span>
          </div>
        </>
      }
    />
  );
}

function Offset({ today, chips }: ModeProps) {
  const [from, setFrom] = useState(today);
  const [direction, setDirection] = useState<'after' | 'before'>('after');
  const [days, setDays] = useState('100');
  const { answer } = useEngineAnswer('officeDateOffset', { from, days, direction, today });
  const word = direction === 'after' ? '뒤' : '전';
  const result =
    answer?.date && days !== '' ? (
      <div class="calc-result" aria-live="polite">
        <Big label={`${grouped(answer.days)}일 ${word}`} value={answer.longText} />
        <Rows
          rows={[
            ['날짜', answer.date],
            ['오늘부터', answer.dday],
          ]}
        />
      </div>
    ) : answer && days !== '' && isFullDate(from) ? (
      <p class="office-warning" role="status">
        1000년 1월 1일부터 9999년 12월 31일 사이 날짜만 계산해요
      </p>
    ) : null;
  return (
    <CalculatorFrame
      failed={false}
      result={result}
      empty="날짜를 넣으면 여기에 결과가 나와요"
      inputs={
        <>
          {chips}
          <DateField label="기준일" value={from} onChange={setFrom} />
          <div class="calc-field">
            <span class="calc-field-label">뒤 · 전</span>
            <ChipGroup
              label="뒤 · 전"
              options={[
                { value: 'after', text: '뒤' },
                { value: 'before', text: '전' },
              ]}
              value={direction}
              onChange={setDirection}
            />
          </div>
          <Field label="며칠">
            <DigitsField value={days} onChange={setDays} max={6} unit="일" label="며칠" />
          </Field>
        </>
      }
    />
  );
}

function isFullDate(text: string) {
  return /^\d{4}-\d{2}-\d{2}$/u.test(text);
}

function Age({ today, chips }: ModeProps) {
  const [start, setStart] = useState('');
  const [reference, setReference] = useState(today);
  const { answer } = useEngineAnswer('officeDatePeriod', { start, reference });
  const result = !answer ? null : answer.problem ? (
    <p class="office-warning" role="status">
      {answer.problem}
    </p>
  ) : start !== '' && isFullDate(start) && isFullDate(reference) ? (
    <div class="calc-result" aria-live="polite">
      <Big label="만 나이" value={`만 ${answer.years}세`} />
      <Rows
        rows={[
          ['기간', `${answer.years}년 ${answer.months}개월 ${answer.days}일`],
          ['일수', `${grouped(answer.totalDays)}일`],
        ]}
      />
    </div>
  ) : null;
  return (
    <CalculatorFrame
      failed={false}
      result={result}
      empty="생일을 넣으면 여기에 만 나이가 나와요"
      inputs={
        <>
          {chips}
          <DateField label="생일 · 시작일" value={start} onChange={setStart} />
          <DateField label="기준일" value={reference} onChange={setReference} />
        </>
      }
    />
  );
}

export default function DateCalc() {
  const [mode, setMode] = useState<Mode>('between');
  const [today] = useState(localToday);
  const chips = (
    <div class="calc-field">
      <span class="calc-field-label">계산</span>
      <ChipGroup label="계산" options={MODES} value={mode} onChange={setMode} />
    </div>
  );
  if (mode === 'offset') return <Offset today={today} chips={chips} />;
  if (mode === 'age') return <Age today={today} chips={chips} />;
  return <Between today={today} chips={chips} />;
}
