// Where a rate edit's time goes on the settlement screen (300 broadcasters):
// the engine calls it makes, and a Chromium trace of the page's main thread
// (script, style, layout, paint) between the keystroke and the painted
// frame. Run after the build:
//   node bench/settle_rate_profile.mjs [default|own] [trace.json]

import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { build } from 'vite';
import { launchChromium, repoRoot, serve } from '../tests/browser/harness.mjs';

const which = process.argv[2] ?? 'default';
const traceOut = process.argv[3];
const dir = await mkdtemp(path.join(tmpdir(), 'moasem-rate-'));
const lines = ['후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타'];
for (let i = 0; i < 6000; i++) lines.push(`2026-03-01 20:${String(i % 60).padStart(2, '0')}:00,fan${i}(팬${i}),${100 + (i % 9) * 10},비제이${i % 300},0,0,`);
const many = path.join(dir, 'many.csv');
await writeFile(many, lines.join('\n'));

// Not minified, so that the profile names the page's own functions.
const outDir = path.join(repoRoot, 'build/web-test/settle-profile');
await rm(outDir, { recursive: true, force: true });
await build({
  root: repoRoot,
  configFile: path.join(repoRoot, 'vite.config.ts'),
  mode: 'settle-dev',
  logLevel: 'silent',
  build: { outDir, minify: false },
});
const server = await serve(outDir);
const browser = await launchChromium();
const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, reducedMotion: 'reduce' });
await context.addInitScript(() => {
  const post = Worker.prototype.postMessage;
  window.__ops = [];
  const names = new Map();
  window.__engine = [];
  Worker.prototype.postMessage = function (message, ...rest) {
    if (!this.__watched) {
      this.__watched = true;
      this.addEventListener('message', (event) => {
        const m = event.data;
        if (m && m.type === 'answer' && names.has(m.id)) window.__ops.push(`←${names.get(m.id)}@${performance.now().toFixed(1)}`);
        if (m && m.type === 'answer' && names.has(m.id))
          window.__engine.push(`${names.get(m.id)} ${(m.engineMs ?? 0).toFixed(1)} ms, ${(m.json?.length ?? 0) / 1000} kB`);
      });
    }
    if (message && message.op) {
      names.set(message.id, message.op);
      window.__ops.push(`${message.op}@${performance.now().toFixed(1)}`);
    }
    return post.call(this, message, ...rest);
  };
});
const page = await context.newPage();
await page.goto(`${server.origin}/settle/dev/index.html`);
await page.getByRole('button', { name: /^팬더티비/ }).click();
await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
await page.locator('.drop-zone').evaluate((element, data) => {
  const transfer = new DataTransfer();
  transfer.items.add(new File([data], 'many.csv'));
  element.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
}, await readFile(many, 'utf8'));
await page.getByText('자동 분석 완료').first().waitFor();
await page.getByRole('button', { name: '한눈에 보기' }).first().click();
await page.locator('#side-editor-rate input').waitFor();
await page.locator('.transfer-total').waitFor();
const field = which === 'own' ? 'input[aria-label="비제이17 지급률 (BJ별 지급 표)"]' : '#side-editor-rate input';

async function edit(value, selector = field) {
  return page.evaluate(
    ([selector, text]) =>
      new Promise((done) => {
        window.__ops = [];
        window.__engine = [];
        if (window.__renders) for (const k of Object.keys(window.__renders)) delete window.__renders[k];
        const watched = ['.money-figures', '.broadcasters .card-head', '.transfer-total'].map((s) => document.querySelector(s));
        const before = watched.map((e) => e.textContent);
        const start = performance.now();
        const seen = new MutationObserver(() => {
          if (watched.some((e, i) => e.textContent === before[i])) return;
          seen.disconnect();
          requestAnimationFrame(() => {
            const c = new MessageChannel();
            c.port1.onmessage = () => done({ ms: performance.now() - start, renders: JSON.stringify(Object.entries(window.__renders ?? {}).sort((a, b) => b[1] - a[1]).slice(0, 30)), engine: window.__engine, ops: window.__ops.map((o) => { const [op, t] = o.split('@'); return `${op}+${(t - start).toFixed(0)}`; }) });
            c.port2.postMessage(null);
          });
        });
        seen.observe(document.body, { childList: true, subtree: true, characterData: true });
        const input = document.querySelector(selector);
        input.focus();
        input.value = text;
        input.dispatchEvent(new InputEvent('input', { bubbles: true }));
      }),
    [selector, value],
  );
}

if (process.env.EXTRA_CSS) await page.addStyleTag({ content: process.env.EXTRA_CSS });
// One broadcaster's own rate moves the money card only once a default rate is set.
if (which === 'own') await edit('45', '#side-editor-rate input');
for (const v of ['41', '46']) await edit(v), await page.waitForTimeout(200);
const cdp = await context.newCDPSession(page);
const events = [];
cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
const finished = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
await cdp.send('Tracing.start', {
  categories: 'devtools.timeline,disabled-by-default-devtools.timeline,blink.user_timing,v8.execute',
  transferMode: 'ReportEvents',
});
const profiling = !process.env.NO_PROFILE;
if (profiling) {
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  await cdp.send('Profiler.start');
}
const result = await edit('52');
const { profile } = profiling ? await cdp.send('Profiler.stop') : { profile: null };
await page.waitForTimeout(100);
await cdp.send('Tracing.end');
await finished;
console.log(`${which}: ${result.ms.toFixed(1)} ms; calls ${result.ops.join(', ')}`);
console.log(`in the engine: ${result.engine.join(' · ')}`);
if (result.renders !== '[]') console.log(`components drawn: ${result.renders}`);
if (traceOut) await writeFile(traceOut, JSON.stringify({ traceEvents: events }));

// Script self time by function (the page's own code and Preact).
if (profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  const step = (profile.endTime - profile.startTime) / 1000 / profile.samples.length;
  for (const id of profile.samples) {
    const f = byId.get(id).callFrame;
    const key = `${f.functionName || '(anon)'} ${f.url.split('/').pop()}:${f.lineNumber}`;
    self.set(key, (self.get(key) ?? 0) + step);
  }
  const top = [...self].sort((a, b) => b[1] - a[1]).slice(0, 25);
  for (const [k, v] of top) console.log(`  ${v.toFixed(1)} ms  ${k}`);
}
// The renderer's main thread: top-level tasks by kind.
const main = events.find((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain');
const mainEvents = events.filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === 'X');
const sums = {};
for (const e of mainEvents) {
  if (!['FunctionCall', 'EventDispatch', 'TimerFire', 'FireAnimationFrame', 'UpdateLayoutTree', 'Layout', 'Paint', 'PrePaint', 'Layerize', 'ParseHTML', 'RunMicrotasks', 'V8.GCScavenger', 'MajorGC', 'MinorGC', 'HitTest', 'v8.run', 'UpdateLayer', 'CompositeLayers', 'Commit'].includes(e.name)) continue;
  sums[e.name] = (sums[e.name] ?? 0) + e.dur / 1000;
}
console.log(Object.entries(sums).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(' · '));
const input = mainEvents.find((e) => e.name === 'EventDispatch' && e.args?.data?.type === 'input');
const zero = input ? input.ts : 0;
const tasks = mainEvents
  .filter((e) => e.name === 'RunTask' && e.dur > 1000)
  .map((e) => `${(e.dur / 1000).toFixed(1)}@${((e.ts - zero) / 1000).toFixed(0)}`);
console.log(`main-thread tasks over 1 ms: ${tasks.join(' ')}`);
for (const task of mainEvents.filter((e) => e.name === 'RunTask' && e.dur > 10000)) {
  const byName = {};
  for (const e of mainEvents)
    if (e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur) byName[e.name] = (byName[e.name] ?? 0) + e.dur / 1000;
  console.log('  all inside: ' + Object.entries(byName).filter(([, v]) => v > 0.5).sort((a, b) => b[1] - a[1]).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', '));
  const inside = mainEvents.filter((e) => e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur && e.dur > 1000);
  console.log(`task ${(task.dur / 1000).toFixed(1)} ms @${((task.ts - zero) / 1000).toFixed(0)}: ` + inside.map((e) => `${e.name}${e.args?.data?.type ? '(' + e.args.data.type + ')' : ''}${e.args?.data?.functionName ? '(' + e.args.data.functionName + ')' : ''} ${(e.dur / 1000).toFixed(1)}`).join(', '));
}
await browser.close();
await server.close();
await rm(dir, { recursive: true, force: true });
