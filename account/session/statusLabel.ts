// The short account state shown in the headers, and the account sheet's title.

import type { AccountPhase } from './phase';

export type LabelTone = 'plain' | 'warn' | 'ok';

export function statusLabel(phase: AccountPhase, recoveryWaiting: boolean): { text: string; tone: LabelTone } | null {
  if (recoveryWaiting) return { text: '복구 키 보관', tone: 'warn' };
  switch (phase.kind) {
    case 'off':
    case 'checking':
      return null;
    case 'signed-out':
      return { text: '로그인', tone: 'plain' };
    case 'loading':
      return { text: '불러오는 중', tone: 'plain' };
    case 'load-failed':
      return { text: '불러오지 못함', tone: 'warn' };
    case 'new':
      return { text: '보관함 만들기', tone: 'warn' };
    case 'locked':
      return { text: '보관함 열기', tone: 'warn' };
    case 'ready':
      if (phase.status === 'saving') return { text: '저장 중', tone: 'plain' };
      if (phase.status === 'error') return { text: '저장 못 함', tone: 'warn' };
      if (phase.status === 'conflict') return { text: '다른 기기와 다름', tone: 'warn' };
      return { text: '계정에 저장됨', tone: 'ok' };
  }
}

export function sheetTitle(phase: AccountPhase, recoveryWaiting: boolean, signedOutWord = '로그인'): string {
  if (recoveryWaiting) return '복구 키';
  if (phase.kind === 'signed-out') return signedOutWord;
  if (phase.kind === 'new') return '보관 비밀번호 정하기';
  if (phase.kind === 'locked') return '보관함 열기';
  return '계정';
}
