// Every mistake a user can make on the command line ends the same way on both
// builds: one Korean sentence, exit 1 for a file or a value to fix, exit 2 for
// a malformed command line (the sentence, then the usage text), exit 3 when
// the input does not fit in memory.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const fx = (name) => path.join(root, 'build/fixtures', name);
const native = process.env.MOASEM_NATIVE ?? path.join(root, 'build/bin/moasem');
const wasm = process.env.MOASEM_WASM ?? path.join(root, 'build/bin/moasem-wasm.mjs');

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'moasem-mistakes-'));
after(() => fs.rmSync(dir, { recursive: true, force: true }));
const fifo = path.join(dir, 'pipe.csv');
spawnSync('mkfifo', [fifo]);
const plainFile = path.join(dir, 'plain.txt');
fs.writeFileSync(plainFile, 'x');
const donations = fx('유튜브_후원.txt');
const state = ['--state', fx('state_panda.json'), '--today', '2026-03-10'];

const builds = [
  ['native', (args, options) => spawnSync(native, args, options)],
  ['wasm', (args, options) => spawnSync(process.execPath, [wasm, ...args], options)],
];

// [label, arguments, exit code, first line of standard error, standard input]
const cases = [
  ['missing file', ['import', path.join(dir, '없는파일.csv')], 1,
    `${path.join(dir, '없는파일.csv')}: 파일을 찾지 못했어요. 경로와 이름을 확인해 주세요`],
  ['a folder given as a file', ['import', dir], 1, `${dir}: 파일이 아니라 폴더예요. 폴더 안의 파일을 골라 주세요`],
  ['a device that never ends', ['import', '/dev/zero'], 1,
    '/dev/zero: 보통 파일이 아니라서 읽지 않았어요. 장치나 파이프처럼 끝이 없을 수 있는 입력은 읽지 않아요'],
  ['a pipe nobody writes to', ['settle', ...state, fifo], 1,
    `${fifo}: 보통 파일이 아니라서 읽지 않았어요. 장치나 파이프처럼 끝이 없을 수 있는 입력은 읽지 않아요`],
  ['a missing state file', ['settle', '--state', path.join(dir, 'state.json'), donations], 1,
    `${path.join(dir, 'state.json')}: 파일을 찾지 못했어요. 경로와 이름을 확인해 주세요`],
  ['a missing options file', ['import', '--options', path.join(dir, 'o.json'), donations], 1,
    `${path.join(dir, 'o.json')}: 파일을 찾지 못했어요. 경로와 이름을 확인해 주세요`],
  ['output into a missing folder', ['export', ...state, '-o', path.join(dir, 'no/such/out.zip'), donations], 1,
    `${path.join(dir, 'no/such/out.zip')}: 저장할 폴더가 없어요. 경로를 확인해 주세요`],
  ['output below a file', ['crosscheck', ...state, '--ledger', fx('내_정산장부.xlsx'), '-o',
    path.join(plainFile, 'out.xlsx'), fx('팬더티비_20260301.csv')], 1,
    `${path.join(plainFile, 'out.xlsx')}: 저장할 폴더가 없어요. 경로를 확인해 주세요`],
  ['output onto a folder', ['export', ...state, '-o', dir, donations], 1,
    `${dir}: 같은 이름의 폴더가 있어서 저장하지 못했어요`],
  ['an empty output name', ['export', ...state, '-o', '', donations], 1, '-o 에 저장할 파일 이름을 넣어 주세요'],
  ['an unknown platform', ['import', '--platform', 'twitch', donations], 1,
    '「twitch」은(는) 모르는 플랫폼이에요. --platform 에는 panda, youtube, soop, chzzk 중 하나를 넣어 주세요'],
  ['a day that does not exist', ['settle', '--state', fx('state_panda.json'), '--today', '2026-02-30', donations], 1,
    '「2026-02-30」은(는) 날짜가 아니에요. --today 에는 2026-03-10처럼 YYYY-MM-DD로 넣어 주세요'],
  ['a date in another form', ['page', '--state', fx('state_panda.json'), '--today', '10.03.2026', '--recipient', '별빛',
    donations], 1, '「10.03.2026」은(는) 날짜가 아니에요. --today 에는 2026-03-10처럼 YYYY-MM-DD로 넣어 주세요'],
  ['a password that never ends', ['settings', 'seal', '--bundle', fx('state_panda.json'), '-o', path.join(dir, 's.json')],
    1, '표준 입력이 너무 길어요. 비밀번호 한 줄만 넣어 주세요', Buffer.alloc(2 << 20, 0x61)],
  ['an unknown option', ['import', '--bogus', donations], 2, '--bogus: 모르는 옵션이에요'],
  ['an option without its value', ['import', donations, '--rounds'], 2, '--rounds 뒤에 값을 넣어 주세요'],
  ['an unknown command', ['imprt', donations], 2, 'imprt: 모르는 명령이에요'],
  ['settle without a state', ['settle', donations], 2, '--state STATE.json 옵션이 필요해요'],
  ['crosscheck without a ledger', ['crosscheck', ...state, donations], 2, '--ledger MINE.xlsx 옵션이 필요해요'],
  ['page without a recipient', ['page', ...state, donations], 2, '--recipient NAME 옵션이 필요해요'],
  ['state without clean', ['state', fx('state_panda.json')], 2,
    '명령 형식이 맞지 않아요. 쓰는 법: moasem state clean STATE.json'],
  ['settings without a bundle', ['settings', 'seal'], 2, '--bundle BUNDLE.json 옵션이 필요해요'],
];

// Permissions say nothing to root, who may read and write anything.
if (process.getuid?.() !== 0) {
  const locked = path.join(dir, 'locked');
  fs.mkdirSync(locked, { mode: 0o500 });
  const unreadable = path.join(dir, 'unreadable.csv');
  fs.writeFileSync(unreadable, 'x', { mode: 0o000 });
  cases.push(
    ['a file without read permission', ['import', unreadable], 1, `${unreadable}: 파일을 열 권한이 없어요`],
    ['output into a folder without write permission', ['export', ...state, '-o', path.join(locked, 'out.zip'), donations],
      1, `${path.join(locked, 'out.zip')}: 이 위치에 저장할 권한이 없어요`],
  );
}

for (const [label, args, code, sentence, input] of cases) {
  test(`a user mistake on both builds: ${label}`, () => {
    const seen = builds.map(([name, run]) => [name, run(args, { cwd: dir, input: input ?? '', maxBuffer: 16 << 20 })]);
    for (const [name, r] of seen) {
      const stderr = r.stderr.toString('utf8');
      assert.equal(r.status, code, `${name} exit ${r.status}: ${stderr}`);
      assert.equal(stderr.split('\n')[0], sentence, `${name} said: ${stderr}`);
      if (code === 2) assert.match(stderr, /\nusage: moasem import /, `${name} gave no usage text`);
      else assert.equal(stderr, `${sentence}\n`, `${name} said more than its sentence`);
      assert.equal(r.stdout.length, 0, `${name} printed a result`);
    }
    assert.ok(seen[0][1].stderr.equals(seen[1][1].stderr), 'the builds said different things');
    assert.ok(!fs.existsSync(path.join(dir, 'no')), 'a folder was made for the output');
  });
}

// Donation lines enough to outgrow a lowered memory limit on both builds,
// made here so that no large file is kept with the sources.
const bigFile = path.join(dir, 'big.csv');
{
  const lines = ['후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타'];
  for (let i = 0; i < 400000; i++) lines.push(`2026-03-01 20:${String(i % 60).padStart(2, '0')}:05,u${i % 5000}(닉${i % 5000}),${100 + (i % 900)},BJ${i % 40},${100 + (i % 900)},1,`);
  fs.writeFileSync(bigFile, lines.join('\n') + '\n');
}
const outOfMemory = '파일이 너무 커서 이 기기에서 다 읽지 못했어요. 파일을 회차별로 나눠서 넣거나 메모리가 넉넉한 기기에서 다시 해 주세요\n';
const lowMemory = [
  ['native', (args) => spawnSync('prlimit', ['--as=100000000', native, ...args], { cwd: dir, maxBuffer: 64 << 20 })],
  ['wasm', (args) => spawnSync(process.execPath, [wasm, ...args],
    { cwd: dir, maxBuffer: 64 << 20, env: { ...process.env, MOASEM_WASM_MAX_MEMORY_MB: '48' } })],
];
for (const [name, run] of lowMemory) {
  test(`running out of memory is said once, in Korean: ${name}`, () => {
    const small = run(['import', donations]);
    assert.equal(small.status, 0, `the limit leaves no room for a small file: ${small.stderr}`);
    for (const args of [['import', bigFile], ['export', ...state, '-o', path.join(dir, `${name}.zip`), bigFile]]) {
      const r = run(args);
      assert.equal(r.status, 3, `${args[0]} exit ${r.status}: ${r.stderr.toString().slice(0, 400)}`);
      assert.equal(r.stderr.toString('utf8'), outOfMemory);
      assert.ok(!fs.existsSync(path.join(dir, `${name}.zip.part`)), 'the part file was left behind');
      assert.ok(!fs.existsSync(path.join(dir, `${name}.zip`)), 'a package was written');
    }
  });
}

// A fault of the program itself, not of the input: here a host service of
// the WASM build failing (its text decoder).
test('a fault of the program is said once as an internal fault', () => {
  const script = `
    const host = await import(${JSON.stringify(new URL('host.mjs', `file://${path.dirname(wasm)}/`).href)});
    host.textHost.decode = () => { throw new Error('host failed'); };
    process.argv.splice(1, 0, ${JSON.stringify(wasm)});
    await import(${JSON.stringify(`file://${wasm}`)});`;
  const r = spawnSync(process.execPath, ['--input-type=module', '-e', script, 'import', donations], { cwd: dir });
  assert.equal(r.status, 4, r.stderr.toString());
  assert.equal(r.stderr.toString('utf8'),
    '모아셈 내부 오류예요. 넣은 파일에는 문제가 없을 수 있어요. 이 문장과 함께 알려 주세요. 원래 오류: host failed\n');
  assert.equal(r.stdout.length, 0);
});
