// The engine through its worker in Chromium: the 100,000-line 팬더티비 file
// from its bytes handed to the worker to the import summary back on the page
// thread, and a settlement round trip (one rate change) for the 500-BJ season
// (20 agencies, 10 sources), and one broadcaster's own rate changed. Prints
// medians and the bytes that crossed (after the first answer the session
// answers only what changed; the client puts it in place).
// Usage: node bench/session_worker_bench.mjs [RUNS]
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { buildPages, launchChromium, openPage, repoRoot, serve } from '../tests/browser/harness.mjs';

const runs = Number(process.argv[2] ?? 15);
const dir = path.join(repoRoot, 'build/bench/session-worker');
mkdirSync(dir, { recursive: true });
execFileSync('/usr/bin/python3', [path.join(repoRoot, 'bench/make_large_panda.py'), path.join(dir, '팬더티비_100000.csv')]);
execFileSync('/usr/bin/python3', [path.join(repoRoot, 'bench/make_large_season.py'), dir]);
const base64 = (name) => readFileSync(path.join(dir, name)).toString('base64');

const server = await serve(await buildPages('session-bench', 'engine-test'));
const browser = await launchChromium();
const { page } = await openPage(browser, `${server.origin}/tests/browser/pages/engine.html`);
page.setDefaultTimeout(300_000);

const figures = await page.evaluate(
  async ([large, season, state, runs]) => {
    const { createEngineClient, fromBase64 } = window.engineTest;
    const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
    const engine = createEngineClient();
    engine.measureTraffic(true);
    await engine.call('detectColumnRoles', { headers: ['x'] });  // the module loaded and compiled first

    const largeBytes = fromBase64(large);
    const importMs = [];
    const importEngineMs = [];
    let importAnswerBytes = 0;
    for (let i = 0; i < runs; i++) {
      const session = await engine.openSession();
      const bytes = largeBytes.slice();  // transferred: a fresh copy each run
      engine.resetTraffic();
      const started = performance.now();
      const answer = await session.acceptFiles([{ name: '팬더티비_100000.csv', bytes }]);
      importMs.push(performance.now() - started);
      importAnswerBytes = engine.traffic().answerBytes;
      importEngineMs.push(engine.traffic().engineMs);
      if (answer.computed.rowCount !== 100000) throw new Error('the import lost rows');
      await session.close();
    }

    const session = await engine.openSession();
    await session.call('setPayoutState', { state });
    await session.acceptFiles([{ name: '팬더티비_시즌_500.csv', bytes: fromBase64(season) }]);
    const settleMs = [];
    const settleEngineMs = [];
    const settleOnlyMs = [];
    const settleOnlyEngineMs = [];
    const oneRuleMs = [];
    let settleAnswerBytes = 0;
    let oneRuleAnswerBytes = 0;
    for (let i = 0; i < runs * 4; i++) {
      engine.resetTraffic();
      let started = performance.now();
      const answer = await session.call('changePayoutState', { config: { defaultRatePct: 40 + (i % 20) } });
      settleMs.push(performance.now() - started);
      settleAnswerBytes = engine.traffic().answerBytes;
      settleEngineMs.push(engine.traffic().engineMs);
      if (answer.result.rows.length < 500) throw new Error('the settlement lost rows');
      engine.resetTraffic();
      started = performance.now();
      await session.call('settle', {});
      settleOnlyMs.push(performance.now() - started);
      settleOnlyEngineMs.push(engine.traffic().engineMs);
      // One broadcaster's own rate: the answer carries that row and its recipient.
      engine.resetTraffic();
      started = performance.now();
      const one = await session.call('changePayoutState', { rules: { 비제이1: { ratePct: 30 + (i % 20) } } });
      oneRuleMs.push(performance.now() - started);
      oneRuleAnswerBytes = engine.traffic().answerBytes;
      if (one.result.rows.length < 500) throw new Error('the settlement lost rows');
    }
    await session.close();
    engine.terminate();
    return {
      importMedianMs: +median(importMs).toFixed(1),
      importEngineMs: +median(importEngineMs).toFixed(1),
      importAnswerBytes,
      settleRoundTripMedianMs: +median(settleMs).toFixed(2),
      settleRoundTripAnswerBytes: settleAnswerBytes,
      settleRoundTripEngineMs: +median(settleEngineMs).toFixed(2),
      settleOnlyMedianMs: +median(settleOnlyMs).toFixed(2),
      settleOnlyEngineMs: +median(settleOnlyEngineMs).toFixed(2),
      oneRuleRoundTripMedianMs: +median(oneRuleMs).toFixed(2),
      oneRuleAnswerBytes,
    };
  },
  [base64('팬더티비_100000.csv'), base64('팬더티비_시즌_500.csv'), readFileSync(path.join(dir, 'state_season_gross.json'), 'utf8'), runs],
);
console.log(JSON.stringify({ runs, ...figures }));
await browser.close();
await server.close();
