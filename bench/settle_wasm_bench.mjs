// Times the recompute of the settlement of a generated 500-BJ season (20
// agencies, 10 sources; gross basis with P2P separation, and net basis with
// source fees) on the native and the WASM build of the CLI, and prints both
// with their ratio. Usage: node bench/settle_wasm_bench.mjs [NATIVE_CLI WASM_CLI_MJS]
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const native = process.argv[2] ?? path.join(root, 'build/bin/moasem');
const wasm = process.argv[3] ?? path.join(root, 'build/bin/moasem-wasm.mjs');
const dir = path.join(root, 'build/bench/season_500');
execFileSync('/usr/bin/python3', [path.join(root, 'bench/make_large_season.py'), dir]);
const csv = path.join(dir, '팬더티비_시즌_500.csv');
const run = (cmd, args) => JSON.parse(execFileSync(cmd, args, { cwd: root }).toString());
for (const basis of ['gross', 'net']) {
  const args = ['bench-settle', '--repeat', '500', '--state', path.join(dir, `state_season_${basis}.json`), csv];
  const n = run(native, args);
  const w = run(process.execPath, [wasm, ...args]);
  console.log(JSON.stringify({ basis, native: n, wasm: w, ratio: +(w.medianMs / n.medianMs).toFixed(2) }));
}
