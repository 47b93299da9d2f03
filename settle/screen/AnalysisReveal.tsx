// The auto-analysis reveal: the steps of reading a file light up one by
// one (150 ms apart), then give way to what was found 400 ms after the last.
// It plays once per loaded file per window, and not at all when the system
// asks for reduced motion.

import { useEffect, useState } from 'preact/hooks';
import type { SettlementController } from '../controller/controller';
import { countText } from '../flow/format';

export const STEP_MS = 150;
export const SETTLE_MS = 400;

const SD_LABEL: Record<string, string> = { panda: '팬더티비', youtube: '유튜브', account: '유튜브', chzzk: '치지직' };

export function revealSteps(controller: SettlementController): { title: string; found: string }[] {
  const s = controller.state;
  const computed = s.computed.value!;
  const imported = s.imported.value;
  const files = imported?.files ?? [];
  const rows =
    files.length > 1 || files.some((f) => f.kind === 'xlsx' || f.round)
      ? files.reduce((n, f) => n + f.rows, 0)
      : computed.readCount + computed.skipped;
  const read = `${files.length > 1 ? `파일 ${files.length}개 · ` : ''}${countText(rows)}줄`;
  const cfg = s.payoutState.value!.config;
  const sd = computed.streamDonate?.detected ?? computed.streamDonate?.used;
  const platform = computed.streamDonate
    ? `스트림 도네이트 · ${SD_LABEL[sd ?? ''] ?? '팬더티비'}`
    : (s.presets.value.find((p) => p.id === cfg.platform)?.label ?? '후원 파일');
  const headerOf = (role: string) => Object.entries(computed.mapping).find(([, r]) => r === role)?.[0];
  const columns = ['group', 'subject', 'amount']
    .map(headerOf)
    .filter((h): h is string => h !== undefined)
    .map((h) => `「${h}」`)
    .join(' · ');
  const steps = [
    { title: '파일 읽기', found: read },
    { title: '플랫폼 알아보기', found: platform },
    { title: '칸 맞추기', found: columns },
  ];
  if (computed.rounds.length > 0) steps.push({ title: '회차 나누기', found: `${computed.rounds.length}회차` });
  steps.push({
    title: 'BJ별 합계',
    found: `BJ ${countText(computed.result.totals.groupCount)}명 · 후원자 ${countText(computed.result.totals.uniqueSubjects)}명`,
  });
  return steps;
}

function reducedMotion(): boolean {
  return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches;
}

/** True while this load's reveal is still playing. */
export function useReveal(controller: SettlementController): boolean {
  const s = controller.state;
  const serial = s.loadSerial.value;
  const computed = s.computed.value !== null && !s.computeError.value;
  const [playing, setPlaying] = useState(() => computed && !s.revealed.has(serial) && !reducedMotion());
  useEffect(() => {
    if (!computed) return;
    if (s.revealed.has(serial) || reducedMotion()) {
      s.revealed.add(serial);
      setPlaying(false);
      return;
    }
    s.revealed.add(serial);
    setPlaying(true);
    const steps = revealSteps(controller).length;
    const timer = setTimeout(() => setPlaying(false), STEP_MS * steps + SETTLE_MS);
    return () => clearTimeout(timer);
  }, [serial, computed]);
  return playing;
}

export function AnalysisReveal({ controller }: { controller: SettlementController }) {
  const steps = revealSteps(controller);
  const [lit, setLit] = useState(0);
  useEffect(() => {
    const timers = steps.map((_, k) => setTimeout(() => setLit(k + 1), STEP_MS * (k + 1)));
    return () => timers.forEach(clearTimeout);
  }, [controller.state.loadSerial.value]);
  return (
    <div class="reveal" aria-live="polite">
      <h3 class="reveal-title">자동 분석 중</h3>
      <ol class="reveal-steps">
        {steps.map((step, k) => (
          <li key={step.title} class={k < lit ? 'lit' : ''}>
            <span class="reveal-step">{step.title}</span>
            {k < lit && <span class="reveal-found">{step.found}</span>}
          </li>
        ))}
      </ol>
    </div>
  );
}
