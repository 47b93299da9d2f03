// The side list's one-line summary of each question, from the controller's
// state and the engine's latest settlement.

import type { SettlementController } from '../controller/controller';
import { taxModeLabel, type PayCycle } from '../types';
import { countText, pctText, wonText } from './format';
import type { QuestionId } from './questions';
import { namesWithMore } from '../../workspace/ui/listText';

const WEEKDAYS = ['일', '월', '화', '수', '목', '금', '토'];

function dateLabel(date: string): string {
  const [, m, d] = date.split('-').map(Number);
  return `${m}월 ${d}일`;
}

export function cycleLabel(cycle: PayCycle): string {
  if (cycle.every === 'week') return `매주 ${WEEKDAYS[cycle.weekday ?? 5]}요일`;
  return cycle.day === -1 ? '매월 말일' : `매월 ${cycle.day ?? 25}일`;
}

/** The next pay day of a cycle, counting from `today` (that day included). */
export function nextPayDate(cycle: PayCycle, today: Date): string {
  const d = new Date(today.getFullYear(), today.getMonth(), today.getDate());
  const iso = (x: Date) =>
    `${x.getFullYear()}-${String(x.getMonth() + 1).padStart(2, '0')}-${String(x.getDate()).padStart(2, '0')}`;
  if (cycle.every === 'week') {
    while (d.getDay() !== (cycle.weekday ?? 5)) d.setDate(d.getDate() + 1);
    return iso(d);
  }
  const dayIn = (year: number, month: number) =>
    cycle.day === -1 ? new Date(year, month + 1, 0).getDate() : (cycle.day ?? 25);
  let candidate = new Date(d.getFullYear(), d.getMonth(), dayIn(d.getFullYear(), d.getMonth()));
  if (candidate < d) candidate = new Date(d.getFullYear(), d.getMonth() + 1, dayIn(d.getFullYear(), d.getMonth() + 1));
  return iso(candidate);
}

export function summaryOf(id: QuestionId, c: SettlementController, today = new Date()): string {
  const s = c.state;
  const state = s.payoutState.value;
  if (!state) return '';
  const cfg = state.config;
  const payout = s.payout.value;
  const computed = s.computed.value;
  switch (id) {
    case 'platform':
      // Before the first choice the payout is off only because nothing was chosen yet.
      if (!state.enabled) return state.answered.includes('platform') ? '지급 계산 없이 후원 집계만' : '고르지 않음';
      return s.presets.value.find((p) => p.id === cfg.platform)?.label ?? '고르지 않음';
    case 'file': {
      const imported = s.imported.value;
      if (!s.file.value || !imported) return '아직 없음';
      const parts = [imported.files.length > 1 ? `파일 ${imported.files.length}개` : s.file.value.name];
      if (imported.rounds.length > 0) parts.push(imported.rounds.join(', '));
      if (computed) parts.push(`후원 ${countText(computed.rowCount)}건`);
      return parts.join(' · ');
    }
    case 'season':
      return cfg.season.trim() || '이름 없음';
    case 'fees':
      if (cfg.sourceFees.length === 0) return '없음';
      return cfg.sourceFees
        .map(
          (f) =>
            `${f.label || '이름 없음'} ${pctText(f.deductPct)}${f.perCountKrw > 0 ? ` + 건당 ${wonText(f.perCountKrw)}` : ''}`,
        )
        .join(' · ');
    case 'company':
      if (payout)
        return [
          `환전율 ${pctText(payout.summary.companyNetPct)}`,
          ...payout.summary.codeGroups.map((g) => `${pctText(g.pct)} ${g.names.length}명`),
        ].join(' · ');
      return `환전율 ${pctText(cfg.companyNetPct)}`;
    case 'rate':
      return cfg.defaultRatePct != null ? pctText(cfg.defaultRatePct) : '아직 안 정함';
    case 'agencyFee':
      return cfg.defaultAgencyFeePct != null ? pctText(cfg.defaultAgencyFeePct) : '아직 안 정함 (0%)';
    case 'rates': {
      const own = Object.entries(state.rules)
        .filter(([, r]) => r.ratePct != null)
        .map(([name, r]) => `${name} ${pctText(r.ratePct!)}`);
      return own.length === 0 ? '모두 기본 지급률' : namesWithMore(own, 4, '명');
    }
    case 'agency': {
      const named = cfg.agencies.filter((a) => a.name.trim());
      if (named.length === 0) return '없음 · 모두 개인 지급';
      const parts = named.map((a) => `${a.name} ${pctText(a.feePct ?? cfg.defaultAgencyFeePct ?? 0)}`).join(' · ');
      return payout && payout.summary.agencyFeeTotal > 0
        ? `${parts} · 엔터피 ${wonText(payout.summary.agencyFeeTotal)}`
        : parts;
    }
    case 'p2p': {
      const p2p = payout?.summary.p2p;
      if (!p2p) return '없음';
      let text = cfg.p2pSeparate
        ? `엔터피 안 줌${cfg.sourceFees.length === 0 ? ` · 회사 환전 ${pctText(p2p.codePct)}` : ''}`
        : '일반 후원과 같이';
      text += ` · ${countText(p2p.count)}건 ${wonText(p2p.krw)} (${pctText(p2p.sharePct)})`;
      if (p2p.unconfirmed.length > 0) text += ` · 처음 보는 사이트 ${p2p.unconfirmed.length}곳 확인 필요`;
      return text;
    }
    case 'mc': {
      const entries = cfg.mcFees.filter((m) => m.name.trim() && m.pct > 0).map((m) => `${m.name} ${pctText(m.pct)}`);
      if (entries.length === 0) return '없음';
      return payout ? `${entries.join(' · ')} · ${wonText(payout.summary.mcFeeTotal)}` : entries.join(' · ');
    }
    case 'tax': {
      const others = Object.values(state.rules).filter(
        (r) => r.taxMode != null && r.taxMode !== cfg.defaultTaxMode,
      ).length;
      return `대부분 ${taxModeLabel(cfg.defaultTaxMode)}${others > 0 ? ` · 다른 BJ ${others}명` : ''}`;
    }
    case 'ranks': {
      const priced = cfg.rankPrizes.filter((p) => p.amount !== 0);
      if (priced.length === 0) return '없음';
      const head =
        priced
          .slice(0, 3)
          .map((p) => `${p.label} ${wonText(p.amount)}`)
          .join(' · ') + (priced.length > 3 ? ' 외' : '');
      const total = payout ? payout.rows.reduce((sum, r) => sum + r.prizeTotal, 0) : 0;
      return payout ? `${head} · 합계 ${wonText(total)}` : head;
    }
    case 'unassigned': {
      const count = computed?.unassignedCount ?? 0;
      const assigned = computed?.unassignedAssigned ?? 0;
      // The won of what is left unassigned: the settlement's, else each donation's own won added up.
      const won =
        payout?.summary.unownedKrw ??
        s.unassignedWon.value.filter((u) => !s.assignments.value[u.key]).reduce((n, u) => n + u.krw, 0);
      return assigned > 0
        ? `${countText(count)}건 중 ${countText(assigned)}건 BJ 지정 · 나머지 ${wonText(won)} 회사 몫`
        : `${countText(count)}건 · ${wonText(won)} 모두 회사 몫`;
    }
    case 'extras': {
      const parts: string[] = [];
      if (cfg.roundSupportKrw) parts.push(`회차당 ${wonText(cfg.roundSupportKrw)}`);
      const rules = Object.values(state.rules);
      const supports = rules.reduce((n, r) => n + r.supports.length, 0);
      const deductions = rules.reduce((n, r) => n + r.deductions.length, 0);
      if (supports) parts.push(`지원금 ${supports}건`);
      if (deductions) parts.push(`공제 ${deductions}건`);
      if (cfg.expenses.length) parts.push(`운영 지출 ${cfg.expenses.length}건`);
      return parts.length ? parts.join(' · ') : '없음';
    }
    case 'payday':
      if (cfg.payCycle) return `${cycleLabel(cfg.payCycle)} · 다음 ${dateLabel(nextPayDate(cfg.payCycle, today))}`;
      if (cfg.payDate) return dateLabel(cfg.payDate);
      return '정하지 않음';
  }
}
