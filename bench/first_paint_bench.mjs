// First screen of /app (or another route): time from the start of
// navigation to the first contentful paint (and to the screen's first heading
// being in the page), in Debian's Chromium against the production build
// (build/web), each run in a fresh context with no cache.
// Usage: node bench/first_paint_bench.mjs [RUNS] [ROUTE, default /app]

import path from 'node:path';
import { existsSync } from 'node:fs';
import { launchChromium, repoRoot, serve } from '../tests/browser/harness.mjs';

const runs = Number(process.argv[2] ?? 15);
const route = process.argv[3] ?? '/app';
const dir = path.join(repoRoot, 'build/web');
if (!existsSync(path.join(dir, 'index.html'))) {
  console.error('build/web is missing: run scripts/build.sh first');
  process.exit(1);
}

const server = await serve(dir);
const browser = await launchChromium();
const paints = [];
const ready = [];
for (let i = 0; i < runs; i++) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  const page = await context.newPage();
  await page.goto(`${server.origin}${route}`);
  await page
    .locator(route === '/app' ? '#settle-heading' : 'h1')
    .first()
    .waitFor({ state: 'attached' });
  const timing = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const read = () => {
          const fcp = performance.getEntriesByName('first-contentful-paint')[0];
          if (!fcp) return requestAnimationFrame(read);
          resolve({ fcp: fcp.startTime, heading: performance.now() });
        };
        read();
      }),
  );
  // The first run warms the operating system's file cache; it is left out.
  if (i > 0) {
    paints.push(timing.fcp);
    ready.push(timing.heading);
  }
  await context.close();
}
await browser.close();
await server.close();

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const fmt = (ms) => `${ms.toFixed(0)} ms`;
console.log(
  `${route} first contentful paint: median ${fmt(median(paints))}, min ${fmt(Math.min(...paints))}, max ${fmt(Math.max(...paints))} (${paints.length} runs)`,
);
