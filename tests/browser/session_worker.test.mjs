// The engine as sessions in its worker: changes without resending the file,
// rows and donors on request, failures with their sentence and code, the
// export's progress and cancel, the page kept responsive, and what crosses
// the worker boundary.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { buildPages, launchChromium, openPage, repoRoot, serve, SUITE_TIMEOUT_MS, trackObjectUrls } from './harness.mjs';

const fixture = (name) => path.join(repoRoot, 'build/fixtures', name);
const fileFor = (p) => ({ name: path.basename(p), base64: readFileSync(p).toString('base64') });
const STATE = readFileSync(fixture('state_panda.json'), 'utf8');

let server;
let browser;
let page;
let dataDir;

/** Generated inputs, never checked in: the 500-BJ season and the 100,000-line file. */
function makeData(dir) {
  spawnSync('/usr/bin/python3', [path.join(repoRoot, 'bench/make_large_season.py'), dir], { stdio: 'inherit' });
  spawnSync('/usr/bin/python3', [path.join(repoRoot, 'bench/make_large_panda.py'), path.join(dir, '팬더티비_100000.csv')], { stdio: 'inherit' });
}

before(async () => {
  dataDir = await mkdtemp(path.join(tmpdir(), 'moasem-session-'));
  makeData(dataDir);
  server = await serve(await buildPages('session-worker', 'engine-test'));
  browser = await launchChromium();
  ({ page } = await openPage(browser, `${server.origin}/tests/browser/pages/engine.html`, { inits: [trackObjectUrls] }));
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (dataDir) await rm(dataDir, { recursive: true, force: true });
});

/** Runs `body(engine, arg, helpers)` in the page; an EngineError comes back as {error, code}. */
function inPage(body, arg) {
  return page.evaluate(
    async ([source, arg]) => {
      const engine = window.engineTest.engineClient();
      try {
        return { value: await (0, eval)(`(${source})`)(engine, arg, window.engineTest) };
      } catch (e) {
        if (!(e instanceof window.engineTest.EngineError)) throw e;
        return { error: e.message, code: e.code };
      }
    },
    [body.toString(), arg],
  );
}

describe('a session in the worker', { timeout: SUITE_TIMEOUT_MS }, () => {
  const rounds = [fileFor(fixture('3회차_후원내역.csv')), fileFor(fixture('4회차_후원내역.csv'))];

  test('an option change answers the new summary without the file being sent again', async () => {
    const seen = await inPage(async (engine, files, t) => {
      const session = await engine.openSession({ today: '2026-03-10' });
      const accepted = await session.acceptFiles(t.pickedFiles(files));
      engine.resetTraffic();
      const changed = await session.call('setImportOptions', { includeUnassigned: true });
      const traffic = engine.traffic();
      await session.close();
      return {
        before: accepted.computed.result.totals.groupCount,
        after: changed.computed.result.totals.groupCount,
        unassignedGroup: changed.computed.result.groups.some((g) => g.isUnassigned),
        fileBytes: traffic.fileBytes,
        argumentBytes: traffic.argumentBytes,
      };
    }, rounds);
    assert.equal(seen.error, undefined, seen.error);
    assert.equal(seen.value.after, seen.value.before + 1);
    assert.ok(seen.value.unassignedGroup);
    assert.equal(seen.value.fileBytes, 0, 'no file bytes on an option change');
    assert.ok(seen.value.argumentBytes < 100, `${seen.value.argumentBytes} bytes of arguments`);
  });

  test("a page of rows and a group's donors come back on request, with their totals", async () => {
    const seen = await inPage(async (engine, files, t) => {
      const session = await engine.openSession();
      const accepted = await session.acceptFiles(t.pickedFiles(files));
      const group = accepted.computed.result.groups[0];
      const rows = await session.call('rows', { group: group.name, offset: 0, limit: 2 });
      const donors = await session.call('donors', { group: group.name, offset: 0, limit: 1 });
      const all = await session.call('rows', { offset: 0, limit: 1000 });
      await session.close();
      return { group, rows, donors, all: all.total, rowCount: accepted.computed.rowCount, groupHasDonors: 'donors' in group };
    }, rounds);
    const { group, rows, donors, all, rowCount, groupHasDonors } = seen.value;
    assert.equal(groupHasDonors, false, 'the summary carries no donor lists');
    assert.equal(rows.rows.length, Math.min(2, rows.total));
    assert.ok(rows.rows.every((row) => row.group === group.name));
    assert.equal(donors.total, group.donorCount);
    assert.equal(donors.donors.length, 1);
    assert.equal(donors.donors[0].rank, 1);
    assert.equal(all, rowCount);
  });

  test('an unreadable file keeps the loaded one; the UserError arrives with its sentence and code', async () => {
    const broken = [fileFor(fixture('3회차_후원내역.csv')), fileFor(fixture('5회차_BJ칸없음.csv'))];
    const seen = await inPage(async (engine, [files, broken], t) => {
      const session = await engine.openSession();
      await session.acceptFiles(t.pickedFiles(files));
      let failure;
      try {
        await session.acceptFiles(t.pickedFiles(broken));
      } catch (e) {
        failure = { message: e.message, code: e.code, isEngineError: e instanceof t.EngineError };
      }
      const settled = await session.call('settle', {});
      const rows = await session.call('rows', { offset: 0, limit: 0 });
      await session.close();
      return { failure, rows: rows.total, passKey: settled.passKey };
    }, [rounds, broken]);
    const expected = spawnSync(path.join(repoRoot, 'build/bin/moasem'), ['import', ...broken.map((f) => fixture(f.name))]);
    assert.equal(expected.status, 1);
    assert.deepEqual(seen.value.failure, {
      message: expected.stderr.toString('utf8').trim(),
      code: 'file-unreadable',
      isEngineError: true,
    });
    assert.ok(seen.value.rows > 0, 'the previous file stays');
  });

  test('several sessions at once stay apart, and a closed one is gone', async () => {
    const seen = await inPage(async (engine, files, t) => {
      const first = await engine.openSession();
      const second = await engine.openSession();
      await first.acceptFiles(t.pickedFiles(files.slice(0, 1)));
      await second.acceptFiles(t.pickedFiles(files));
      const a = (await first.call('rows', { offset: 0, limit: 0 })).total;
      const b = (await second.call('rows', { offset: 0, limit: 0 })).total;
      await second.close();
      let closed;
      try {
        await second.call('settle', {});
      } catch (e) {
        closed = e.code;
      }
      const again = (await first.call('rows', { offset: 0, limit: 0 })).total;
      await first.close();
      return { a, b, again, closed };
    }, rounds);
    assert.ok(seen.value.b > seen.value.a);
    assert.equal(seen.value.again, seen.value.a);
    assert.equal(seen.value.closed, 'session-closed');
  });
});

describe('workspace records and the settings file in the worker', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('a sealed settings file opens with its password and refuses another', async () => {
    const seen = await inPage(async (engine) => {
      const ws = await engine.call('readWorkspaces', { meta: '', open: '' });
      const added = await engine.call('addWorkspace', { ...ws, name: '둘째', nowMs: 1700000000000, random: 'AAECAw==' });
      const { text: bundle } = await engine.call('buildBundle', { meta: added.meta, open: added.open });
      const { text: file } = await engine.call('sealSettings', { bundle, password: '다른 기기로 옮길 비밀번호', madeAt: '2026-03-10T00:00:00.000Z' });
      const opened = await engine.call('openSettings', { text: file, password: '다른 기기로 옮길 비밀번호' });
      let wrong;
      try {
        await engine.call('openSettings', { text: file, password: '틀린 비밀번호입니다' });
      } catch (e) {
        wrong = { message: e.message, code: e.code };
      }
      let notOne;
      try {
        await engine.call('applyBundle', { text: '{"v":9}' });
      } catch (e) {
        notOne = e.code;
      }
      return { same: opened.text === bundle, names: added.list.map((w) => w.name), wrong, notOne, kdf: JSON.parse(file).kdf.iter };
    });
    assert.equal(seen.error, undefined, seen.error);
    assert.deepEqual(seen.value, {
      same: true,
      names: ['기본', '둘째'],
      wrong: { message: '비밀번호가 맞지 않아요', code: 'wrong-password' },
      notOne: 'bundle-version',
      kdf: 600000,
    });
  });
});

describe('long jobs', { timeout: SUITE_TIMEOUT_MS * 2 }, () => {
  const season = () => ({
    file: fileFor(path.join(dataDir, '팬더티비_시즌_500.csv')),
    state: readFileSync(path.join(dataDir, 'state_season_gross.json'), 'utf8'),
  });

  test('an export cancelled half-way resolves as cancelled, leaves nothing behind, and the next one completes', async () => {
    const seen = await inPage(async (engine, { file, state }, t) => {
      const session = await engine.openSession({ today: '2026-03-31' });
      await session.call('setPayoutState', { state });
      await session.acceptFiles(t.pickedFiles([file]));
      const controller = new AbortController();
      const progress = [];
      let cancelled;
      try {
        await session.exportPackage({ kind: 'all' }, {
          signal: controller.signal,
          onProgress: (p) => {
            progress.push({ ...p, at: performance.now() });
            if (p.built >= 5) controller.abort();
          },
        });
      } catch (e) {
        cancelled = { message: e.message, code: e.code };
      }
      const urlsAfterCancel = window.objectUrls.length;
      const timings = [];
      const started = performance.now();
      let exportDone = false;
      const exporting = session.exportPackage({ kind: 'all' }, { onProgress: () => timings.push(performance.now()) });
      exporting.then(() => {
        exportDone = true;
      });
      // A screen keeps working meanwhile: a call answers in the export's pauses.
      await new Promise((resolve) => setTimeout(resolve, 30));
      const during = await session.call('rows', { offset: 0, limit: 1 });
      const answeredDuringExport = !exportDone && during.total > 0;
      const done = await exporting;
      const exportMs = performance.now() - started;
      const head = new Uint8Array(await done.blob.slice(0, 2).arrayBuffer());
      await session.close();
      return {
        cancelled,
        builtWhenCancelled: progress.at(-1)?.built ?? 0,
        urlsAfterCancel,
        zipName: done.zipName,
        files: done.paths.length,
        zipHead: String.fromCharCode(...head),
        blobType: done.blob.type,
        progressEvents: timings.length,
        exportMs,
        answeredDuringExport,
      };
    }, season());
    assert.equal(seen.error, undefined, seen.error);
    const v = seen.value;
    assert.deepEqual(v.cancelled, { message: '멈췄어요.', code: 'cancelled' });
    assert.ok(v.builtWhenCancelled >= 5 && v.builtWhenCancelled < v.files, `cancelled after ${v.builtWhenCancelled} of ${v.files}`);
    assert.equal(v.urlsAfterCancel, 0, 'no download was started');
    assert.equal(v.answeredDuringExport, true, 'a call answered while the export was being built');
    assert.equal(v.zipHead, 'PK');
    assert.equal(v.blobType, 'application/zip');
    assert.ok(v.files > 500, `${v.files} files`);
    assert.ok(v.progressEvents >= 2, 'progress while it builds');
    // At most one progress event per 100 ms of work (their arrival on this thread may bunch up).
    assert.ok(v.progressEvents <= Math.floor(v.exportMs / 100) + 1, `${v.progressEvents} events in ${v.exportMs} ms`);
  });

  test('a worker that stops rejects what was pending, and a new worker answers the next call', async () => {
    const seen = await inPage(async (engine, { file, state }, t) => {
      const client = t.createEngineClient();
      const session = await client.openSession();
      let stoppedCalled = false;
      session.onStopped = () => {
        stoppedCalled = true;
      };
      await session.call('setPayoutState', { state });
      await session.acceptFiles(t.pickedFiles([file]));
      const pending = session.exportPackage({ kind: 'all' }).then(() => 'finished', (e) => ({ message: e.message, code: e.code }));
      await new Promise((resolve) => setTimeout(resolve, 50));
      client.terminate();  // as a crash (out of memory) ends it
      const failure = await pending;
      let afterwards;
      try {
        await session.call('rows', { offset: 0, limit: 1 });
      } catch (e) {
        afterwards = e.code;
      }
      const fresh = await session.acceptFiles(t.pickedFiles([file]));
      client.terminate();

      // A worker that dies on its own (here: at start) fails every call instead of hanging.
      const broken = t.createEngineClient(() => new Worker(URL.createObjectURL(new Blob(['throw new Error("boom")'], { type: 'text/javascript' }))));
      let brokenFailure;
      try {
        await broken.call('detectColumnRoles', { headers: ['a'] });
      } catch (e) {
        brokenFailure = { message: e.message, code: e.code };
      }
      return { failure, stoppedCalled, afterwards, groups: fresh.computed.result.totals.groupCount, brokenFailure };
    }, season());
    assert.equal(seen.error, undefined, seen.error);
    const stopped = { message: '엔진이 멈췄어요. 파일을 다시 올려 주세요', code: 'engine-stopped' };
    assert.deepEqual(seen.value.failure, stopped);
    assert.equal(seen.value.stoppedCalled, true);
    assert.equal(seen.value.afterwards, 'no-file', 'the new worker has a fresh session: files must be picked again');
    assert.ok(seen.value.groups > 100);
    assert.deepEqual(seen.value.brokenFailure, stopped);
  });
});

describe('a season of 100,000 lines', { timeout: SUITE_TIMEOUT_MS * 2 }, () => {
  test('the page keeps drawing while the worker imports; accept + option change + settlement stay under 1 MB', async () => {
    const big = fileFor(path.join(dataDir, '팬더티비_100000.csv'));
    const state = readFileSync(fixture('state_panda.json'), 'utf8');
    const seen = await inPage(async (engine, [big, state], t) => {
      const client = t.createEngineClient();
      client.measureTraffic(true);
      const session = await client.openSession({ today: '2026-03-31' });
      await client.call('detectColumnRoles', { headers: ['x'] });  // the engine loaded before timing
      const picked = t.pickedFiles([big]);
      const frames = [];
      let drawing = true;
      const tick = (at) => {
        frames.push(at);
        if (drawing) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
      await new Promise((resolve) => setTimeout(resolve, 50));
      client.resetTraffic();
      const started = performance.now();
      const accepted = await session.acceptFiles(picked);
      const importMs = performance.now() - started;
      const framesDuring = frames.filter((at) => at >= started && at <= started + importMs);
      drawing = false;
      const changed = await session.call('setImportOptions', { includeUnassigned: true });
      const settled = await session.call('setPayoutState', { state });
      const traffic = client.traffic();
      const gaps = framesDuring.slice(1).map((at, i) => at - framesDuring[i]);
      client.terminate();
      return {
        rows: accepted.computed.rowCount,
        groupsAfterChange: changed.computed.result.totals.groupCount,
        settledRows: settled.result.rows.length,
        importMs: Math.round(importMs),
        framesDuring: framesDuring.length,
        longestFrameGapMs: Math.round(gaps.length ? Math.max(...gaps) : importMs),
        traffic,
      };
    }, [big, state]);
    assert.equal(seen.error, undefined, seen.error);
    const v = seen.value;
    console.log(`# 100,000 lines in Chromium: accepted in ${v.importMs} ms; ${v.framesDuring} frames meanwhile, longest gap ${v.longestFrameGapMs} ms; ` +
      `accept + option change + settlement moved ${v.traffic.argumentBytes + v.traffic.answerBytes} bytes besides ${v.traffic.fileBytes} file bytes`);
    assert.equal(v.rows, 100_000);
    assert.ok(v.settledRows > 0);
    assert.ok(v.framesDuring >= 2, 'frames kept coming while the worker imported');
    assert.ok(v.longestFrameGapMs < 1000, `the page froze for ${v.longestFrameGapMs} ms`);
    assert.ok(v.traffic.argumentBytes + v.traffic.answerBytes <= 1_000_000, JSON.stringify(v.traffic));
  });
});
