// The whole export package for 300 BJs, 20 agencies and 30 rounds on the
// native and the WASM CLI: the package build timed in-process (bench-export),
// the wall time of `moasem export`, and its peak memory (maximum resident set
// size from /usr/bin/time -v, Debian's `time`).
//   node bench/export_bench.mjs [RUNS]   (default 3 runs of each)
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { cli, exportSeason, median, round1, runCli, today } from './export_season.mjs';

const runs = Number(process.argv[2] ?? 3);
const season = exportSeason();
const common = ['--state', season.state, '--today', today];

function benchExport(target) {
  const results = Array.from({ length: runs }, () =>
    JSON.parse(runCli(target, ['bench-export', '--repeat', '5', ...common, ...season.files])));
  return {
    settleMs: round1(median(results.map((r) => r.settleMs))),
    packageMs: round1(median(results.map((r) => r.packageMs))),
    managerReportMs: round1(median(results.map((r) => r.managerReportMs))),
    zipBytes: results[0].zipBytes,
    entries: results[0].entries,
  };
}

// One `moasem export` under /usr/bin/time -v: wall milliseconds and peak RSS.
function timedExport(target) {
  const out = path.join(os.tmpdir(), `moasem-export-bench-${process.pid}-${target}.zip`);
  const [program, ...lead] = cli(target);
  const started = process.hrtime.bigint();
  const run = spawnSync('/usr/bin/time', ['-v', program, ...lead, 'export', ...common, '-o', out, ...season.files],
    { stdio: ['ignore', 'ignore', 'pipe'], maxBuffer: 1 << 26 });
  const report = run.stderr.toString();
  if (run.status !== 0) throw new Error(`${target} export failed: ${report}`);
  const wallMs = Number(process.hrtime.bigint() - started) / 1e6;
  const zip = fs.readFileSync(out);
  fs.rmSync(out);
  const kb = Number(/Maximum resident set size \(kbytes\): (\d+)/.exec(report)[1]);
  return { wallMs, peakMb: kb / 1024, zip };
}

function exportRuns(target) {
  const results = Array.from({ length: runs }, () => timedExport(target));
  return {
    results,
    summary: { exportWallMs: round1(median(results.map((r) => r.wallMs))), peakRssMb: round1(median(results.map((r) => r.peakMb))) },
  };
}

const native = benchExport('native');
const wasm = benchExport('wasm');
const nativeExport = exportRuns('native');
const wasmExport = exportRuns('wasm');
console.log(JSON.stringify({
  runs,
  loadAverage: os.loadavg().map(round1),
  native: { ...native, ...nativeExport.summary },
  wasm: { ...wasm, ...wasmExport.summary },
  packageRatio: +(wasm.packageMs / native.packageMs).toFixed(2),
  exportWallRatio: +(wasmExport.summary.exportWallMs / nativeExport.summary.exportWallMs).toFixed(2),
  sameZipBytes: Buffer.compare(nativeExport.results[0].zip, wasmExport.results[0].zip) === 0,
}, null, 1));
