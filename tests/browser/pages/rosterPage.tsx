// The roster editors over a state kept on this page, as the settlement
// controller will keep it: every edit is recorded in window.rosterEdits and
// the current records are in window.roster.

import { signal } from '@preact/signals';
import { render } from 'preact';
import '../../../workspace/ui/theme.css';
import { engineClient } from '../../../session/web/client';
import { accountReaderOver } from '../../../workspace/roster/accountForms';
import { AgencyEditor, type AgencyActions } from '../../../workspace/roster/AgencyEditor';
import { BjRosterEditor } from '../../../workspace/roster/BjRosterEditor';
import type { Agency, BjChannels, RosterActions, RosterRule } from '../../../workspace/roster/rosterTypes';

// The engine's own reading of account texts and its bank table, from a session of the page's engine worker.
const session = engineClient().openSession();
const reader = accountReaderOver(async (op, args) => (await session).call(op, args));

const rules = signal<Record<string, RosterRule>>({
  바다: { account: '국민 · 123456789012 · 김바다', agency: '하늘엔터' },
  하늘: { account: '신한 이하늘 계좌 나중에' },
  노을: {},
});
const agencies = signal<Agency[]>([{ name: '하늘엔터', feePct: 10, taxMode: 'vat10', account: '', bizNo: '' }]);
const channels = signal<Record<string, BjChannels>>({});
const edits: unknown[] = [];

function publish() {
  Object.assign(window, {
    roster: { rules: rules.value, agencies: agencies.value, channels: channels.value },
    rosterEdits: edits,
  });
}

const actions: RosterActions & AgencyActions = {
  setRule(name, patch) {
    edits.push(['setRule', name, patch]);
    rules.value = { ...rules.value, [name]: { ...rules.value[name], ...patch } };
    publish();
  },
  setChannels(name, next) {
    edits.push(['setChannels', name, next]);
    channels.value = { ...channels.value, [name]: next };
    publish();
  },
  renameAgency(index, name) {
    edits.push(['renameAgency', index, name]);
    const old = agencies.value[index]!.name.trim();
    if (old) {
      const renamed = { ...rules.value };
      for (const [bj, rule] of Object.entries(renamed))
        if ((rule.agency ?? '') === old) renamed[bj] = { ...rule, agency: name };
      rules.value = renamed;
    }
    agencies.value = agencies.value.map((a, i) => (i === index ? { ...a, name } : a));
    publish();
  },
  setAgency(index, patch) {
    edits.push(['setAgency', index, patch]);
    agencies.value = agencies.value.map((a, i) => (i === index ? { ...a, ...patch } : a));
    publish();
  },
  addAgency(index, agency) {
    edits.push(['addAgency', index, agency]);
    agencies.value = [...agencies.value.slice(0, index), agency];
    publish();
  },
  removeAgency(index) {
    edits.push(['removeAgency', index]);
    const name = agencies.value[index]!.name.trim();
    const cleared = { ...rules.value };
    for (const [bj, rule] of Object.entries(cleared))
      if ((rule.agency ?? '').trim() === name) cleared[bj] = { ...rule, agency: '', agencyFeePct: null };
    rules.value = cleared;
    agencies.value = agencies.value.filter((_, i) => i !== index);
    publish();
  },
};

function Page() {
  const names = Object.keys(rules.value);
  return (
    <main
      style={{
        maxWidth: '960px',
        margin: '0 auto',
        padding: '24px',
        display: 'flex',
        flexDirection: 'column',
        gap: '16px',
      }}
    >
      <h1>명단</h1>
      <h2>엔터</h2>
      <AgencyEditor
        agencies={agencies.value}
        rules={rules.value}
        broadcasters={names}
        defaultFee={null}
        reader={reader}
        actions={actions}
      />
      <h2>BJ</h2>
      {names.map((name) => (
        <BjRosterEditor
          key={name}
          name={name}
          rule={rules.value[name]!}
          channels={channels.value[name] ?? {}}
          agencies={agencies.value.map((a) => a.name)}
          reader={reader}
          actions={actions}
        />
      ))}
    </main>
  );
}

publish();
render(<Page />, document.getElementById('app')!);
