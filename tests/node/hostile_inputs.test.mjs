// Damaged, hostile and oversized inputs, made here (nothing large is checked
// in): each ends on both builds with the same exit code and the system's own
// sentence, or with a sound result, and the two builds print the same bytes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { unzipSync } from 'fflate';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const native = process.env.MOASEM_NATIVE ?? path.join(root, 'build/bin/moasem');
const wasm = process.env.MOASEM_WASM ?? path.join(root, 'build/bin/moasem-wasm.mjs');
const builds = [
  ['native', (args, input) => spawnSync(native, args, { input, maxBuffer: 256 << 20 })],
  ['wasm', (args, input) => spawnSync(process.execPath, [wasm, ...args], { input, maxBuffer: 256 << 20 })],
];

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'moasem-hostile-'));
const file = (name, content) => {
  const at = path.join(dir, name);
  fs.writeFileSync(at, content);
  return at;
};
const utf8 = (text) => Buffer.from(text, 'utf8');

// Bytes from a fixed seed, so that every run sees the same "random" file.
function seededBytes(count, seed) {
  const out = Buffer.alloc(count);
  let x = seed;
  for (let i = 0; i < count; i++) {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    out[i] = x >>> 16;
  }
  return out;
}

const HEADER = '후원 아이디(닉네임),후원하트,참여BJ\n';
const longName = '가나다라마바사아자차'.repeat(90); // 900 characters
const state = (config, extra = '') =>
  file(`state-${Math.random().toString(36).slice(2)}.json`,
    `{"v":2,"enabled":true,"config":${config}${extra},"rules":{"별빛":{"ratePct":55}},"answered":[],"paid":{},"finals":{}}`);
const plainState = state('{"platform":"panda","unitKrw":100,"defaultRatePct":40,"companyNetPct":60}');
const settle = ['settle', '--state', plainState, '--today', '2026-03-10'];
const exportTo = (name) => ['export', '--state', plainState, '--today', '2026-03-10', '-o', path.join(dir, name)];

const nested = (depth) => '['.repeat(depth) + ']'.repeat(depth);
const deepState = file('deep-state.json',
  `{"v":2,"deep":${nested(100000)},"enabled":true,"config":{"platform":"panda","unitKrw":100,"defaultRatePct":40,` +
  `"companyNetPct":60},"rules":{"별빛":{"ratePct":55}}}`);
const hugeUnitState = state('{"platform":"panda","unitKrw":1e16,"defaultRatePct":40,"companyNetPct":60,' +
  '"expenses":[{"label":"x","amount":1e300}]}');

const files = {
  empty: file('빈.csv', ''),
  bomOnly: file('표시만.csv', Buffer.from([0xef, 0xbb, 0xbf])),
  random: file('무작위.csv', seededBytes(4096, 7)),
  randomTxt: file('무작위.txt', seededBytes(2048, 11)),
  headerOnly: file('제목뿐.csv', HEADER),
  noColumns: file('칸없음.csv', 'a,b,c\n1,2,3\n4,5,6\n'),
  noRows: file('금액없음.csv', HEADER + 'a,많이,별빛\nb,,별빛\n'),
  utf8OneBadByte: file('한바이트.csv', Buffer.concat([utf8(HEADER + 'a,10,별'), Buffer.from([0xff]), utf8('빛\nb,20,달빛\n')])),
  donations: file('후원.csv', HEADER + 'a,10,별빛\nb,20,달빛\n'),
  bigAmounts: file('큰금액.csv', HEADER + 'a,999999999,별빛\nb,999999999,달빛\n'),
  longNames: file('긴이름.csv', HEADER + `a,10,${longName}\nb,20,달빛\n`),
  deviceNames: file('장치이름.csv', HEADER + 'a,10,CON\nb,20,con\nc,30,Aux.1\nd,40,Abc\ne,50,abc\nf,60,LPT1\n'),
  controls: file('제어문자.csv', HEADER + 'a,10,별\u0000빛\u0007\nb,20,달\u001b빛\u0085\n'),
};

// [label, arguments, exit code, what standard error says (regexp), standard input]
const cases = [
  ['an empty CSV', ['import', files.empty], 1, /^빈\.csv: 파일이 비어 있어요\. /],
  ['a CSV holding only a byte-order mark', ['import', files.bomOnly], 1, /^표시만\.csv: 파일이 비어 있어요/],
  ['random bytes named .csv', ['import', files.random], 1, /^무작위\.csv: (후원자와 금액 칸을 찾지 못했어요|제목 줄만)/],
  ['random bytes named .txt, settled', [...settle, files.randomTxt], 1, /^무작위\.txt: /],
  ['a header line alone', ['import', files.headerOnly], 1, /^제목뿐\.csv: 제목 줄만 있고 후원 줄이 없어요/],
  ['no donor or amount column', ['import', files.noColumns], 1, /^칸없음\.csv: 후원자와 금액 칸을 찾지 못했어요/],
  ['no amount that reads', ['import', files.noRows], 1, /^금액없음\.csv: 후원 줄을 하나도 읽지 못했어요/],
  ['an export of an empty file', [...exportTo('empty.zip'), files.empty], 1,
    /^받을 파일을 만들지 않았어요\. 파일이 비어 있어요/],
  ['an export of random bytes', [...exportTo('random.zip'), files.random], 1, /^받을 파일을 만들지 않았어요\. /],
  ['a UTF-8 file with one damaged byte', ['import', files.utf8OneBadByte], 0, /^$/],
  ['a state with a field nested 100,000 deep', ['settle', '--state', deepState, '--today', '2026-03-10',
    files.donations], 0, /^$/],
  ['a unit price of 1e16 and an expense of 1e300', ['settle', '--state', hugeUnitState, '--today', '2026-03-10',
    files.bigAmounts], 0, /^$/],
  ['sealing with an empty password', ['settings', 'seal', '--bundle', plainState, '-o', path.join(dir, 's1.json')], 1,
    /^10자 이상으로 정해 주세요\n$/, ''],
  ['sealing with a closed standard input', ['settings', 'seal', '--bundle', plainState, '-o', path.join(dir, 's2.json')],
    1, /^10자 이상으로 정해 주세요\n$/, null],
  ['sealing with a short password', ['settings', 'seal', '--bundle', plainState, '-o', path.join(dir, 's3.json')], 1,
    /^10자 이상으로 정해 주세요\n$/, '짧은암호\n'],
  ['an export of names 900 characters long', [...exportTo('long.zip'), files.longNames], 0, /^$/],
  ['an export of device names and names differing by case', [...exportTo('devices.zip'), files.deviceNames], 0, /^$/],
  ['an export of names holding control characters', [...exportTo('controls.zip'), files.controls], 0, /^$/],
];

const outcomes = new Map();
for (const [label, args, code, stderr, input] of cases) {
  test(`both builds: ${label}`, () => {
    const seen = builds.map(([name, run]) => {
      // A closed standard input: nothing is piped in at all.
      const result = run(args, input === null ? '' : input ?? undefined);
      assert.equal(result.status, code, `${name} exit ${result.status}: ${result.stderr}`);
      assert.match(result.stderr.toString('utf8'), stderr, name);
      if (args[0] === 'export' && code === 0) {
        const out = args[args.indexOf('-o') + 1];
        result.zip = fs.readFileSync(out);
        fs.renameSync(out, `${out}.${name}`);
      }
      return result;
    });
    assert.ok(seen[0].stdout.equals(seen[1].stdout), `stdout differs for ${label}`);
    assert.ok(seen[0].stderr.equals(seen[1].stderr), `stderr differs for ${label}`);
    if (seen[0].zip) assert.ok(seen[0].zip.equals(seen[1].zip), `the packages differ for ${label}`);
    outcomes.set(label, seen[0]);
  });
}

test('the damaged byte stays one replaced character and the import says so', () => {
  const out = JSON.parse(outcomes.get('a UTF-8 file with one damaged byte').stdout);
  assert.deepEqual(out.import.result.groups.map((g) => g.name).sort(), ['달빛', '별\uFFFD빛']);
  assert.equal(out.merged.files[0].replaced, 1);
});

test('the deep field is dropped alone: the rates of the state still apply', () => {
  const out = JSON.parse(outcomes.get('a state with a field nested 100,000 deep').stdout);
  const row = out.result.rows.find((r) => r.name === '별빛');
  assert.equal(row.ratePct, 55);
  assert.equal(out.result.rows.find((r) => r.name === '달빛').ratePct, 40);
});

test('absurd stored numbers are held to the cap and no total wraps', () => {
  const { summary } = JSON.parse(outcomes.get('a unit price of 1e16 and an expense of 1e300').stdout).result;
  for (const key of ['revenueGrossKrw', 'companyReceiptKrw', 'payoutPreTaxTotal', 'netTransferTotal', 'expenseTotal']) {
    assert.ok(summary[key] >= 0 && Number.isSafeInteger(summary[key]), `${key} = ${summary[key]}`);
  }
  assert.equal(summary.expenseTotal, 99999999999);
});

const entriesOf = (label) => unzipSync(new Uint8Array(outcomes.get(label).zip));

test('long names are written into a package that opens', () => {
  const entries = entriesOf('an export of names 900 characters long');
  assert.ok(Object.keys(entries).some((name) => name.startsWith('BJ별_정산/')));
  const sheets = Object.values(unzipSync(entries['대표_시즌_최종집계.xlsx']));
  for (const part of sheets) {
    for (const [, height] of new TextDecoder().decode(part).matchAll(/ ht="([\d.]+)"/g)) assert.ok(Number(height) <= 409);
  }
});

test('entry names are unique without regard to case and never a Windows device name', () => {
  const names = Object.keys(entriesOf('an export of device names and names differing by case'));
  const folded = names.map((n) => n.normalize('NFC').toLowerCase());
  assert.equal(new Set(folded).size, names.length, names.join('\n'));
  const device = /^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\..*)?$/i;
  for (const name of names) assert.doesNotMatch(name.split('/').pop(), device, name);
  // Groups come largest first: "con" (20) before "CON" (10).
  assert.ok(names.includes('BJ별_정산/con_.xlsx'), names.join('\n'));
  assert.ok(names.includes('BJ별_정산/CON_ (2).xlsx'), names.join('\n'));
  assert.ok(names.includes('BJ별_정산/Aux_.1.xlsx'), names.join('\n'));
});

test('no control character reaches the transfer list or the pages', () => {
  const entries = entriesOf('an export of names holding control characters');
  const texts = Object.entries(entries).filter(([name]) => name.endsWith('.csv') || name.endsWith('.html'));
  assert.ok(texts.length >= 3);
  for (const [name, bytes] of texts) {
    const text = new TextDecoder().decode(bytes);
    assert.doesNotMatch(text, /[\u0000-\u0008\u000b\u000c\u000e-\u001f\u007f-\u009f]/, name);
  }
  assert.match(new TextDecoder().decode(entries['이체_목록.csv']), /별빛/);
});

test('both builds read every CP949 pair, readable or not, the same way', () => {
  const lines = [Buffer.from('donor,amount,group\n')];  // ASCII reads the same in both encodings
  for (let lead = 0x80; lead <= 0xff; lead++) {
    for (let trail = 0x41; trail <= 0xff; trail++) lines.push(Buffer.from([0x78, lead, trail, 0x78, 0x2c, 0x31, 0x2c, 0x41, 0x0a]));
    lines.push(Buffer.from([0x79, lead, 0x2c, 0x31, 0x2c, 0x41, 0x0a]));
  }
  const pairs = file('pairs.csv', Buffer.concat(lines));
  const [a, b] = builds.map(([, run]) => run(['import', pairs]));
  assert.equal(a.status, 0, a.stderr.toString());
  assert.equal(b.status, 0, b.stderr.toString());
  assert.ok(a.stdout.equals(b.stdout), 'the builds decode CP949 differently');
  const ids = JSON.parse(a.stdout).import.rows.map((r) => r.subjectId);
  assert.equal(ids[0], 'x\uFFFDAx'); // 80 41: a stray byte, then "A"
  assert.ok(ids.includes('x똠x') || ids.includes('x갂x'));
});

// A signal in the middle of an export leaves neither the package nor its
// part file behind.
test('Ctrl-C, SIGTERM and SIGHUP during an export remove OUT.zip.part', { timeout: 240_000 }, async () => {
  const { spawn } = await import('node:child_process');
  const lines = ['후원 아이디(닉네임),후원하트,참여BJ,후원시간'];
  for (let i = 0; i < 300_000; i++) {
    lines.push(`d${i % 9000}(닉${i % 9000}),${(i % 97) + 1},BJ${i % 40},2026-03-${String((i % 28) + 1).padStart(2, '0')} 12:00:00`);
  }
  const big = file('큰시즌_후원내역.csv', lines.join('\n') + '\n');
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const commands = [['native', native, []], ['wasm', process.execPath, [wasm]]];
  for (const [name, command, prefix] of commands) {
    for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
      const out = path.join(dir, `signal-${name}-${signal}.zip`);
      const child = spawn(command, [...prefix, ...exportTo(path.basename(out)), big], { stdio: 'ignore' });
      const ended = new Promise((resolve) => child.on('exit', (code, sig) => resolve(sig ?? code)));
      let seen = false;
      for (let waited = 0; waited < 120_000 && !seen; waited += 10) {
        seen = fs.existsSync(`${out}.part`);
        if (!seen) await sleep(10);
      }
      assert.ok(seen, `${name}: no part file appeared`);
      child.kill(signal);
      assert.equal(await ended, signal, `${name} ended otherwise on ${signal}`);
      // The WASM build's watcher removes it once the process is gone.
      for (let waited = 0; waited < 5000 && fs.existsSync(`${out}.part`); waited += 50) await sleep(50);
      assert.ok(!fs.existsSync(`${out}.part`), `${name}: ${signal} left the part file`);
      assert.ok(!fs.existsSync(out), `${name}: ${signal} left a package`);
    }
  }
});

test('the Node CLI decodes CP949 in pieces that never split a character', async () => {
  const { decodeEucKr } = await import('../../cli/wasm/euc_kr.mjs');
  // 후원 (C8 C4 BF F8), a stray byte, 똠 (8C 63), ASCII.
  const bytes = Buffer.from([0xc8, 0xc4, 0xbf, 0xf8, 0xff, 0x8c, 0x63, 0x61, 0x62]);
  const whole = decodeEucKr(bytes);
  assert.equal(whole, '후원\uFFFD똠ab');
  for (const chunk of [1, 2, 3, 5]) assert.equal(decodeEucKr(bytes, chunk), whole, `chunk ${chunk}`);
});
