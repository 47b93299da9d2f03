// Column presets of the mapping editor: the three built-in header sets and
// the ones the operator saved.

import type { ColumnMapping, ColumnRole } from '../../session/web/session_types';

export interface ColumnPreset {
  id: string;
  name: string;
  mapping: ColumnMapping;
}

export const COLUMN_ROLES: { role: ColumnRole; label: string }[] = [
  { role: 'group', label: '참여BJ / 그룹' },
  { role: 'subject', label: '후원자 (아이디·닉)' },
  { role: 'amount', label: '후원하트 (금액)' },
  { role: 'amount2', label: '기여도' },
  { role: 'score', label: '점수' },
  { role: 'timestamp', label: '시간' },
  { role: 'source', label: '출처 (계좌·투네이션 등)' },
  { role: 'passthrough', label: '보존 (기타)' },
  { role: 'ignore', label: '무시' },
];

const ROLE_SET = new Set<string>(COLUMN_ROLES.map((r) => r.role));

export const BUILT_IN_PRESETS: ColumnPreset[] = [
  {
    id: 'panda',
    name: 'PandaTV 후원내역',
    mapping: {
      후원시간: 'timestamp',
      '후원 아이디(닉네임)': 'subject',
      후원하트: 'amount',
      참여BJ: 'group',
      하트점수: 'score',
      기여도: 'amount2',
      기타: 'passthrough',
    },
  },
  {
    id: 'weflab',
    name: '위플랩 방송 엑셀 (리스트)',
    mapping: {
      구분: 'passthrough',
      아이디: 'subject',
      닉네임: 'passthrough',
      채팅: 'passthrough',
      스트리머: 'group',
      종류: 'source',
      개수: 'amount',
      기여도: 'amount2',
      배수: 'passthrough',
      등록: 'passthrough',
      메모: 'passthrough',
      시간: 'timestamp',
    },
  },
  {
    id: 'streamdonate',
    name: '스트림 도네이트 엑셀 (전체)',
    mapping: {
      일시: 'timestamp',
      프리셋: 'passthrough',
      플랫폼: 'source',
      후원자: 'subject',
      분류: 'passthrough',
      후원자계정: 'passthrough',
      금액: 'amount',
      부호: 'passthrough',
      BJ: 'group',
      메시지: 'passthrough',
      메모: 'passthrough',
      후원유형: 'passthrough',
    },
  },
];

/** Stored presets read tolerantly: string id and name, mappings holding only the nine roles. */
export function readColumnPresets(value: unknown): ColumnPreset[] {
  if (!Array.isArray(value)) return [];
  const presets: ColumnPreset[] = [];
  for (const entry of value) {
    if (!entry || typeof entry !== 'object') continue;
    const { id, name, mapping } = entry as Record<string, unknown>;
    if (typeof id !== 'string' || typeof name !== 'string') continue;
    const clean: ColumnMapping = {};
    if (mapping && typeof mapping === 'object')
      for (const [header, role] of Object.entries(mapping as Record<string, unknown>))
        if (typeof role === 'string' && ROLE_SET.has(role)) clean[header] = role as ColumnRole;
    presets.push({ id, name, mapping: clean });
  }
  return presets;
}

/** Built-ins not replaced by a user preset of the same id, then the user presets in saving order. */
export function listedPresets(user: ColumnPreset[]): ColumnPreset[] {
  const replaced = new Set(user.map((p) => p.id));
  return [...BUILT_IN_PRESETS.filter((p) => !replaced.has(p.id)), ...user];
}

export function newPresetId(user: ColumnPreset[], name: string): string {
  return `u${user.length + 1}-${Array.from(name.replace(/\s+/gu, '')).slice(0, 12).join('')}`;
}

/** A preset laid onto the file's headers: headers it does not name are kept as passthrough. */
export function presetOnHeaders(preset: ColumnPreset, headers: string[]): ColumnMapping {
  const mapping: ColumnMapping = {};
  for (const header of headers) mapping[header.trim()] = preset.mapping[header.trim()] ?? 'passthrough';
  return mapping;
}
