// `mc`: who receives an MC fee, at what percent of which amount.

import type { McFee, ShareBasis } from '../types';
import { wonText } from '../flow/format';
import { Button, ChipGroup, PercentInput, TextField } from '../ui/kit';
import type { EditorProps } from './editor_props';

export function McEditor({ controller }: EditorProps) {
  const s = controller.state;
  const cfg = s.payoutState.value!.config;
  const rows = s.payout.value?.rows ?? [];
  const names = rows.filter((r) => !r.isMcOnly).map((r) => r.name);
  const setFees = (next: McFee[]) => void controller.setSeasonConfig({ mcFees: next });
  const update = (index: number, patch: Partial<McFee>) =>
    setFees(cfg.mcFees.map((m, i) => (i === index ? { ...m, ...patch } : m)));
  const listId = `mc-names-${controller.workspaceId}`;
  return (
    <div class="editor">
      <datalist id={listId}>
        {names.map((n) => (
          <option key={n} value={n} />
        ))}
      </datalist>
      {cfg.mcFees.map((mc, index) => {
        const row = rows.find((r) => r.name === mc.name.trim() && r.mcFeeKrw > 0);
        const shown = mc.name.trim() || `MC ${index + 1}`;
        return (
          <section key={index} class="rule card-inset" aria-label={shown}>
            <div class="rule-head">
              <TextField
                aria-label={`${shown} 이름`}
                list={listId}
                value={mc.name}
                placeholder="MC 이름 (표에 없는 사람도 가능)"
                onChange={(name) => update(index, { name })}
              />
              <Button
                variant="ghost"
                aria-label={`${shown} MC비 지우기`}
                onClick={() => setFees(cfg.mcFees.filter((_, i) => i !== index))}
              >
                지우기
              </Button>
            </div>
            <div class="field-pair">
              <label class="field">
                <span class="field-label">MC비 비율</span>
                <PercentInput
                  aria-label={`${shown} MC비 비율`}
                  value={mc.pct}
                  onChange={(pct) => update(index, { pct: pct ?? 0 })}
                />
              </label>
              <div class="field">
                <span class="field-label">기준 금액</span>
                <ChipGroup<ShareBasis>
                  label={`${shown} 기준 금액`}
                  options={[
                    { value: 'gross', text: '총 후원' },
                    { value: 'net', text: '수수료 뺀 매출' },
                  ]}
                  value={mc.basis}
                  onChange={(basis) => update(index, { basis })}
                />
              </div>
            </div>
            {row && (
              <p class="field-hint">
                {row.mcFeeNote} = {wonText(row.mcFeeKrw)}
                {row.isMcOnly ? ' · 후원 표에 없는 사람이라 따로 한 줄을 만들었어요' : ` · ${row.name} 지급에 더했어요`}
              </p>
            )}
          </section>
        );
      })}
      <Button variant="outline" onClick={() => setFees([...cfg.mcFees, { name: '', pct: 0, basis: 'gross' }])}>
        MC 추가
      </Button>
    </div>
  );
}
