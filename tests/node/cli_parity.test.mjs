// The WASM build of the CLI must print exactly what the native build prints,
// byte for byte, for every fixture and option set.
import { test } from 'node:test';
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

const run = (cmd, args) => spawnSync(cmd, args, { cwd: root, maxBuffer: 64 << 20 });

// [label, arguments, expected exit code]
const cases = [
  ['panda csv (cp949)', ['import', fx('팬더티비_20260301.csv')], 0],
  ['utf-16 txt', ['import', fx('유튜브_후원.txt')], 0],
  ['weflab workbook', ['import', fx('위플랩_리스트.xlsx')], 0],
  ['stream-donate workbook', ['import', fx('스트림도네이트_전체.xlsx')], 0],
  ['stream-donate as youtube', ['import', '--platform', 'youtube', fx('스트림도네이트_전체.xlsx')], 0],
  ['round file and its subset', ['import', fx('3회차_후원내역.csv'), fx('3회차_중간저장.csv')], 0],
  ['same file twice', ['import', fx('3회차_후원내역.csv'), fx('3회차_후원내역.csv')], 0],
  ['three rounds with options', ['import', '--include-unassigned', '--no-representative', '--rounds', '3회차',
    '--exclude', '바다', fx('3회차_후원내역.csv'), fx('4회차_후원내역.csv'), fx('팬더티비_20260301.csv')], 0],
  ['missing group column', ['import', fx('3회차_후원내역.csv'), fx('5회차_BJ칸없음.csv')], 1],
  ['broken workbook', ['import', fx('깨진엑셀.xlsx')], 1],
  ['empty file', ['import', fx('빈파일.csv')], 1],
  ['header only', ['import', fx('제목만.csv')], 1],
  ['settle panda season', ['settle', '--state', fx('state_panda.json'), '--today', '2026-03-10', fx('팬더티비_20260301.csv')], 0],
  ['settle rounds with options', ['settle', '--state', fx('state_panda.json'), '--today', '2026-03-10', '--include-unassigned',
    fx('3회차_후원내역.csv'), fx('4회차_후원내역.csv')], 0],
  ['settle stream-donate on youtube', ['settle', '--state', fx('state_panda.json'), '--platform', 'youtube',
    fx('스트림도네이트_전체.xlsx')], 0],
  ['settle with a broken state', ['settle', '--state', fx('state_broken.json'), '--today', '2026-03-10', fx('유튜브_후원.txt')], 0],
  ['page of an agency', ['page', '--state', fx('state_panda.json'), '--today', '2026-03-10', '--recipient', '하늘엔터',
    fx('3회차_후원내역.csv'), fx('4회차_후원내역.csv')], 0],
  ['broadcaster page', ['page', '--state', fx('state_panda.json'), '--today', '2026-03-10', '--recipient', '별빛', '--broadcaster',
    fx('팬더티비_20260301.csv')], 0],
  ['page of nobody', ['page', '--state', fx('state_panda.json'), '--today', '2026-03-10', '--recipient', '없는사람',
    fx('팬더티비_20260301.csv')], 1],
  ['crosscheck of a ledger', ['crosscheck', '--state', fx('state_panda.json'), '--today', '2026-03-10',
    '--ledger', fx('내_정산장부.xlsx'), fx('팬더티비_20260301.csv')], 0],
  ['crosscheck of an empty ledger', ['crosscheck', '--state', fx('state_panda.json'), '--ledger', fx('빈파일.csv'),
    fx('팬더티비_20260301.csv')], 1],
  ['state clean', ['state', 'clean', fx('state_panda.json')], 0],
  ['state clean of a broken state', ['state', 'clean', fx('state_broken.json')], 0],
];

for (const [label, args, code] of cases) {
  test(`native and wasm agree: ${label}`, () => {
    const a = run(native, args);
    const b = run(process.execPath, [wasm, ...args]);
    assert.equal(a.status, code, `native exit ${a.status}: ${a.stderr}`);
    assert.equal(b.status, a.status, `wasm exit ${b.status}: ${b.stderr}`);
    assert.ok(a.stdout.equals(b.stdout), `stdout differs for ${label}`);
    assert.ok(a.stderr.equals(b.stderr), `stderr differs for ${label}:\n${a.stderr}\n${b.stderr}`);
    if (code !== 0) assert.match(a.stderr.toString('utf8'), /[가-힣]/);
    else if (args[0] === 'page') assert.match(a.stdout.toString('utf8'), /^<!doctype html>/);
    else JSON.parse(a.stdout.toString('utf8'));
  });
}

// Commands that write a file: both builds must write the same bytes.
const state = ['--state', fx('state_panda.json'), '--today', '2026-03-10'];
const fileCases = [
  ['package of two rounds', (out) => ['export', ...state, '-o', out, fx('3회차_후원내역.csv'), fx('4회차_후원내역.csv')]],
  ['package of a stream-donate workbook', (out) => ['export', ...state, '-o', out, fx('스트림도네이트_전체.xlsx')]],
  ['cross-check workbook', (out) => ['crosscheck', ...state, '--ledger', fx('내_정산장부.xlsx'), '-o', out,
    fx('팬더티비_20260301.csv')]],
];
for (const [label, args] of fileCases) {
  test(`native and wasm write the same file: ${label}`, () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'moasem-out-'));
    const a = run(native, args(path.join(dir, 'native')));
    const b = run(process.execPath, [wasm, ...args(path.join(dir, 'wasm'))]);
    assert.equal(a.status, 0, a.stderr.toString());
    assert.equal(b.status, 0, b.stderr.toString());
    assert.ok(a.stdout.equals(b.stdout), 'printed output differs');
    const written = fs.readFileSync(path.join(dir, 'native'));
    assert.ok(written.subarray(0, 2).equals(Buffer.from('PK')), 'not a ZIP container');
    assert.ok(written.equals(fs.readFileSync(path.join(dir, 'wasm'))), 'files differ');
  });
}
