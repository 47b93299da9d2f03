// "회사 · 스트리머 수익 나누기": the fee first, then the rate, 3.3 % withheld.

import { useState } from 'preact/hooks';
import { ChipGroup, PercentInput } from '../../workspace/ui';
import { CalculatorFrame, Field } from './CalculatorFrame';
import { ResultBlock } from './ResultBlock';
import { rateText } from './shared';
import { WonField } from './WonField';
import { useCalculation } from './useCalculation';

const RATE_CHIPS = ['60', '65', '70'] as const;

export default function BjSplit() {
  const [total, setTotal] = useState('');
  const [rate, setRate] = useState<number | null>(60);
  const [fee, setFee] = useState<number | null>(0);
  const { answer, failed } = useCalculation('calculateSplit', {
    total,
    ratePct: rateText(rate),
    feePct: rateText(fee),
  });
  const chip = RATE_CHIPS.find((value) => Number(value) === rate) ?? null;
  const inputs = (
    <>
      <Field label="후원 총액">
        <WonField value={total} onChange={setTotal} />
      </Field>
      <Field label="스트리머 지급률" hint="내 계약에 맞게 바꿔 주세요">
        <PercentInput value={rate} onChange={setRate} />
      </Field>
      <ChipGroup
        label="스트리머 지급률 고르기"
        options={RATE_CHIPS.map((value) => ({ value, text: `${value}%` }))}
        value={chip}
        onChange={(value) => setRate(Number(value))}
      />
      <Field label="플랫폼 수수료 (먼저 떼는 몫, 없으면 0)">
        <PercentInput value={fee} onChange={setFee} />
      </Field>
    </>
  );
  const result =
    answer && total !== '' && answer.totalKrw > 0 ? (
      <ResultBlock
        label="스트리머 실지급"
        value={answer.netKrw}
        unit="원"
        rows={[
          { label: '후원 총액', krw: answer.totalKrw },
          ...(answer.feePct > 0
            ? [
                { label: '플랫폼 수수료', krw: answer.feeKrw, minus: true },
                { label: '나누는 금액', krw: answer.baseKrw },
              ]
            : []),
          { label: '회사 몫', krw: answer.crewKrw },
          { label: '스트리머 몫', krw: answer.bjKrw },
          { label: '소득세 3%', krw: answer.incomeTaxKrw, minus: true, sub: true },
          { label: '지방소득세 0.3%', krw: answer.localTaxKrw, minus: true, sub: true },
          { label: '스트리머 실지급', krw: answer.netKrw, total: true },
        ]}
        note="계약마다 기준이 달라요. 총액 기준인지 수수료 뺀 금액 기준인지 확인해 주세요"
      />
    ) : null;
  return (
    <CalculatorFrame
      inputs={inputs}
      result={result}
      failed={failed}
      empty="총액을 넣으면 여기에 회사 몫과 스트리머 실지급이 나와요"
      link={{ href: '/tools/tax-33', text: '3.3% · 부가세만 따로 계산하기' }}
    />
  );
}
