// "열 인식 바꾸기": a role for every column, saved column presets.

import { useState } from 'preact/hooks';
import type { ColumnMapping, ColumnRole } from '../engine_client';
import type { SettlementController } from '../controller/controller';
import { COLUMN_ROLES, presetOnHeaders } from '../controller/column_presets';
import { Button, StatusLine } from '../ui/kit';

export function ColumnEditor({ controller, onClose }: { controller: SettlementController; onClose: () => void }) {
  const s = controller.state;
  const computed = s.computed.value!;
  const headers = computed.headers;
  const [mapping, setMapping] = useState<ColumnMapping>(() => ({ ...(s.mappingOverride.value ?? computed.mapping) }));
  const [name, setName] = useState('');
  const [saved, setSaved] = useState<{ text: string; bad: boolean } | null>(null);
  const presets = controller.columnPresets();

  function save() {
    if (!name.trim()) return;
    const text = controller.saveColumnPreset(name, mapping);
    const bad = text.startsWith('저장하지 못했어요');
    setSaved({ text, bad });
    if (!bad) setName('');
  }

  return (
    <section class="column-editor" aria-labelledby="column-editor-title">
      <div class="rule-head">
        <h3 id="column-editor-title">열 인식 바꾸기</h3>
        <Button variant="ghost" onClick={onClose}>
          닫기
        </Button>
      </div>
      <p class="muted">
        각 열의 뜻을 골라 주세요. 꼭 필요한 건 <strong>참여BJ · 후원자 · 후원하트</strong> 3가지예요.
      </p>
      <label class="field">
        <span class="field-label">저장한 열 설정</span>
        <select
          class="input"
          value=""
          onChange={(e) => {
            const preset = presets.find((p) => p.id === e.currentTarget.value);
            if (preset) setMapping(presetOnHeaders(preset, headers));
            e.currentTarget.value = '';
          }}
        >
          <option value="">불러오기…</option>
          {presets.map((p) => (
            <option key={p.id} value={p.id}>
              {p.name}
            </option>
          ))}
        </select>
      </label>
      <ul class="column-rows">
        {headers.map((header, index) => {
          const key = header.trim();
          const shown = key || '(빈 헤더)';
          return (
            <li key={index} class="bj-row">
              <span class="bj-name">{shown}</span>
              <select
                class="input"
                aria-label={`${shown} 열의 뜻`}
                value={mapping[key] ?? 'passthrough'}
                onChange={async (e) => {
                  const role = e.currentTarget.value as ColumnRole;
                  setMapping(await controller.reassignColumn(mapping, key, role));
                }}
              >
                {COLUMN_ROLES.map((r) => (
                  <option key={r.role} value={r.role}>
                    {r.label}
                  </option>
                ))}
              </select>
            </li>
          );
        })}
      </ul>
      <div class="rule-head">
        <input
          type="text"
          class="input"
          aria-label="열 설정 이름"
          value={name}
          placeholder="이 열 설정을 이름 붙여 저장…"
          onInput={(e) => setName(e.currentTarget.value)}
          onKeyDown={(e) => {
            if (e.key === 'Enter' && !e.isComposing) save();
          }}
        />
        <Button variant="outline" onClick={save}>
          저장
        </Button>
      </div>
      {saved && <StatusLine tone={saved.bad ? 'bad' : 'ok'}>{saved.text}</StatusLine>}
      <div class="actions">
        <Button
          variant="secondary"
          onClick={() => {
            void controller.setMappingOverride(mapping);
            onClose();
          }}
        >
          적용
        </Button>
        <Button
          variant="ghost"
          onClick={() => {
            void controller.setMappingOverride(null);
            onClose();
          }}
        >
          기본 자동 인식
        </Button>
      </div>
    </section>
  );
}
