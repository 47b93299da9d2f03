// `tax`: the season's default tax mode and the broadcasters that differ.

import { TAX_MODES, taxModeLabel, type TaxMode } from '../types';
import { ChipGroup } from '../ui/kit';
import type { EditorProps } from './editor_props';

export function TaxEditor({ controller }: EditorProps) {
  const s = controller.state;
  const state = s.payoutState.value!;
  const cfg = state.config;
  const rows = (s.payout.value?.rows ?? []).filter((r) => !r.isUnassigned && (r.basis !== 'none' || r.isMcOnly));
  return (
    <div class="editor">
      <ChipGroup
        label="대부분의 BJ 세금"
        options={TAX_MODES.map((t) => ({ value: t.mode, text: t.label }))}
        value={cfg.defaultTaxMode}
        onChange={(mode) => void controller.setSeasonConfig({ defaultTaxMode: mode })}
      />
      {rows.length > 0 && (
        <>
          <h3>다른 BJ만 고르기</h3>
          <ul class="bj-rows">
            {rows.map((r) => {
              const throughAgency = r.payee !== r.name;
              return (
                <li key={r.name} class="bj-row">
                  <span class="bj-name">{r.name}</span>
                  <span class="bj-amount">{throughAgency ? `${r.payee} 기준 · ${r.taxModeLabel}` : ''}</span>
                  <select
                    class="input"
                    aria-label={`${r.name} 세금`}
                    disabled={throughAgency}
                    value={state.rules[r.name]?.taxMode ?? ''}
                    onChange={(e) => {
                      const v = e.currentTarget.value;
                      void controller.setRule(r.name, { taxMode: v === '' ? null : (v as TaxMode) });
                    }}
                  >
                    <option value="">기본 ({taxModeLabel(cfg.defaultTaxMode)})</option>
                    {TAX_MODES.map((t) => (
                      <option key={t.mode} value={t.mode}>
                        {t.label}
                      </option>
                    ))}
                  </select>
                </li>
              );
            })}
          </ul>
        </>
      )}
    </div>
  );
}
