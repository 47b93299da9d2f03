// Inputs several calculators share: the donation unit and the 3.3 % switch.

import { ChipGroup, Toggle } from '../../workspace/ui';
import type { DonationUnit } from '../../session/web/client';

export const COUNT_KRW = 100;

export function UnitChoice({ value, onChange }: { value: DonationUnit; onChange: (unit: DonationUnit) => void }) {
  return (
    <div class="calc-field">
      <span class="calc-field-label">후원 단위</span>
      <ChipGroup
        label="후원 단위"
        options={[
          { value: 'won', text: '원' },
          { value: 'count', text: `개 (${COUNT_KRW}원)` },
        ]}
        value={value}
        onChange={onChange}
      />
    </div>
  );
}

export function WithholdingSwitch({ checked, onChange }: { checked: boolean; onChange: (on: boolean) => void }) {
  return (
    <div class="calc-field">
      <Toggle checked={checked} onChange={onChange}>
        3.3% 떼기
      </Toggle>
      <span class="secondary-text">프리랜서 원천징수 (소득세 3% · 지방소득세 0.3%)</span>
    </div>
  );
}

export function rateText(value: number | null): string {
  return value === null ? '' : String(value);
}
