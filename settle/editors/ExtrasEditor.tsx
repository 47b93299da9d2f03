// `extras`: support per round, each broadcaster's supports and deductions
// (edited in the broadcaster's detail), and the season's expenses.

import { memo } from 'preact/compat';
import { wonText } from '../flow/format';
import { MoneyInput } from '../ui/kit';
import type { EditorProps } from './editor_props';
import { LineEditor } from './LineEditor';

export function ExtrasEditor({
  controller,
  openDetail,
  role = 'owner',
}: EditorProps & { openDetail?: (name: string) => void; role?: 'owner' | 'manager' | 'staff' }) {
  const s = controller.state;
  const state = s.payoutState.value!;
  const cfg = state.config;
  const rows = (s.payout.value?.rows ?? []).filter((r) => !r.isUnassigned);
  const roundCount = s.selectedRounds.value?.length ?? s.computed.value?.rounds.length ?? 0;
  const supportTotal = rows.reduce(
    (sum, r) => sum + r.supports.filter((l) => l.label.startsWith('회차당 지원금')).reduce((n, l) => n + l.amount, 0),
    0,
  );
  const roundLine =
    (roundCount > 0
      ? `후원을 받은 회차마다 더해요 · 회차 ${roundCount}개`
      : '회차 정보가 없어 한 번 출연으로 계산해요') + (supportTotal !== 0 ? ` · 합계 ${wonText(supportTotal)}` : '');
  return (
    <div class="editor">
      <h3>회차당 지원금</h3>
      <div class="bj-row">
        <span class="bj-name">출연 1회당 (헤어 · 메이크업 등)</span>
        <span class="bj-amount">{roundLine}</span>
        <MoneyInput
          aria-label="출연 1회당 지원금"
          value={cfg.roundSupportKrw ?? 0}
          onChange={(won) => void controller.setSeasonConfig({ roundSupportKrw: won > 0 ? won : null })}
        />
      </div>
      <h3>BJ 지원금 · 공제</h3>
      <ul class="bj-buttons">
        {rows.map((r) => {
          const rule = state.rules[r.name];
          return (
            <SupportButton
              key={r.name}
              controller={controller}
              name={r.name}
              support={(rule?.supports ?? []).reduce((n, l) => n + l.amount, 0)}
              deduction={(rule?.deductions ?? []).reduce((n, l) => n + l.amount, 0)}
              openDetail={openDetail}
            />
          );
        })}
      </ul>
      {role === 'staff' ? (
        <p class="muted">시즌 운영 지출은 대표 · 관리자만 넣고 봐요.</p>
      ) : (
        <LineEditor
          title="시즌 운영 지출"
          lines={cfg.expenses}
          addLabel="지출 추가"
          placeholder="예: 스튜디오 대관"
          onChange={(expenses) => void controller.setSeasonConfig({ expenses })}
        />
      )}
    </div>
  );
}

const SupportButton = memo(function SupportButton(props: {
  controller: EditorProps['controller'];
  name: string;
  support: number;
  deduction: number;
  openDetail?: (name: string) => void;
}) {
  const { controller, name, openDetail } = props;
  const parts = [
    props.support ? `지원금 +${wonText(props.support)}` : '',
    props.deduction ? `공제 −${wonText(props.deduction)}` : '',
  ]
    .filter(Boolean)
    .join(' · ');
  return (
    <li>
      <button
        type="button"
        class="bj-button"
        aria-label={`${name} 지원금 · 공제 넣기`}
        onClick={() =>
          openDetail ? openDetail(name) : controller.notify(`${name}의 지원금 · 공제는 BJ 상세에서 넣어요`)
        }
      >
        <span class="bj-name">{name}</span>
        <span class="bj-amount">{parts || '없음'}</span>
        <span class="bj-action">넣기</span>
      </button>
    </li>
  );
});
