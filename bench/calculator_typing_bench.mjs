// Typing into every calculator of the free tools in Chromium: for each
// keystroke, the time from the key event to the last change of the result on
// the page (the engine answers in its worker) and to the next animation frame
// after it, when the new result is painted. One key at a time, each after the
// previous result settled; median, p90 and max per calculator (goal: within
// one frame, 16 ms).
//   node bench/calculator_typing_bench.mjs [ROUNDS] [NAME]   (default 2: each field typed and erased ROUNDS
//   times; NAME keeps only the calculators whose name contains it)

import { buildPages, launchChromium, serve } from '../tests/browser/harness.mjs';

const rounds = Number(process.argv[2] ?? 2);
const only = process.argv[3] ?? '';
const QUIET_MS = 150;
const ACCOUNT = 'typing-bench';

// A season plan with a hundred sources keeping a hundredth of a percent each,
// and costs: the planner's slowest break-even.
function thinSharesPlan() {
  const sources = Array.from({ length: 100 }, (_, i) => ({
    id: `s${i}`,
    label: `후원${i + 1}`,
    unitKrw: 1,
    count: 1000 + i,
    receivePct: 0.01,
    withheld: true,
  }));
  return { days: 30, episodes: 12, perEpisodeKrw: 0, sources, costs: [{ id: 'c0', label: '장비', krw: 5000000 }] };
}

const pasted = (n, line) => Array.from({ length: n }, (_, i) => line(i)).join('\n');

// Each case: the tool, how to reach the field, what to type into it.
const CASES = [
  { name: 'bj-net', tool: 'bj-net', field: ['textbox', '후원 금액'], keys: '1234567890' },
  { name: 'bj-target', tool: 'bj-target', field: ['textbox', '받고 싶은 실수령액'], keys: '1234567890' },
  { name: 'bj-split', tool: 'bj-split', field: ['textbox', '후원 총액'], keys: '1234567890' },
  { name: 'tax-33 · 3.3% 떼기', tool: 'tax-33', field: ['textbox', '지급액'], keys: '1234567890' },
  {
    name: 'tax-33 · 3.3% 역산',
    tool: 'tax-33',
    before: async (page) => page.getByRole('button', { name: '3.3% 역산' }).click(),
    field: ['textbox', '받을 실수령액'],
    keys: '1234567890',
  },
  {
    name: 'bj-season',
    tool: 'bj-season',
    before: async (page) => page.getByRole('textbox', { name: '장비 · 소품 금액' }).fill('200000'),
    field: ['textbox', '별풍선 개수'],
    keys: '1234567',
  },
  {
    name: 'bj-season · 100 sources at 0.01 %',
    tool: 'bj-season',
    plan: thinSharesPlan(),
    field: ['textbox', '후원1 금액'],
    keys: '1234567',
  },
  { name: 'krw-hangul', tool: 'krw-hangul', field: ['textbox', '금액'], keys: '1234567890123456' },
  { name: 'char-count', tool: 'char-count', field: ['textbox', '글'], keys: 'abc def ghi jkl' },
  { name: 'bizno', tool: 'bizno', field: ['textbox', '사업자등록번호'], keys: '1234567891' },
  {
    name: 'date-calc · 며칠 뒤',
    tool: 'date-calc',
    before: async (page) => page.getByRole('button', { name: '며칠 뒤 · 전' }).click(),
    field: ['textbox', '며칠'],
    keys: '123456',
    clear: true,
  },
  {
    name: 'tax-batch · 200 lines',
    tool: 'tax-batch',
    field: ['textbox', '이름 · 금액 붙여 넣기'],
    fill: pasted(200, (i) => `사람${i + 1}\t${(i + 1) * 10000}`) + '\n끝사람\t',
    keys: '1234567',
  },
  {
    name: 'bulk-transfer · 200 lines',
    tool: 'bulk-transfer',
    field: ['textbox', '이름 · 계좌 · 금액 붙여 넣기'],
    fill:
      pasted(200, (i) => `사람${i + 1}\t국민\t123456-01-${String(100000 + i)}\t사람${i + 1}\t${(i + 1) * 1000}`) +
      '\n끝사람\t국민\t123456-01-999999\t끝사람\t',
    keys: '1234567',
  },
  { name: 'bj-slip', tool: 'bj-slip', field: ['textbox', '총 후원액'], keys: '1234567890' },
  { name: 'quote', tool: 'quote', field: ['textbox', '1번 품목 단가 (원)'], keys: '1234567890' },
];

// Runs in the page before its scripts: keystroke and result-change times.
function installTypingClock() {
  let run = null;
  addEventListener(
    'keydown',
    (event) => {
      if (run && run.start === null) run.start = event.timeStamp;
    },
    true,
  );
  window.__typing = {
    arm() {
      const target = document.getElementById('calc-result') ?? document.querySelector('.office-doc-side');
      run = { start: null, last: null, frame: null, changes: 0 };
      const mine = run;
      const observer = new MutationObserver(() => {
        const at = performance.now();
        mine.last = at;
        mine.changes += 1;
        requestAnimationFrame(() => {
          if (mine.last === at) mine.frame = performance.now();
        });
      });
      observer.observe(target, { subtree: true, childList: true, characterData: true, attributes: true });
      mine.stop = () => observer.disconnect();
    },
    settle(quietMs) {
      const mine = run;
      return new Promise((resolve) => {
        const check = () => {
          const now = performance.now();
          const quiet = mine.last !== null && mine.frame !== null && now - mine.last >= quietMs;
          if (quiet || (mine.start !== null && now - mine.start > 3000)) {
            mine.stop();
            resolve(
              mine.last === null || mine.start === null
                ? null
                : { dom: mine.last - mine.start, frame: mine.frame - mine.start, changes: mine.changes },
            );
          } else setTimeout(check, 10);
        };
        check();
      });
    },
  };
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((sorted.length - 1) * p + 0.5))];

async function measure(browser, origin, c) {
  const context = await browser.newContext({ locale: 'ko-KR', viewport: { width: 1440, height: 900 } });
  context.setDefaultTimeout(15_000);
  await context.addInitScript(installTypingClock);
  if (c.plan) {
    await context.addInitScript(
      ([account, plan]) => {
        window.__MOASEM_TEST_ACCOUNT__ = account;
        localStorage.setItem(`mo.tools.bj-season.v1@${account}`, JSON.stringify(plan));
      },
      [ACCOUNT, c.plan],
    );
  }
  const page = await context.newPage();
  await page.goto(`${origin}/tools/${c.tool}`);
  await page.getByRole('heading', { level: 1 }).waitFor();
  if (c.before) await c.before(page);
  const field = page.getByRole(c.field[0], { name: c.field[1], exact: true });
  await field.waitFor();
  if (c.fill) await field.fill(c.fill);
  if (c.clear) await field.fill('');
  await field.focus();
  await page.keyboard.press('End');
  if (c.fill) await page.keyboard.press('Control+End');
  await page.waitForTimeout(300);
  const dom = [];
  const frame = [];
  let missed = 0;
  const press = async (key) => {
    await page.evaluate(() => window.__typing.arm());
    await page.keyboard.press(key);
    const t = await page.evaluate((quiet) => window.__typing.settle(quiet), QUIET_MS);
    if (t === null) missed += 1;
    else {
      dom.push(t.dom);
      frame.push(t.frame);
    }
  };
  for (let r = 0; r < rounds; r++) {
    for (const key of c.keys) await press(key === ' ' ? 'Space' : key);
    for (let i = 0; i < c.keys.length; i++) await press('Backspace');
  }
  await context.close();
  const sortedDom = dom.sort((a, b) => a - b);
  const sortedFrame = frame.sort((a, b) => a - b);
  return {
    name: c.name,
    keys: dom.length,
    missed,
    dom: [percentile(sortedDom, 0.5), percentile(sortedDom, 0.9), sortedDom.at(-1)],
    frame: [percentile(sortedFrame, 0.5), percentile(sortedFrame, 0.9), sortedFrame.at(-1)],
  };
}

const server = await serve(await buildPages('calculator-typing-bench'));
const browser = await launchChromium();
const fmt = (ms) => (ms === undefined ? '—' : ms.toFixed(1).padStart(6));
try {
  console.log(
    'calculator                              keys  to result: median   p90    max | to frame: median   p90    max',
  );
  for (const c of CASES.filter((entry) => entry.name.includes(only))) {
    const r = await measure(browser, server.origin, c);
    console.log(
      `${r.name.padEnd(38)} ${String(r.keys).padStart(4)}${r.missed ? ` (${r.missed} unchanged)` : ''}       ${r.dom.map(fmt).join(' ')} |          ${r.frame.map(fmt).join(' ')}`,
    );
  }
} finally {
  await browser.close();
  await server.close();
}
