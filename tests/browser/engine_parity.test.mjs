// The engine in a real browser (the session client over its worker and the
// WASM build of session/) must answer what the native command line prints for
// the same files, and must load under the desktop host's content-security
// policy. The session answers a screen's share: the import without rows,
// donors and issues, which come in pages; together they are the CLI's output.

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
 * In the page: a session accepts the files' bytes and takes the options; its
 * answer and every page of rows, donors, issues and skipped lines come back.
 */
async function importInPage([files, options, withPages]) {
  const { engineClient, pickedFiles } = window.engineTest;
  const session = await engineClient().openSession({ today: '2026-03-10' });
  try {
    let answer = await session.acceptFiles(pickedFiles(files));
    if (Object.keys(options).length > 0) answer = await session.call('setImportOptions', options);
    if (!withPages) return { answer };
    const all = { offset: 0, limit: 1e9 };
    const rows = (await session.call('rows', all)).rows;
    const issues = (await session.call('issues', all)).issues;
    const skippedRows = (await session.call('skippedRows', all)).rows;
    const unassigned = (await session.call('unassigned', all)).donations;
    const donors = [];
    for (const group of answer.computed?.result.groups ?? []) {
      donors.push((await session.call('donors', { group: group.name, ...all })).donors);
    }
    return { answer, rows, issues, skippedRows, unassigned, donors };
  } catch (e) {
    return { error: e.message, name: e.name, code: e.code };
  } finally {
    await session.close();
  }
}

/** The CLI's import as a session shows it: without rows, skipped lines, donors and issues. */
function screenShare(cliImport) {
  const { rows, skippedRows, ...view } = cliImport;
  const ownerless = view.unassigned;
  view.unassigned = ownerless.slice(0, 100);
  view.unassignedCount = ownerless.length;
  view.unassignedAssigned = ownerless.filter((u) => u.assignedTo !== null).length;
  const { issues, groups, totals } = view.result;
  view.result = {
    groups: groups.map(({ donors, ...group }) => ({ ...group, donorCount: donors.length })),
    issueCount: issues.length,
    totals,
  };
  return view;
}

/** The session's answers against `moasem import`'s JSON. */
function assertSameImport(cli, seen, label) {
  assert.equal(seen.error, undefined, `engine failed: ${seen.error}`);
  assert.deepStrictEqual(seen.answer.imported, cli.merged, `merge differs for ${label}`);
  assert.deepStrictEqual(seen.answer.computed, screenShare(cli.import), `import differs for ${label}`);
  if (seen.rows) {
    assert.deepStrictEqual(seen.rows, cli.import.rows, `rows differ for ${label}`);
    assert.deepStrictEqual(seen.issues, cli.import.result.issues, `issues differ for ${label}`);
    assert.deepStrictEqual(seen.skippedRows, cli.import.skippedRows, `skipped lines differ for ${label}`);
    assert.deepStrictEqual(seen.unassigned, cli.import.unassigned, `ownerless donations differ for ${label}`);
    assert.deepStrictEqual(seen.donors, cli.import.result.groups.map((g) => g.donors), `donors differ for ${label}`);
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
      const seen = await page.evaluate(importInPage, [filesFor(paths), optionsFromFlags(flags), true]);
      if (expected.status === 0) {
        assertSameImport(JSON.parse(expected.stdout), seen, label);
      } else if (seen.answer) {
        // The command line refuses a file without donation rows with the file
        // problem; the session keeps it and answers the problem the page shows.
        assert.equal(expected.status, 1, expected.stderr);
        assert.equal(`${seen.answer.file.name}: ${seen.answer.problem?.problem}`, expected.stderr.replace(/\n$/, ''));
      } else {
        assert.equal(expected.status, 1, expected.stderr);
        assert.deepEqual(seen, { error: expected.stderr.replace(/\n$/, ''), name: 'EngineError', code: 'file-unreadable' });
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
      assertSameImport(JSON.parse(expected.stdout), seen, 'the large file');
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
        const { engineClient, pickedFiles } = window.engineTest;
        const session = await engineClient().openSession({ today: '2026-03-10' });
        await session.call('setPayoutState', { state: stateText });
        if (Object.keys(options).length > 0) await session.call('setImportOptions', options);
        const answer = await session.acceptFiles(pickedFiles(files));
        // Accepting files resets the window's options, as a new choice of files does.
        const settled = Object.keys(options).length > 0 ? (await session.call('setImportOptions', options)).settlement : answer.settlement;
        const view = Object.keys(options).length > 0 ? (await session.call('setImportOptions', options)).computed : answer.computed;
        await session.close();
        return { imported: answer.imported, computed: view, settled };
      }, [filesFor(paths), stateText, optionsFromFlags(flags)]);
      const cli = JSON.parse(expected.stdout);
      const enabled = JSON.parse(runCli(['state', 'clean', fixture(state)]).stdout).enabled;
      assert.deepStrictEqual(seen.imported, cli.merged, `merge differs for ${label}`);
      const { rows, skippedRows, ...cliView } = screenShare({ ...cli.import, rows: [], skippedRows: [] });
      assert.deepStrictEqual(seen.computed, cliView, `import differs for ${label}`);
      // The command line settles even a state whose payout is off; the session answers no payout then.
      assert.deepStrictEqual(seen.settled.result, enabled ? cli.result : null, `settlement differs for ${label}`);
    });
  }

  for (const state of ['state_panda.json', 'state_broken.json']) {
    test(`clean state: ${state}`, async () => {
      const expected = runCli(['state', 'clean', fixture(state)]);
      const seen = await page.evaluate(
        async (text) => (await window.engineTest.engineClient().call('cleanState', { state: text })).state,
        readFileSync(fixture(state), 'utf8'),
      );
      assert.equal(seen + '\n', expected.stdout);
    });
  }
});

describe('documents built in the worker equal the command line\'s', { timeout: SUITE_TIMEOUT_MS * 2 }, () => {
  const season = ['3회차_후원내역.csv', '4회차_후원내역.csv'];
  const state = 'state_panda.json';

  /** A session of the season in the page; `body(session)` runs in it. */
  function inSession(body, extra) {
    return page.evaluate(
      async ([files, stateText, source, extra]) => {
        const { engineClient, pickedFiles } = window.engineTest;
        const session = await engineClient().openSession({ today: '2026-03-10' });
        try {
          await session.call('setPayoutState', { state: stateText });
          await session.acceptFiles(pickedFiles(files));
          return await (0, eval)(`(${source})`)(session, extra, window.engineTest);
        } finally {
          await session.close();
        }
      },
      [filesFor(season.map(fixture)), readFileSync(fixture(state), 'utf8'), body.toString(), extra],
    );
  }

  test('the export package: the same entries and the same ZIP bytes', async () => {
    const dir = await mkdtemp(path.join(tmpdir(), 'moasem-export-'));
    try {
      const zip = path.join(dir, 'out.zip');
      const expected = runCli(['export', '--state', fixture(state), '--today', '2026-03-10', '-o', zip, ...season.map(fixture)]);
      assert.equal(expected.status, 0, expected.stderr);
      const seen = await inSession(async (session, _, t) => {
        const built = await session.exportPackage({ kind: 'all' });
        const bytes = new Uint8Array(await built.blob.arrayBuffer());
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
        return { paths: built.paths, zipName: built.zipName, sha256: Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('') };
      });
      assert.deepEqual(seen.paths, expected.stdout.trim().split('\n'));
      assert.equal(seen.sha256, createHash('sha256').update(readFileSync(zip)).digest('hex'), 'ZIP bytes differ');
    } finally {
      await rm(dir, { recursive: true, force: true });
    }
  });

  for (const [label, recipient, broadcaster] of [['an agency page', '하늘엔터', false], ['a broadcaster page', '별빛', true], ['a name that is not paid', '없는사람', false]]) {
    test(`the statement page: ${label}`, async () => {
      const flags = ['page', '--state', fixture(state), '--today', '2026-03-10', '--recipient', recipient];
      if (broadcaster) flags.push('--broadcaster');
      const expected = runCli([...flags, ...season.map(fixture)]);
      const seen = await inSession(
        async (session, [recipient, broadcaster]) => {
          try {
            return await session.call('statementPage', { recipient, broadcaster });
          } catch (e) {
            return { error: e.message, code: e.code };
          }
        },
        [recipient, broadcaster],
      );
      if (expected.status === 0) assert.ok(seen.html === expected.stdout, `${label} differs`);
      else assert.deepEqual(seen, { error: expected.stderr.trim(), code: 'compute-failed' });
    });
  }

  test('the cross-check: the same comparison and the same workbook', async () => {
    const dir = await mkdtemp(path.join(tmpdir(), 'moasem-crosscheck-'));
    try {
      const out = path.join(dir, 'check.xlsx');
      const ledger = fixture('내_정산장부.xlsx');
      const expected = runCli(['crosscheck', '--state', fixture(state), '--today', '2026-03-10', '--ledger', ledger, '-o', out,
        ...season.map(fixture)]);
      assert.equal(expected.status, 0, expected.stderr);
      const seen = await inSession(async (session, ledger, t) => {
        const checked = await session.crossCheck(t.pickedFiles([ledger])[0]);
        return { check: checked.check, name: checked.workbookName, workbook: Array.from(new Uint8Array(await checked.workbook.arrayBuffer())) };
      }, filesFor([ledger])[0]);
      assert.deepStrictEqual(seen.check, JSON.parse(expected.stdout));
      assert.ok(Buffer.from(seen.workbook).equals(readFileSync(out)), 'workbook bytes differ');
    } finally {
      await rm(dir, { recursive: true, force: true });
    }
  });
});

describe('the built page', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('carries the engine as one hashed .wasm asset', () => {
    const wasm = readdirSync(path.join(outDir, 'assets')).filter((name) => name.endsWith('.wasm'));
    assert.equal(wasm.length, 1, wasm.join(', '));
    assert.match(wasm[0], /^moasem-session-[\w-]{8,}\.wasm$/);
  });

  test("the page's thread never loads the engine: only the worker does", async () => {
    const opened = await openPage(browser, origin + PAGE, {
      inits: [() => {
        window.engineLoads = 0;
        for (const name of ['instantiate', 'instantiateStreaming', 'compile', 'compileStreaming']) {
          const original = WebAssembly[name];
          WebAssembly[name] = (...args) => {
            window.engineLoads += 1;
            return original.apply(WebAssembly, args);
          };
        }
      }],
    });
    const seen = await opened.page.evaluate(async () => {
      const { createEngineClient, pickedFiles } = window.engineTest;
      const engine = createEngineClient();
      const session = await engine.openSession();
      const bytes = btoa(String.fromCharCode(...new TextEncoder().encode('BJ,후원자,금액\n바다,a,100\n')));
      const answer = await session.acceptFiles(pickedFiles([{ name: 'a.csv', base64: bytes }]));
      engine.terminate();
      return { totalUnits: answer.computed.totalUnits, loads: window.engineLoads };
    });
    await opened.context.close();
    assert.deepEqual(seen, { totalUnits: 100, loads: 0 });
  });

  /** Opens the engine page served with `policy` (on the page and the worker's script) and computes in it. */
  async function loadUnder(policy) {
    const headers = { 'content-security-policy': policy };
    const server = await serve(outDir, { htmlHeaders: headers, scriptHeaders: headers });
    servers.push(server);
    const opened = await openPage(browser, server.origin + PAGE, {
      inits: [() => {
        window.violations = [];
        document.addEventListener('securitypolicyviolation', (e) => window.violations.push(e.violatedDirective));
      }],
    });
    const seen = await opened.page.evaluate(async () => {
      const { createEngineClient, pickedFiles } = window.engineTest;
      const engine = createEngineClient();
      try {
        const session = await engine.openSession();
        const bytes = btoa(String.fromCharCode(...new TextEncoder().encode('BJ,후원자,금액\n바다,a,100\n')));
        const answer = await session.acceptFiles(pickedFiles([{ name: 'a.csv', base64: bytes }]));
        return { totalUnits: answer.computed.totalUnits, violations: window.violations };
      } catch (e) {
        return { error: e.message, code: e.code, violations: window.violations };
      } finally {
        engine.terminate();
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
    assert.equal(seen.code, 'internal', JSON.stringify(seen));
    assert.match(seen.error, /^engine load failed: .*(Content Security Policy|wasm-eval|wasm-unsafe-eval)/);
  });
});
