// The expected-output corpus: what the command line prints and writes for the
// fixtures of fixtures/make_fixtures.py, one text file per case in
// tests/expected/cases/. tests/node/expected_outputs.test.mjs compares both builds with it;
// scripts/update-expected.sh rewrites it from the native build.
//
// JSON on standard output is stored folded: a line break and indentation at
// each structural comma and bracket. Compact JSON never holds a raw line
// break, so folding loses nothing and the comparison is still byte for byte.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const corpusDir = path.join(root, 'tests/expected/cases');
export const builds = {
  native: (args) => [process.env.MOASEM_NATIVE ?? path.join(root, 'build/bin/moasem'), args],
  wasm: (args) => [process.execPath, [process.env.MOASEM_WASM ?? path.join(root, 'build/bin/moasem-wasm.mjs'), ...args]],
};
const packageText = process.env.MOASEM_PACKAGE_TEXT ?? path.join(root, 'build/bin/moasem-package-text');

const fx = (name) => `build/fixtures/${name}`;
const state = ['--state', fx('state_panda.json'), '--today', '2026-03-10'];
const OUT = '{out}';  // stands for the file a case writes

// [file name, arguments]; a case with OUT also shows the file it writes.
export const cases = [
  ['import-panda-cp949', ['import', fx('팬더티비_20260301.csv')]],
  ['import-youtube-utf16', ['import', fx('유튜브_후원.txt')]],
  ['import-weflab-workbook', ['import', fx('위플랩_리스트.xlsx')]],
  ['import-stream-donate', ['import', fx('스트림도네이트_전체.xlsx')]],
  ['import-stream-donate-as-youtube', ['import', '--platform', 'youtube', fx('스트림도네이트_전체.xlsx')]],
  ['import-round-and-subset', ['import', fx('3회차_후원내역.csv'), fx('3회차_중간저장.csv')]],
  ['import-same-file-twice', ['import', fx('3회차_후원내역.csv'), fx('3회차_후원내역.csv')]],
  ['import-three-rounds-options', ['import', '--include-unassigned', '--no-representative', '--rounds', '3회차',
    '--exclude', '바다', fx('3회차_후원내역.csv'), fx('4회차_후원내역.csv'), fx('팬더티비_20260301.csv')]],
  ['import-missing-group-column', ['import', fx('3회차_후원내역.csv'), fx('5회차_BJ칸없음.csv')]],
  ['import-broken-workbook', ['import', fx('깨진엑셀.xlsx')]],
  ['import-empty-file', ['import', fx('빈파일.csv')]],
  ['import-header-only', ['import', fx('제목만.csv')]],
  ['import-summary-rounds', ['import', '--table', fx('3회차_후원내역.csv'), fx('4회차_후원내역.csv'), fx('3회차_중간저장.csv')]],
  ['import-summary-weflab', ['import', '--table', fx('위플랩_리스트.xlsx')]],
  ['settle-panda', ['settle', ...state, fx('팬더티비_20260301.csv')]],
  ['settle-rounds-unassigned', ['settle', ...state, '--include-unassigned', fx('3회차_후원내역.csv'), fx('4회차_후원내역.csv')]],
  ['settle-stream-donate-youtube', ['settle', ...state, '--platform', 'youtube', fx('스트림도네이트_전체.xlsx')]],
  ['settle-broken-state', ['settle', '--state', fx('state_broken.json'), '--today', '2026-03-10', fx('유튜브_후원.txt')]],
  ['settle-summary-rounds', ['settle', '--table', ...state, fx('3회차_후원내역.csv'), fx('4회차_후원내역.csv')]],
  ['settle-summary-stream-donate', ['settle', '--table', ...state, '--platform', 'youtube', fx('스트림도네이트_전체.xlsx')]],
  ['settle-json-and-table', ['settle', '--table', '--json', ...state, fx('팬더티비_20260301.csv')]],
  ['page-agency', ['page', ...state, '--recipient', '하늘엔터', fx('3회차_후원내역.csv'), fx('4회차_후원내역.csv')]],
  ['page-broadcaster', ['page', ...state, '--recipient', '별빛', '--broadcaster', fx('팬더티비_20260301.csv')]],
  ['page-nobody', ['page', ...state, '--recipient', '없는사람', fx('팬더티비_20260301.csv')]],
  ['export-two-rounds', ['export', ...state, '-o', OUT, fx('3회차_후원내역.csv'), fx('4회차_후원내역.csv')]],
  ['export-stream-donate', ['export', ...state, '-o', OUT, fx('스트림도네이트_전체.xlsx')]],
  ['crosscheck-ledger', ['crosscheck', ...state, '--ledger', fx('내_정산장부.xlsx'), '-o', OUT, fx('팬더티비_20260301.csv')]],
  ['crosscheck-empty-ledger', ['crosscheck', ...state, '--ledger', fx('빈파일.csv'), fx('팬더티비_20260301.csv')]],
  ['state-clean', ['state', 'clean', fx('state_panda.json')]],
  ['state-clean-broken', ['state', 'clean', fx('state_broken.json')]],
];

export function fold(json) {
  let out = '';
  let depth = 0;
  let inString = false;
  const newline = (d) => '\n' + '  '.repeat(d);
  for (let i = 0; i < json.length; ++i) {
    const c = json[i];
    if (inString) {
      out += c;
      if (c === '\\') out += json[++i];
      else if (c === '"') inString = false;
      continue;
    }
    if (c === '"') {
      inString = true;
      out += c;
    } else if (c === '[' && scalarArrayEnd(json, i) > 0) {
      const end = scalarArrayEnd(json, i);
      out += json.slice(i, end + 1);
      i = end;
    } else if (c === '{' || c === '[') {
      const close = c === '{' ? '}' : ']';
      if (json[i + 1] === close) {
        out += c + close;
        ++i;
      } else {
        out += c + newline(++depth);
      }
    } else if (c === '}' || c === ']') {
      out += newline(--depth) + c;
    } else if (c === ',') {
      out += c + newline(depth);
    } else {
      out += c;
    }
  }
  return out;
}

// The index of the "]" closing an array that holds no object or array, else -1.
function scalarArrayEnd(json, start) {
  let inString = false;
  for (let i = start + 1; i < json.length; ++i) {
    const c = json[i];
    if (inString) {
      if (c === '\\') ++i;
      else if (c === '"') inString = false;
    } else if (c === '"') inString = true;
    else if (c === '[' || c === '{') return -1;
    else if (c === ']') return i;
  }
  return -1;
}

const looksLikeJson = (text) => /^[[{]/.test(text) && text.endsWith('\n') && !text.slice(0, -1).includes('\n');

// The corpus text of one case run on one build.
export function caseText(build, args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'moasem-expected-'));
  try {
    const out = path.join(dir, 'out');
    const [cmd, argv] = builds[build](args.map((a) => (a === OUT ? out : a)));
    const r = spawnSync(cmd, argv, { cwd: root, maxBuffer: 64 << 20 });
    if (r.error) throw r.error;
    const stdout = r.stdout.toString('utf8');
    const shown = args.map((a) => (a === OUT ? 'OUT' : a)).join(' ');
    let text = `$ moasem ${shown}\nexit ${r.status}\n--- stdout\n${looksLikeJson(stdout) ? fold(stdout) : stdout}`;
    text += `\n--- stderr\n${r.stderr.toString('utf8')}`;
    if (args.includes(OUT)) {
      text += '\n--- OUT\n';
      if (fs.existsSync(out)) {
        const dump = spawnSync(packageText, [out], { maxBuffer: 64 << 20 });
        if (dump.status !== 0) throw new Error(`moasem-package-text failed: ${dump.stderr}`);
        text += dump.stdout.toString('utf8');
      } else {
        text += '(not written)\n';
      }
    }
    return text;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

export const casePath = (name) => path.join(corpusDir, `${name}.txt`);
