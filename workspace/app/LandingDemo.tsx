// The animated example of the first slide: figures count up in three phases.

import { useEffect, useState } from 'preact/hooks';
import { Won } from '../ui';
import { COUNT_UP_MS, countedValue, DEMO_PHASES_MS, DEMO_ROWS, DEMO_STATEMENT_NUMBER } from './landingDemo';

export function prefersReducedMotion(): boolean {
  return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches;
}

function useElapsed(): number {
  const reduced = prefersReducedMotion();
  const end = DEMO_PHASES_MS[2] + COUNT_UP_MS;
  const [elapsed, setElapsed] = useState(reduced ? end : 0);
  useEffect(() => {
    if (reduced) return;
    const start = performance.now();
    let frame = 0;
    const tick = (now: number) => {
      const passed = now - start;
      setElapsed(passed);
      if (passed < end) frame = requestAnimationFrame(tick);
    };
    frame = requestAnimationFrame(tick);
    return () => cancelAnimationFrame(frame);
  }, [reduced]);
  return elapsed;
}

export function LandingDemo() {
  const elapsed = useElapsed();
  const phase = (index: 0 | 1 | 2) => elapsed - DEMO_PHASES_MS[index];
  const done = phase(2) >= COUNT_UP_MS;
  return (
    <div class="demo card" aria-label="예시 정산: 네 명의 BJ, 지급률 50%, 3.3% 원천징수" role="img">
      <div class="demo-head">
        <span class="demo-title">시즌 정산 예시</span>
        <span class={`demo-number${phase(2) > 0 ? ' shown' : ''}`}>지급 명세서 {DEMO_STATEMENT_NUMBER}</span>
      </div>
      <table class="demo-table" aria-hidden="true">
        <thead>
          <tr>
            <th>BJ</th>
            <th class="num">총 후원</th>
            <th class="num">정산분 50%</th>
            <th class="num">3.3%</th>
            <th class="num">실이체액</th>
          </tr>
        </thead>
        <tbody>
          {DEMO_ROWS.map((row) => (
            <tr key={row.name}>
              <td>{row.name}</td>
              <td class="num">
                <Won value={countedValue(row.grossKrw, phase(0))} />
              </td>
              <td class="num">
                <Won value={countedValue(row.shareKrw, phase(1))} />
              </td>
              <td class="num tax">
                <Won value={-countedValue(row.taxKrw, phase(2))} />
              </td>
              <td class="num strong">
                <Won value={countedValue(row.netKrw, phase(2))} />
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <p class={`demo-foot${done ? ' shown' : ''}`}>BJ별 명세서 · 은행 대량이체 파일까지 함께 만들어요</p>
    </div>
  );
}
