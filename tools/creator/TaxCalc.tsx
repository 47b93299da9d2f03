// "3.3% · 부가세 계산기": four modes, each with its own input field.

import { useState } from 'preact/hooks';
import { ChipGroup } from '../../workspace/ui';
import type { CalcTaxArgs } from '../../session/web/client';
import { CalculatorFrame, Field } from './CalculatorFrame';
import { ResultBlock, wonWords, type ResultRow } from './ResultBlock';
import { WonField } from './WonField';
import { useCalculation } from './useCalculation';

type Mode = CalcTaxArgs['mode'];

const MODES: readonly { value: Mode; text: string; field: string }[] = [
  { value: 'take33', text: '3.3% 떼기', field: '지급액' },
  { value: 'gross33', text: '3.3% 역산', field: '받을 실수령액' },
  { value: 'addVat', text: '부가세 더하기', field: '공급가' },
  { value: 'removeVat', text: '부가세 빼기', field: '합계 금액' },
];

export default function TaxCalc() {
  const [mode, setMode] = useState<Mode>('take33');
  const [amount, setAmount] = useState('');
  const { answer, failed } = useCalculation('calculateTax', { mode, amount });
  const field = MODES.find((entry) => entry.value === mode)!.field;
  const inputs = (
    <>
      <div class="calc-field">
        <span class="calc-field-label">계산</span>
        <ChipGroup label="계산" options={MODES} value={mode} onChange={setMode} />
      </div>
      <Field label={field}>
        <WonField value={amount} onChange={setAmount} />
      </Field>
    </>
  );
  let result = null;
  if (answer && amount !== '' && answer.amountKrw > 0) {
    const taxRows: ResultRow[] = [
      { label: '지급액 (세전)', krw: answer.grossKrw },
      { label: '소득세 3%', krw: answer.incomeTaxKrw, minus: true, sub: true },
      { label: '지방소득세 0.3%', krw: answer.localTaxKrw, minus: true, sub: true },
      { label: '실수령액', krw: answer.netKrw, total: true },
    ];
    const vatRows: ResultRow[] = [
      { label: '공급가', krw: answer.supplyKrw },
      { label: '부가세 10%', krw: answer.vatKrw },
      { label: '합계', krw: answer.totalKrw, total: true },
    ];
    if (mode === 'take33') result = <ResultBlock label="실수령액" value={answer.netKrw} unit="원" rows={taxRows} />;
    else if (mode === 'gross33')
      result = answer.solved ? (
        <ResultBlock
          label="지급액 (세전)"
          value={answer.grossKrw}
          unit="원"
          rows={taxRows}
          note={`이만큼 지급하면 실수령 ${wonWords(answer.netKrw)}${answer.overKrw > 0 ? `. 세금이 10원 단위로 끊겨 ${wonWords(answer.overKrw)} 더 받아요` : ''}`}
        />
      ) : (
        <p class="notice-bad" role="status">
          금액이 너무 커서 계산할 수 없어요.
        </p>
      );
    else if (mode === 'addVat')
      result = <ResultBlock label="합계 (부가세 포함)" value={answer.totalKrw} unit="원" rows={vatRows} />;
    else
      result = (
        <ResultBlock
          label="공급가"
          value={answer.supplyKrw}
          unit="원"
          rows={vatRows}
          note={
            answer.exact
              ? undefined
              : `공급가 + 부가세가 딱 ${wonWords(answer.amountKrw)}이 되는 금액이 없어요. 가장 가까운 값(합계 ${wonWords(answer.totalKrw)})을 보여 줘요.`
          }
        />
      );
  }
  return (
    <CalculatorFrame
      inputs={inputs}
      result={result}
      failed={failed}
      empty="금액을 넣으면 여기에 계산 결과가 나와요"
      link={{ href: '/tools/bj-net', text: '후원 금액에서 실수령액 계산하기' }}
    />
  );
}
