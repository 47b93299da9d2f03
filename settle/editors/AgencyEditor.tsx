// `agency`: the roster's agency editor over the settlement controller, with
// each agency's status from the settlement, then who is paid where.

import { useMemo } from 'preact/hooks';
import { AgencyEditor as RosterAgencyEditor, type AgencyActions } from '../../workspace/roster/AgencyEditor';
import type { SettlementController } from '../controller/controller';
import { pctText, wonText } from '../flow/format';
import type { Agency } from '../types';
import { accountReaderOf } from './account_reader';
import type { EditorProps } from './editor_props';

function members(controller: SettlementController): string[] {
  return (controller.state.payout.value?.rows ?? []).filter((r) => !r.isMcOnly && !r.isUnassigned).map((r) => r.name);
}

/** The editor's edits as controller operations, each on the agencies as they stand when asked. */
function agencyActions(controller: SettlementController): AgencyActions {
  const agencies = () => controller.state.payoutState.peek()!.config.agencies;
  return {
    setRule: (name, patch) => void controller.setRule(name, patch),
    renameAgency: (index, name) => void controller.renameAgency(index, name),
    setAgency: (index, patch) =>
      void controller.setSeasonConfig({ agencies: agencies().map((a, i) => (i === index ? { ...a, ...patch } : a)) }),
    addAgency: (index, agency) =>
      void controller.setSeasonConfig({ agencies: [...agencies().slice(0, index), agency] }),
    removeAgency(index) {
      const name = agencies()[index]?.name.trim() ?? '';
      const rules = controller.state.payoutState.peek()!.rules;
      void controller.setSeasonConfig({ agencies: agencies().filter((_, i) => i !== index) });
      if (name)
        for (const [bj, rule] of Object.entries(rules))
          if (rule.agency.trim() === name) void controller.setRule(bj, { agency: '', agencyFeePct: null });
    },
  };
}

export function AgencyEditor({ controller }: EditorProps) {
  const s = controller.state;
  const state = s.payoutState.value!;
  const cfg = state.config;
  const bjs = members(controller);
  const named = cfg.agencies.filter((a) => a.name.trim());
  const belongsTo = (bj: string) => {
    const agency = (state.rules[bj]?.agency ?? '').trim();
    return agency && named.some((a) => a.name.trim() === agency) ? agency : '';
  };
  const actions = useMemo(() => agencyActions(controller), [controller]);
  const statusOf = (agency: Agency): string | null => {
    const recipient = s.payout.value?.recipients.find((r) => r.kind === 'agency' && r.name === agency.name.trim());
    if (!recipient) return null;
    const rate = recipient.agencyFeeParts.length > 1 ? 'BJ마다' : pctText(recipient.agencyFeePct);
    const fee = recipient.agencyFeeKrw > 0 ? `엔터피 ${rate} ${wonText(recipient.agencyFeeKrw)}` : '엔터피 없음';
    return `소속 ${recipient.members.length}명 · ${fee} · 엔터로 이체 ${wonText(recipient.transferKrw)}`;
  };
  return (
    <div class="editor">
      <RosterAgencyEditor
        agencies={cfg.agencies}
        rules={state.rules}
        broadcasters={bjs}
        defaultFee={cfg.defaultAgencyFeePct == null ? null : pctText(cfg.defaultAgencyFeePct)}
        reader={accountReaderOf(controller)}
        actions={actions}
        statusOf={statusOf}
      />
      {named.length > 0 && bjs.length > 0 && (
        <div class="payees">
          <h3>받는 곳 한눈에</h3>
          <ul>
            {[...named.map((a) => a.name.trim()), ''].map((name) => {
              const list = bjs.filter((bj) => belongsTo(bj) === name);
              return (
                <li key={name || '개인 지급'}>
                  <span class="bj-name">{name || '개인 지급'}</span>
                  <span class="bj-amount">{list.length > 0 ? `${list.length}명 · ${list.join(', ')}` : '없음'}</span>
                </li>
              );
            })}
          </ul>
        </div>
      )}
    </div>
  );
}
