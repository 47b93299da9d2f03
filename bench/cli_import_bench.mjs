// `moasem import` of the 100,000-line 팬더티비 file as a whole process, its
// JSON (44 MB) sent to /dev/null, on the native and the WASM CLI: wall time
// and peak memory (maximum resident set size from /usr/bin/time -v,
// Debian's `time`), the median of RUNS after one warm-up run each.
//   node bench/cli_import_bench.mjs [RUNS]   (default 5 runs of each)
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { cli, median, round1 } from './export_season.mjs';

const runs = Number(process.argv[2] ?? 5);
const file = path.join(os.tmpdir(), 'moasem-bench-panda-100000.csv');
if (!fs.existsSync(file)) spawnSync('/usr/bin/python3', [new URL('./make_large_panda.py', import.meta.url).pathname, file]);

function timedImport(target) {
  const [program, ...lead] = cli(target);
  const started = process.hrtime.bigint();
  const run = spawnSync('/usr/bin/time', ['-v', program, ...lead, 'import', file],
    { stdio: ['ignore', fs.openSync('/dev/null', 'w'), 'pipe'] });
  const report = run.stderr.toString();
  if (run.status !== 0) throw new Error(`${target} import failed: ${report}`);
  const wallMs = Number(process.hrtime.bigint() - started) / 1e6;
  const kb = Number(/Maximum resident set size \(kbytes\): (\d+)/.exec(report)[1]);
  return { wallMs, peakMb: kb / 1024 };
}

function importRuns(target) {
  timedImport(target);
  const results = Array.from({ length: runs }, () => timedImport(target));
  return { wallMs: round1(median(results.map((r) => r.wallMs))), peakRssMb: round1(median(results.map((r) => r.peakMb))) };
}

const native = importRuns('native');
const wasm = importRuns('wasm');
console.log(JSON.stringify({ runs, loadAverage: os.loadavg().map(round1), native, wasm,
  wasmOverNative: round1(wasm.wallMs / native.wallMs) }, null, 2));
