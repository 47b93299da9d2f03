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
import { buildPages, launchChromium, openPage, repoRoot, serve, SUITE_TIMEOUT_MS } from './harness.mjs';

const fixture = (name) => path.join(repoRoot, 'build/fixtures', name);
const fileFor = (p) => ({ name: path.basename(p), base64: readFileSync(p).toString('base64') });
const STATE = readFileSync(fixture('state_panda.json'), 'utf8');

let server;
let browser;
let page;

before(async () => {
  server = await serve(await buildPages('session-worker', 'engine-test'));
  browser = await launchChromium();
  ({ page } = await openPage(browser, `${server.origin}/tests/browser/pages/engine.html`));
});

after(async () => {
  await browser?.close();
  await server?.close();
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
