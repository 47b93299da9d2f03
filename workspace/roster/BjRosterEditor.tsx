// One BJ's roster fields: payee account, business number, memo, agency
// membership, own exchange code and agency fee, and channel ids.

import { useState } from 'preact/hooks';
import { PercentInput } from '../ui';
import './roster.css';
import { AccountEditor } from './AccountEditor';
import type { AccountReader } from './accountForms';
import { CHANNEL_PLATFORMS, readChannelInput, type ChannelPlatform } from './channels';
import type { BjChannels, RosterActions, RosterRule } from './rosterTypes';

export interface BjRosterEditorProps {
  name: string;
  rule: RosterRule;
  channels: BjChannels;
  /** Names of the registered agencies. */
  agencies: readonly string[];
  reader: AccountReader;
  actions: Pick<RosterActions, 'setRule' | 'setChannels'>;
  /** The season's exchange code, shown as the placeholder of the own code. */
  seasonCodePct?: number | null;
}

function ChannelField({
  name,
  platform,
  label,
  value,
  onSave,
}: {
  name: string;
  platform: ChannelPlatform;
  label: string;
  value: string;
  onSave: (id: string) => void;
}) {
  const [text, setText] = useState(value);
  const [refused, setRefused] = useState(false);
  const commit = () => {
    const id = readChannelInput(platform, text);
    if (id === null) {
      setRefused(true);
      return;
    }
    setRefused(false);
    setText(id);
    if (id !== value) onSave(id);
  };
  return (
    <label class="field">
      <span class="field-label">{label}</span>
      <input
        class="input"
        aria-label={`${name} ${label} 채널`}
        aria-invalid={refused}
        placeholder={platform === 'youtube' ? '@핸들 또는 채널 주소' : '아이디 또는 방송국 주소'}
        value={text}
        onInput={(event) => setText(event.currentTarget.value)}
        onBlur={commit}
        onKeyDown={(event) => event.key === 'Enter' && commit()}
      />
      {refused && <span class="field-hint warn">{label} 아이디나 주소를 알아보지 못했어요. 다시 확인해 주세요</span>}
    </label>
  );
}

export function BjRosterEditor({
  name,
  rule,
  channels,
  agencies,
  reader,
  actions,
  seasonCodePct,
}: BjRosterEditorProps) {
  const agency = (rule.agency ?? '').trim();
  const registered = agencies.some((entry) => entry.trim() === agency);
  return (
    <section class="roster-editor card" aria-label={`${name} 정보`}>
      <h3>{name}</h3>
      <AccountEditor
        owner={name}
        value={rule.account ?? ''}
        reader={reader}
        onChange={(account) => actions.setRule(name, { account })}
      />
      <div class="roster-grid">
        <label class="field">
          <span class="field-label">사업자번호</span>
          <input
            class="input"
            placeholder="000-00-00000"
            aria-label={`${name} 사업자번호`}
            value={rule.bizNo ?? ''}
            onInput={(event) => actions.setRule(name, { bizNo: event.currentTarget.value })}
          />
        </label>
        <label class="field">
          <span class="field-label">소속 엔터</span>
          <select
            class="input"
            aria-label={`${name} 소속 엔터`}
            value={agency}
            onChange={(event) => actions.setRule(name, { agency: event.currentTarget.value, agencyFeePct: null })}
          >
            <option value="">개인 지급</option>
            {agency !== '' && !registered && <option value={agency}>{agency} (등록 안 된 엔터)</option>}
            {agencies
              .filter((entry) => entry.trim() !== '')
              .map((entry) => (
                <option key={entry} value={entry.trim()}>
                  {entry}
                </option>
              ))}
          </select>
        </label>
        <label class="field">
          <span class="field-label">자기 환전 코드</span>
          <PercentInput
            clearable
            aria-label={`${name} 자기 환전 코드`}
            placeholder={seasonCodePct === null || seasonCodePct === undefined ? '시즌 코드' : String(seasonCodePct)}
            value={rule.codePct ?? null}
            onChange={(codePct) => actions.setRule(name, { codePct })}
          />
        </label>
        {registered && agency !== '' && (
          <label class="field">
            <span class="field-label">엔터피 (이 BJ만)</span>
            <PercentInput
              clearable
              aria-label={`${name} 엔터피`}
              placeholder="엔터 기본"
              value={rule.agencyFeePct ?? null}
              onChange={(agencyFeePct) => actions.setRule(name, { agencyFeePct })}
            />
          </label>
        )}
      </div>
      <label class="field">
        <span class="field-label">메모</span>
        <input
          class="input"
          aria-label={`${name} 메모`}
          placeholder="예: 월말에 한 번에 정산"
          value={rule.note ?? ''}
          onInput={(event) => actions.setRule(name, { note: event.currentTarget.value })}
        />
      </label>
      <div class="roster-grid">
        {CHANNEL_PLATFORMS.map((platform) => (
          <ChannelField
            key={platform.id}
            name={name}
            platform={platform.id}
            label={platform.label}
            value={channels[platform.id] ?? ''}
            onSave={(id) => {
              const next = { ...channels, [platform.id]: id };
              if (id === '') delete next[platform.id];
              actions.setChannels(name, next);
            }}
          />
        ))}
      </div>
    </section>
  );
}
