// Peak memory (maximum resident set size, from Debian's /usr/bin/time -v) of
// `moasem import`, `settle`, `export` and of the import stages alone
// (`bench-import`) on large 팬더티비 histories and on a 5 MB line of commas,
// native and WASM, beside the budget of ten times the file's size plus 100 MB.
//   node bench/import_memory_bench.mjs [LINES,...] [native|wasm|both] [cp949|utf8]
//   (default 1000000,3000000,5000000, both and cp949, as 팬더티비 exports; utf8
//   reads the same lines as UTF-8. The files are written once into build/bench
//   and never checked in.)
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { cli, root, round1 } from './export_season.mjs';

const lineCounts = (process.argv[2] ?? '1000000,3000000,5000000').split(',').map(Number);
const targets = (process.argv[3] ?? 'both') === 'both' ? ['native', 'wasm'] : [process.argv[3]];
const encoding = process.argv[4] ?? 'cp949';
const dir = path.join(root, 'build/bench');
const state = path.join(root, 'build/fixtures/state_panda.json');
fs.mkdirSync(dir, { recursive: true });

function pandaFile(lines) {
  const file = path.join(dir, `팬더티비_${lines}.csv`);
  if (!fs.existsSync(file)) execFileSync('/usr/bin/python3', [path.join(root, 'bench/make_large_panda.py'), file, String(lines)]);
  if (encoding !== 'utf8') return file;
  const utf8 = path.join(dir, `팬더티비_${lines}_utf8.csv`);
  if (!fs.existsSync(utf8)) execFileSync('/bin/sh', ['-c', `iconv -f cp949 -t utf-8 '${file}' > '${utf8}'`]);
  return utf8;
}

function commasFile() {
  const file = path.join(dir, 'commas_5mb.csv');
  if (!fs.existsSync(file)) fs.writeFileSync(file, ','.repeat(5_000_000) + '\n');
  return file;
}

const commands = {
  'bench-import': () => ['bench-import', '--repeat', '1'],
  import: () => ['import'],
  settle: () => ['settle', '--state', state, '--today', '2026-03-10'],
  export: (out) => ['export', '--state', state, '--today', '2026-03-10', '-o', out],
};

// One run: peak RSS in MB, wall seconds and the exit code.
function measure(target, command, file) {
  const out = path.join(os.tmpdir(), `moasem-memory-bench-${process.pid}.zip`);
  const [program, ...lead] = cli(target);
  const run = spawnSync('/usr/bin/time', ['-v', program, ...lead, ...commands[command](out), file],
    { stdio: ['ignore', 'ignore', 'pipe'], maxBuffer: 1 << 26 });
  fs.rmSync(out, { force: true });
  const report = run.stderr.toString();
  const kb = Number(/Maximum resident set size \(kbytes\): (\d+)/.exec(report)?.[1] ?? NaN);
  const wall = /Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (?:(\d+):)?(\d+):([\d.]+)/.exec(report);
  const seconds = wall ? Number(wall[1] ?? 0) * 3600 + Number(wall[2]) * 60 + Number(wall[3]) : NaN;
  const exit = Number(/Exit status: (\d+)/.exec(report)?.[1] ?? run.status);
  return { peakMb: round1(kb / 1024), seconds: round1(seconds), exit };
}

const inputs = [...lineCounts.map((n) => [`${n} lines (${encoding})`, pandaFile(n)]), ['5 MB line of commas', commasFile()]];
const rows = [];
for (const [label, file] of inputs) {
  const sizeMb = fs.statSync(file).size / (1 << 20);
  const budgetMb = round1(10 * sizeMb + 100);
  for (const target of targets)
    for (const command of Object.keys(commands)) {
      const m = measure(target, command, file);
      rows.push({ input: label, fileMb: round1(sizeMb), target, command, ...m, budgetMb, within: m.peakMb <= budgetMb });
      console.error(`${label} ${target} ${command}: ${m.peakMb} MB (budget ${budgetMb}), ${m.seconds} s, exit ${m.exit}`);
    }
}
console.log(JSON.stringify({ loadAverage: os.loadavg().map(round1), rows }, null, 1));
