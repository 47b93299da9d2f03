// Times the import of a generated 100,000-line 팬더티비 history on the native
// and the WASM build of the CLI, and prints both with their ratio.
// MOASEM_NATIVE / MOASEM_WASM pick other builds; the first argument is the repeat count.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const nativeCli = process.env.MOASEM_NATIVE || path.join(root, 'build/bin/moasem');
const wasmCli = process.env.MOASEM_WASM || path.join(root, 'build/bin/moasem-wasm.mjs');
const repeat = process.argv[2] || '7';
const file = path.join(root, 'build/bench/팬더티비_100000.csv');
if (!fs.existsSync(file)) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  execFileSync('/usr/bin/python3', [path.join(root, 'bench/make_large_panda.py'), file]);
}
const run = (cmd, args) => JSON.parse(execFileSync(cmd, args, { cwd: root }).toString());
const native = run(nativeCli, ['bench-import', '--repeat', repeat, file]);
const wasm = run(process.execPath, [wasmCli, 'bench-import', '--repeat', repeat, file]);
console.log(JSON.stringify({ native, wasm, ratio: +(wasm.totalMs / native.totalMs).toFixed(2) }, null, 1));
