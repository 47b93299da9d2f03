// The roster editors over a state kept on this page, as the settlement
// controller will keep it: every edit is recorded in window.rosterEdits and
// the current records are in window.roster.

import { signal } from '@preact/signals';
import { render } from 'preact';
import '../../../workspace/ui/theme.css';
import type { AccountReader } from '../../../workspace/roster/accountForms';
import { AgencyEditor } from '../../../workspace/roster/AgencyEditor';
import { BjRosterEditor } from '../../../workspace/roster/BjRosterEditor';
import {
  newAgency,
  type Agency,
  type BjChannels,
  type RosterActions,
  type RosterRule,
} from '../../../workspace/roster/rosterTypes';

// A few banks of the engine's table and a reading of "{bank} · {number} · {holder}" texts, for this page only.
const banks = [
  { name: '국민은행', code: '004', keys: ['국민', 'kb'] },
  { name: '신한은행', code: '088', keys: ['신한'] },
  { name: '카카오뱅크', code: '090', keys: ['카카오'] },
];
const reader: AccountReader = {
  banks,
  parse(text) {
    const t = text.trim();
    if (!t.includes('·')) return { bank: '', number: '', holder: '', ok: false };
    const [bank = '', number = '', ...rest] = t.split(/\s*·\s*/);
    return { bank, number, holder: rest.filter(Boolean).join(' '), ok: bank !== '' && number !== '' };
  },
  findBank(text) {
    const key = text.toLowerCase().replace(/\s|은행|뱅크/g, '');
    return banks.find((bank) => bank.name === text || bank.keys.includes(key)) ?? null;
  },
};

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

const actions: RosterActions = {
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
  addAgency() {
    edits.push(['addAgency']);
    agencies.value = [...agencies.value, newAgency()];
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
        defaultFeePct={null}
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
