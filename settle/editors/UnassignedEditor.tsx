// `unassigned`: who each ownerless donation belongs to (for this window).

import { wonText } from '../flow/format';
import type { EditorProps } from './editor_props';

export function UnassignedEditor({ controller }: EditorProps) {
  const s = controller.state;
  const list = s.computed.value?.unassigned ?? [];
  const extra = new Map(s.unassignedWon.value.map((u) => [u.key, u]));
  const groups = (s.computed.value?.result.groups ?? []).filter((g) => !g.isUnassigned).map((g) => g.name);
  const more = (s.computed.value?.unassignedCount ?? 0) - list.length;
  return (
    <>
      {more > 0 && (
        <p class="muted">
          먼저 {list.length}건을 보여 줘요. 나머지 {more}건은 고르지 않으면 회사 몫으로 둬요.
        </p>
      )}
      <ul class="bj-rows">
        {list.map((u) => {
          const won = extra.get(u.key);
          const line = [u.round, u.time.slice(0, 16), u.nick ? `후원자 ${u.nick}` : ''].filter(Boolean).join(' · ');
          return (
            <li key={u.key} class="bj-row wrap">
              <span class="bj-name">
                {wonText(won?.krw ?? 0)} {u.source}
              </span>
              <span class="bj-amount">{line}</span>
              <select
                class="input"
                aria-label={`${line || u.key} 후원 주인`}
                value={s.assignments.value[u.key] ?? ''}
                onChange={(e) => void controller.assignDonation(u.key, e.currentTarget.value)}
              >
                <option value="">회사 몫으로 두기</option>
                {groups.map((g) => (
                  <option key={g} value={g}>
                    {g}
                  </option>
                ))}
              </select>
              {won?.bankDeposit && (
                <span class="field-hint warn">
                  BJ를 못 찾은 계좌 입금 같아요. 통장에서 이 시각 · 금액으로 보낸 분을 확인해 주세요
                </span>
              )}
            </li>
          );
        })}
      </ul>
    </>
  );
}
