// `tax`: the season's default tax mode and the broadcasters that differ.

import { memo } from 'preact/compat';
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
            {rows.map((r) => (
              <TaxRow
                key={r.name}
                controller={controller}
                name={r.name}
                payee={r.payee}
                taxModeLabel={r.taxModeLabel}
                own={state.rules[r.name]?.taxMode ?? null}
                defaultLabel={taxModeLabel(cfg.defaultTaxMode)}
              />
            ))}
          </ul>
        </>
      )}
    </div>
  );
}

// One row per broadcaster, re-rendered only when its own figures change.
const TaxRow = memo(function TaxRow(props: {
  controller: EditorProps['controller'];
  name: string;
  payee: string;
  taxModeLabel: string;
  own: TaxMode | null;
  defaultLabel: string;
}) {
  const { controller, name } = props;
  const throughAgency = props.payee !== name;
  return (
    <li class="bj-row">
      <span class="bj-name">{name}</span>
      <span class="bj-amount">{throughAgency ? `${props.payee} 기준 · ${props.taxModeLabel}` : ''}</span>
      <select
        class="input"
        aria-label={`${name} 세금`}
        disabled={throughAgency}
        value={props.own ?? ''}
        onChange={(e) => {
          const v = e.currentTarget.value;
          void controller.setRule(name, { taxMode: v === '' ? null : (v as TaxMode) });
        }}
      >
        <option value="">기본 ({props.defaultLabel})</option>
        {TAX_MODES.map((t) => (
          <option key={t.mode} value={t.mode}>
            {t.label}
          </option>
        ))}
      </select>
    </li>
  );
});
