// "후원 → 실수령액": a donation less the platform's cut and 3.3 %.

import { useState } from 'preact/hooks';
import { PercentInput } from '../../workspace/ui';
import type { DonationUnit } from '../../session/web/client';
import { CalculatorFrame, Field } from './CalculatorFrame';
import { ResultBlock } from './ResultBlock';
import { UnitChoice, WithholdingSwitch, rateText } from './shared';
import { WonField } from './WonField';
import { useCalculation } from './useCalculation';
import { moneyText } from '../../workspace/ui/numberFields';

export default function BjNet() {
  const [unit, setUnit] = useState<DonationUnit>('won');
  const [amount, setAmount] = useState('');
  const [rate, setRate] = useState<number | null>(60);
  const [withholding, setWithholding] = useState(true);
  const { answer, failed } = useCalculation('calculateNet', { amount, unit, ratePct: rateText(rate), withholding });
  const counts = unit === 'count';
  const inputs = (
    <>
      <UnitChoice value={unit} onChange={setUnit} />
      <Field
        label={counts ? '후원 개수' : '후원 금액'}
        hint={counts && amount !== '' && answer ? `= ${moneyText(answer.grossKrw)}원` : undefined}
      >
        <WonField value={amount} onChange={setAmount} unit={counts ? '개' : '원'} />
      </Field>
      <Field label="받는 비율" hint="내 계약에 맞게 바꿔 주세요">
        <PercentInput value={rate} onChange={setRate} />
      </Field>
      <WithholdingSwitch checked={withholding} onChange={setWithholding} />
    </>
  );
  const result =
    answer && amount !== '' && answer.grossKrw > 0 ? (
      <ResultBlock
        label="실수령액"
        value={answer.netKrw}
        unit="원"
        rows={[
          { label: '후원', krw: answer.grossKrw },
          { label: '수수료', krw: answer.feeKrw, minus: true },
          { label: '받는 금액 (세전)', krw: answer.shareKrw },
          ...(withholding
            ? [
                { label: '소득세 3%', krw: answer.incomeTaxKrw, minus: true, sub: true },
                { label: '지방소득세 0.3%', krw: answer.localTaxKrw, minus: true, sub: true },
              ]
            : []),
          { label: '실수령액', krw: answer.netKrw, total: true },
        ]}
      />
    ) : null;
  return (
    <CalculatorFrame
      inputs={inputs}
      result={result}
      failed={failed}
      empty="금액을 넣으면 여기에 실수령액이 나와요"
      link={{ href: '/tools/bj-target', text: '받고 싶은 금액에서 거꾸로 계산하기' }}
    />
  );
}
