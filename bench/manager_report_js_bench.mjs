// The manager report ("담당자_보고용.xlsx") of the export season written by our
// writer and by exceljs, a well-known JavaScript spreadsheet writer. exceljs
// is installed into build/bench-js on first use; it is no dependency of the
// product. For the same workbook, exceljs loads the report our code wrote
// (same cells, styles and merges) and only its writeBuffer is timed: stored
// parts like ours (STORE), and its default deflate for reference.
//   node bench/manager_report_js_bench.mjs [RUNS]   (default 3 runs of each)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { exportSeason, median, root, round1, runCli, today } from './export_season.mjs';

const runs = Number(process.argv[2] ?? 3);
const repeat = 5;
const jsDir = path.join(root, 'build/bench-js');

function loadExcelJs() {
  if (!fs.existsSync(path.join(jsDir, 'node_modules/exceljs'))) {
    fs.mkdirSync(jsDir, { recursive: true });
    if (!fs.existsSync(path.join(jsDir, 'package.json'))) fs.writeFileSync(path.join(jsDir, 'package.json'), '{"private": true}\n');
    execFileSync('npm', ['install', '--prefix', jsDir, '--no-audit', '--no-fund', '--loglevel=error', 'exceljs'], { stdio: 'inherit' });
  }
  return createRequire(path.join(jsDir, 'package.json'))('exceljs');
}

const season = exportSeason();
const reportPath = path.join(root, 'build/bench/담당자_보고용.xlsx');

function ours(target) {
  const results = Array.from({ length: runs }, () => JSON.parse(runCli(target,
    ['bench-export', '--repeat', String(repeat), '--state', season.state, '--today', today,
     '--manager-report', reportPath, ...season.files])));
  return {
    packageMs: round1(median(results.map((r) => r.packageMs))),
    managerReportMs: round1(median(results.map((r) => r.managerReportMs))),
    managerReportWriteMs: round1(median(results.map((r) => r.managerReportWriteMs))),
    managerReportBytes: results[0].managerReportBytes,
  };
}

async function excelJsWrite(ExcelJS, compression) {
  const workbook = new ExcelJS.Workbook();
  await workbook.xlsx.load(fs.readFileSync(reportPath));
  const medians = [];
  let bytes = 0;
  for (let run = 0; run < runs; ++run) {
    const times = [];
    for (let i = 0; i < repeat; ++i) {
      const started = process.hrtime.bigint();
      const buffer = await workbook.xlsx.writeBuffer({ zip: { compression } });
      times.push(Number(process.hrtime.bigint() - started) / 1e6);
      bytes = buffer.length;
    }
    medians.push(median(times));
  }
  return { ms: round1(median(medians)), bytes };
}

const ExcelJS = loadExcelJs();
const excelJsVersion = JSON.parse(fs.readFileSync(path.join(jsDir, 'node_modules/exceljs/package.json'))).version;
const native = ours('native');
const wasm = ours('wasm');
const stored = await excelJsWrite(ExcelJS, 'STORE');
const deflated = await excelJsWrite(ExcelJS, 'DEFLATE');
console.log(JSON.stringify({
  runs,
  loadAverage: os.loadavg().map(round1),
  managerReport: {
    // built and written / written only (what exceljs is timed on)
    nativeMs: native.managerReportMs,
    nativeWriteMs: native.managerReportWriteMs,
    wasmMs: wasm.managerReportMs,
    wasmWriteMs: wasm.managerReportWriteMs,
    bytes: native.managerReportBytes,
    [`exceljs ${excelJsVersion} STORE ms`]: stored.ms,
    [`exceljs ${excelJsVersion} DEFLATE ms`]: deflated.ms,
    excelJsStoredBytes: stored.bytes,
    excelJsOverNative: +(stored.ms / native.managerReportMs).toFixed(2),
    excelJsOverNativeWrite: +(stored.ms / native.managerReportWriteMs).toFixed(2),
    excelJsOverWasm: +(stored.ms / wasm.managerReportMs).toFixed(2),
    excelJsOverWasmWrite: +(stored.ms / wasm.managerReportWriteMs).toFixed(2),
  },
  package: { nativeMs: native.packageMs, wasmMs: wasm.packageMs, wasmOverNative: +(wasm.packageMs / native.packageMs).toFixed(2) },
}, null, 1));
