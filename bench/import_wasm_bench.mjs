// Times the import of a generated 100,000-line 팬더티비 history on the native
// and the WASM build of the CLI, and prints both with their ratio.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const file = path.join(root, 'build/bench/팬더티비_100000.csv');
execFileSync('/usr/bin/python3', [path.join(root, 'bench/make_large_panda.py'), file]);
const run = (cmd, args) => JSON.parse(execFileSync(cmd, args, { cwd: root }).toString());
const native = run(path.join(root, 'build/bin/moasem'), ['bench-import', '--repeat', '7', file]);
const wasm = run(process.execPath, [path.join(root, 'build/bin/moasem-wasm.mjs'), 'bench-import', '--repeat', '7', file]);
console.log(JSON.stringify({ native, wasm, ratio: +(wasm.totalMs / native.totalMs).toFixed(2) }, null, 1));
