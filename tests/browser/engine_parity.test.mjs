// The engine in a real browser (engine/web over the WASM build of engine/wasm)
// must answer exactly what the native command line prints for the same files,
// and must load under the desktop host's content-security policy.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { buildPages, launchChromium, openPage, repoRoot, serve, SUITE_TIMEOUT_MS } from './harness.mjs';

const cli = process.env.MOASEM_NATIVE ?? path.join(repoRoot, 'build/bin/moasem');
const fixture = (name) => path.join(repoRoot, 'build/fixtures', name);
const PAGE = '/tests/browser/pages/engine.html';

// The host's policy (desktop/src/lib/content_policy.cpp) for a page without inline scripts.
const HOST_POLICY = [
  "connect-src 'self' ipc:",
  "default-src 'self'",
  "font-src 'self' data:",
  "form-action 'self'",
  "frame-src 'self' blob:",
  "img-src 'self' data: blob:",
  "media-src 'self' blob:",
  "object-src 'none'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self' 'unsafe-inline'",
  "worker-src 'self' blob:",
].join('; ');

let outDir;
let servers = [];
let browser;
let page;
let origin;

function runCli(args) {
  const r = spawnSync(cli, args, { cwd: repoRoot, maxBuffer: 256 << 20 });
  return { status: r.status, stdout: r.stdout.toString('utf8'), stderr: r.stderr.toString('utf8') };
}

/** Each file as the page's reader gets it: its name and bytes (decoded in the page unless .xlsx). */
const filesFor = (paths) => paths.map((p) => ({ name: path.basename(p), base64: readFileSync(p).toString('base64') }));

/** The import flags of the command line as ImportOptions. */
function optionsFromFlags(flags) {
  const options = {};
  for (let i = 0; i < flags.length; i++) {
    const flag = flags[i];
    if (flag === '--platform') options.platform = flags[++i];
    else if (flag === '--rounds') options.rounds = flags[++i].split(',');
    else if (flag === '--exclude') options.exclude = flags[++i].split(',');
    else if (flag === '--include-unassigned') options.includeUnassigned = true;
    else if (flag === '--no-representative') options.includeRepresentative = false;
    else throw new Error(`unknown flag ${flag}`);
  }
  return options;
}

/**
 * In the page: merges and imports the files as `moasem import` does and writes
 * the same JSON text from the engine's raw answers.
 */
async function importInPage([files, options, digestOnly]) {
  const engine = await window.engineTest.loadEngine();
  const donationFiles = window.engineTest.donationFiles(engine, files);
  try {
    const mergedRaw = engine.raw.mergeDonationFiles(donationFiles);
    const merged = JSON.parse(mergedRaw);
    const importOptions = { ...options, representatives: options.representatives ?? merged.representatives };
    const importRaw = engine.raw.computeImport(merged.text, importOptions);
    // The command line refuses a file without donation rows with the file
    // problem the page shows before it makes any document.
    const imported = JSON.parse(importRaw);
    const { problem } = JSON.parse(engine.raw.usabilityCheck(merged.text, imported));
    if (problem) return { error: `${merged.name}: ${problem}`, name: 'EngineError', internal: false };
    // The text rides last; the rest is what the CLI prints as "merged".
    const withoutText = mergedRaw.slice(0, mergedRaw.lastIndexOf(',"text":')) + '}';
    const stdout = `{"merged":${withoutText},"import":${importRaw}}\n`;
    return digestOnly ? { sha256: await window.engineTest.sha256(stdout) } : { stdout };
  } catch (e) {
    return { error: e.message, name: e.name, internal: e.internal };
  }
}

before(async () => {
  assert.ok(existsSync(cli), `the native CLI is missing: ${cli}`);
  outDir = await buildPages('engine', 'engine-test');
  const plain = await serve(outDir);
  servers.push(plain);
  origin = plain.origin;
  browser = await launchChromium();
  ({ page } = await openPage(browser, origin + PAGE));
});

after(async () => {
  await browser?.close();
  for (const server of servers) await server.close();
});

describe('import parity with the command line', { timeout: SUITE_TIMEOUT_MS * 2 }, () => {
  // [label, flags, files]; a failing merge must fail with the CLI's message.
  const cases = [
    ['panda csv (cp949)', [], ['팬더티비_20260301.csv']],
    ['utf-16 txt', [], ['유튜브_후원.txt']],
    ['weflab workbook', [], ['위플랩_리스트.xlsx']],
    ['stream-donate workbook', [], ['스트림도네이트_전체.xlsx']],
    ['stream-donate as youtube', ['--platform', 'youtube'], ['스트림도네이트_전체.xlsx']],
    ['round file and its subset', [], ['3회차_후원내역.csv', '3회차_중간저장.csv']],
    ['same file twice', [], ['3회차_후원내역.csv', '3회차_후원내역.csv']],
    ['workbook and csv together', [], ['위플랩_리스트.xlsx', '3회차_후원내역.csv']],
    ['two workbooks in one byte buffer', [], ['위플랩_리스트.xlsx', '스트림도네이트_전체.xlsx', '위플랩_리스트.xlsx']],
    ['three rounds with options', ['--include-unassigned', '--no-representative', '--rounds', '3회차', '--exclude', '바다'],
      ['3회차_후원내역.csv', '4회차_후원내역.csv', '팬더티비_20260301.csv']],
    ['missing group column', [], ['3회차_후원내역.csv', '5회차_BJ칸없음.csv']],
    ['broken workbook', [], ['깨진엑셀.xlsx']],
    ['empty file', [], ['빈파일.csv']],
    ['header only', [], ['제목만.csv']],
  ];
  for (const [label, flags, names] of cases) {
    test(label, async () => {
      const paths = names.map(fixture);
      const expected = runCli(['import', ...flags, ...paths]);
      const seen = await page.evaluate(importInPage, [filesFor(paths), optionsFromFlags(flags)]);
      if (expected.status === 0) {
        assert.equal(seen.error, undefined, `engine failed: ${seen.error}`);
        assert.ok(seen.stdout === expected.stdout, `engine JSON differs from the CLI for ${label}`);
      } else {
        assert.equal(expected.status, 1, expected.stderr);
        assert.deepEqual(seen, { error: expected.stderr.replace(/\n$/, ''), name: 'EngineError', internal: false });
      }
    });
  }

  test('a file large enough to grow the engine memory', async () => {
    const dir = await mkdtemp(path.join(tmpdir(), 'moasem-engine-'));
    try {
      const lines = ['참여BJ,후원자아이디,후원자닉네임,후원하트,후원시간'];
      for (let i = 0; i < 25_000; i++) {
        lines.push(`BJ${i % 37},donor${i % 4001}@site${i % 3},닉${i % 4001},${(i % 97) + 1},2026-03-${String((i % 28) + 1).padStart(2, '0')} 12:00:00`);
      }
      const file = path.join(dir, '큰파일_후원내역.csv');
      await writeFile(file, lines.join('\n') + '\n');
      const expected = runCli(['import', file]);
      assert.equal(expected.status, 0, expected.stderr);
      const seen = await page.evaluate(importInPage, [filesFor([file]), {}, true]);
      assert.equal(seen.error, undefined, seen.error);
      assert.equal(seen.sha256, createHash('sha256').update(expected.stdout).digest('hex'), 'engine JSON differs from the CLI');
    } finally {
      await rm(dir, { recursive: true, force: true });
    }
  });
});

describe('settlement parity with the command line', { timeout: SUITE_TIMEOUT_MS * 2 }, () => {
  // [label, state, flags, files]
  const cases = [
    ['panda season', 'state_panda.json', [], ['팬더티비_20260301.csv']],
    ['rounds with options', 'state_panda.json', ['--include-unassigned'], ['3회차_후원내역.csv', '4회차_후원내역.csv']],
    ['stream-donate on youtube', 'state_panda.json', ['--platform', 'youtube'], ['스트림도네이트_전체.xlsx']],
    ['a broken state', 'state_broken.json', [], ['유튜브_후원.txt']],
  ];
  for (const [label, state, flags, names] of cases) {
    test(label, async () => {
      const paths = names.map(fixture);
      const expected = runCli(['settle', '--state', fixture(state), '--today', '2026-03-10', ...flags, ...paths]);
      assert.equal(expected.status, 0, expected.stderr);
      const stateText = readFileSync(fixture(state), 'utf8');
      const seen = await page.evaluate(async ([files, stateText, options]) => {
        const engine = await window.engineTest.loadEngine();
        const donationFiles = window.engineTest.donationFiles(engine, files);
        const raw = engine.raw.settle(stateText, options, donationFiles);
        const typed = engine.settle(stateText, options, donationFiles);
        return { raw, sameAsTyped: JSON.stringify(typed) === JSON.stringify(JSON.parse(raw)) };
      }, [filesFor(paths), stateText, optionsFromFlags(flags)]);
      assert.ok(seen.raw + '\n' === expected.stdout, `engine settlement differs from the CLI for ${label}`);
      assert.ok(seen.sameAsTyped);
    });
  }

  for (const state of ['state_panda.json', 'state_broken.json']) {
    test(`clean state: ${state}`, async () => {
      const expected = runCli(['state', 'clean', fixture(state)]);
      const seen = await page.evaluate(
        async (text) => (await window.engineTest.loadEngine()).cleanState(text),
        readFileSync(fixture(state), 'utf8'),
      );
      assert.equal(seen + '\n', expected.stdout);
    });
  }
});

describe('the built page', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('carries the engine as one hashed .wasm asset', () => {
    const wasm = readdirSync(path.join(outDir, 'assets')).filter((name) => name.endsWith('.wasm'));
    assert.equal(wasm.length, 1, wasm.join(', '));
    assert.match(wasm[0], /^moasem-engine-[\w-]{8,}\.wasm$/);
  });

  /** Opens the engine page served with `policy` and loads the engine in it. */
  async function loadUnder(policy) {
    const server = await serve(outDir, { htmlHeaders: { 'content-security-policy': policy } });
    servers.push(server);
    const opened = await openPage(browser, server.origin + PAGE, {
      inits: [() => {
        window.violations = [];
        document.addEventListener('securitypolicyviolation', (e) => window.violations.push(e.violatedDirective));
      }],
    });
    const seen = await opened.page.evaluate(async () => {
      try {
        const engine = await window.engineTest.loadEngine();
        return { totalUnits: engine.computeImport('BJ,후원자,금액\n바다,a,100\n').totalUnits, violations: window.violations };
      } catch (e) {
        return { error: e.message, internal: e.internal, violations: window.violations };
      }
    });
    await opened.context.close();
    return { ...seen, errors: opened.errors.map(String) };
  }

  test("loads under the desktop host's policy, without eval", async () => {
    assert.deepEqual(await loadUnder(HOST_POLICY), { totalUnits: 100, violations: [], errors: [] });
  });

  test('the policy is in force: without wasm-unsafe-eval the engine does not load', async () => {
    const seen = await loadUnder(HOST_POLICY.replace(" 'wasm-unsafe-eval'", ''));
    assert.equal(seen.internal, true, JSON.stringify(seen));
    assert.match(seen.error, /^engine load failed: .*Content Security Policy/);
  });
});
