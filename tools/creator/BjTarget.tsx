// "목표 실수령액 → 필요한 후원": the smallest donation that nets the wanted amount.

import { useState } from 'preact/hooks';
import { PercentInput } from '../../workspace/ui';
import type { DonationUnit } from '../../session/web/client';
import { CalculatorFrame, Field } from './CalculatorFrame';
import { ResultBlock, wonWords } from './ResultBlock';
import { COUNT_KRW, UnitChoice, WithholdingSwitch, rateText } from './shared';
import { WonField } from './WonField';
import { useCalculation } from './useCalculation';

export default function BjTarget() {
  const [net, setNet] = useState('');
  const [unit, setUnit] = useState<DonationUnit>('won');
  const [rate, setRate] = useState<number | null>(60);
  const [withholding, setWithholding] = useState(true);
  const { answer, failed } = useCalculation('calculateTarget', { net, unit, ratePct: rateText(rate), withholding });
  const inputs = (
    <>
      <Field label="받고 싶은 실수령액">
        <WonField value={net} onChange={setNet} />
      </Field>
      <UnitChoice value={unit} onChange={setUnit} />
      <Field label="받는 비율" hint="내 계약에 맞게 바꿔 주세요">
        <PercentInput value={rate} onChange={setRate} />
      </Field>
      <WithholdingSwitch checked={withholding} onChange={setWithholding} />
    </>
  );
  let result = null;
  if (answer && net !== '' && answer.netKrw > 0) {
    const solution = answer.solution;
    if (!solution) {
      result = (
        <p class="notice-bad" role="status">
          {answer.ratePct === 0
            ? '받는 비율이 0%면 얼마를 받아도 실수령이 0원이에요. 비율을 넣어 주세요.'
            : '금액이 너무 커서 계산할 수 없어요.'}
        </p>
      );
    } else {
      const check = solution.check;
      const over = solution.overKrw;
      const reason = solution.count !== undefined ? `후원이 1개(${COUNT_KRW}원) 단위라` : '세금이 10원 단위로 끊겨';
      result = (
        <ResultBlock
          label="필요한 후원"
          value={solution.count ?? solution.grossKrw}
          unit={solution.count !== undefined ? '개' : '원'}
          extra={solution.count !== undefined ? wonWords(solution.grossKrw) : undefined}
          rows={[
            { label: '후원', krw: check.grossKrw },
            { label: '수수료', krw: check.feeKrw, minus: true },
            { label: '받는 금액 (세전)', krw: check.shareKrw },
            ...(withholding
              ? [{ label: '3.3% (소득세 + 지방소득세)', krw: check.taxKrw, minus: true, sub: true }]
              : []),
            { label: '실수령액', krw: check.netKrw, total: true },
          ]}
          note={`이만큼 받으면 실수령 ${wonWords(check.netKrw)}${over > 0 ? `. ${reason} 목표보다 ${wonWords(over)} 많아요` : ''}`}
        />
      );
    }
  }
  return (
    <CalculatorFrame
      inputs={inputs}
      result={result}
      failed={failed}
      empty="받고 싶은 금액을 넣으면 여기에 필요한 후원이 나와요"
      link={{ href: '/tools/bj-net', text: '후원 금액에서 실수령액 계산하기' }}
    />
  );
}
