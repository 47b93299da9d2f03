// The engine's first large import in a fresh worker runs several times
// slower than the next one: the WebAssembly code is still in its baseline
// tier. Reading a small made-up donation file once, while the operator is
// still on the first questions, brings the import's code to its optimised
// tier before the real file comes (measured in Chromium: 100,000 lines
// 1.3 s cold, 0.3 s after a 2,000-line read). Once per engine client.

import type { EngineClient } from '../../session/web/client';

const warmed = new WeakSet<EngineClient>();
const LINES = 2000;

/** A 팬더티비-shaped history of made-up donations (no one's data). */
function madeUpHistory(): Uint8Array {
  const lines = ['후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타'];
  for (let i = 0; i < LINES; i++) {
    const minute = String(i % 60).padStart(2, '0');
    const site = i % 7 === 0 ? '@site' : '';
    lines.push(
      `2026-01-01 20:${minute}:00,fan${i % 300}${site}(팬${i % 300}),${100 + (i % 50) * 10},(부장) 비제이${i % 30},0,0,`,
    );
  }
  return new TextEncoder().encode(lines.join('\n'));
}

export function warmUpEngine(client: EngineClient): void {
  if (warmed.has(client)) return;
  warmed.add(client);
  void (async () => {
    const session = await client.openSession();
    try {
      await session.acceptFiles([{ name: 'warm-up.csv', bytes: madeUpHistory() }]);
    } finally {
      await session.close();
    }
  })().catch(() => undefined);
}
