// "숫자 → 한글 금액": an amount in the four Korean forms, written by the engine.

import { useState } from 'preact/hooks';
import { CalculatorFrame, Field } from '../creator/CalculatorFrame';
import { CopyButton } from './CopyButton';
import { DigitsField } from './DigitsField';
import { useEngineAnswer } from './useEngineAnswer';
import './office.css';

export default function KrwHangul() {
  const [digits, setDigits] = useState('');
  const { answer, failed } = useEngineAnswer('officeKoreanAmount', { amount: digits });
  const forms = digits !== '' ? answer?.forms : null;
  const result = forms ? (
    <div class="office-result" aria-live="polite">
      <div class="office-form-row office-form-lead">
        <p class="calc-result-label">계약서 · 영수증</p>
        <p class="office-big-text">{forms.contract}</p>
        <CopyButton text={forms.contract} label="계약서 · 영수증 복사" />
      </div>
      {(
        [
          ['읽기', forms.plain],
          ['갖은자 (계약서 한자)', forms.daeja],
          ['만 단위 숫자', forms.short],
        ] as const
      ).map(([label, text]) => (
        <div key={label} class="office-form-row">
          <p class="calc-result-label">{label}</p>
          <p class="office-text">{text}</p>
          <CopyButton text={text} label={`${label} 복사`} />
        </div>
      ))}
    </div>
  ) : null;
  return (
    <CalculatorFrame
      inputs={
        <Field label="금액" hint="9,999조까지 · 쉼표는 있어도 없어도 돼요">
          <DigitsField value={digits} onChange={setDigits} max={16} unit="원" label="금액" placeholder="1,250,000" />
        </Field>
      }
      result={result}
      failed={failed}
      empty="금액을 넣으면 여기에 계약서용 한글 금액이 나와요"
    />
  );
}
