// `payday`: a weekly or monthly pay day, one date, or none.

import { useState } from 'preact/hooks';
import type { PayCycle } from '../types';
import { Chip, ChipGroup } from '../ui/kit';
import type { EditorProps } from './editor_props';

type Kind = 'week' | 'month' | 'date' | 'none';

const WEEKDAYS: { day: number; text: string }[] = [1, 2, 3, 4, 5, 6, 0].map((day) => ({
  day,
  text: `${['일', '월', '화', '수', '목', '금', '토'][day]}요일`,
}));

function validDate(text: string): boolean {
  if (!/^\d{4}-\d{2}-\d{2}$/u.test(text)) return false;
  const [y, m, d] = text.split('-').map(Number);
  const date = new Date(y, m - 1, d);
  return date.getFullYear() === y && date.getMonth() === m - 1 && date.getDate() === d;
}

export function PaydayEditor({ controller }: EditorProps) {
  const cfg = controller.state.payoutState.value!.config;
  const stored: Kind = cfg.payCycle ? cfg.payCycle.every : cfg.payDate ? 'date' : 'none';
  const [chosen, setChosen] = useState<Kind | null>(null);
  // "날짜 하나" stays chosen while no date is entered yet.
  const kind: Kind = chosen === 'date' && stored === 'none' ? 'date' : stored;
  const lastWeekday = cfg.payCycle?.every === 'week' ? cfg.payCycle.weekday : 5;
  const lastDay = cfg.payCycle?.every === 'month' ? cfg.payCycle.day : 25;

  function choose(next: Kind) {
    setChosen(next);
    if (next === 'week' || next === 'month') {
      const payCycle: PayCycle =
        next === 'week' ? { every: 'week', weekday: lastWeekday } : { every: 'month', day: lastDay };
      void controller.setSeasonConfig({ payCycle, payDate: null });
    } else if (next === 'date') {
      void controller.setSeasonConfig({
        payCycle: null,
        ...(cfg.payDate && validDate(cfg.payDate) ? {} : { payDate: null }),
      });
    } else void controller.setSeasonConfig({ payCycle: null, payDate: null });
  }

  return (
    <div class="editor">
      <span class="field-label">정산 주기</span>
      <ChipGroup<Kind>
        label="정산 주기"
        options={[
          { value: 'week', text: '매주' },
          { value: 'month', text: '매월' },
          { value: 'date', text: '날짜 하나' },
          { value: 'none', text: '안 정함' },
        ]}
        value={kind}
        onChange={choose}
      />
      {kind === 'week' && (
        <div class="chip-row" role="group" aria-label="요일">
          {WEEKDAYS.map((w) => (
            <Chip
              key={w.day}
              selected={lastWeekday === w.day}
              onSelect={() => void controller.setSeasonConfig({ payCycle: { every: 'week', weekday: w.day } })}
            >
              {w.text}
            </Chip>
          ))}
        </div>
      )}
      {kind === 'month' && (
        <label class="field">
          <span class="field-label">날짜</span>
          <select
            class="input"
            value={String(lastDay)}
            onChange={(e) =>
              void controller.setSeasonConfig({ payCycle: { every: 'month', day: Number(e.currentTarget.value) } })
            }
          >
            {Array.from({ length: 28 }, (_, i) => (
              <option key={i + 1} value={String(i + 1)}>
                {i + 1}일
              </option>
            ))}
            <option value="-1">말일</option>
          </select>
        </label>
      )}
      {kind === 'date' && (
        <label class="field">
          <span class="field-label">정산 예정일</span>
          <input
            type="date"
            class="input"
            value={cfg.payDate ?? ''}
            onChange={(e) => {
              const v = e.currentTarget.value;
              if (validDate(v)) void controller.setSeasonConfig({ payDate: v });
            }}
          />
        </label>
      )}
    </div>
  );
}
