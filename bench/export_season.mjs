// The export benchmarks' season and how to run the two CLIs on it.
// MOASEM_NATIVE and MOASEM_WASM name other builds than build/bin.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
export const nativeCli = process.env.MOASEM_NATIVE ?? path.join(root, 'build/bin/moasem');
export const wasmCli = process.env.MOASEM_WASM ?? path.join(root, 'build/bin/moasem-wasm.mjs');
export const today = '2026-04-01';

const folder = path.join(root, 'build/bench/export-season');

// Writes the season once; returns the state and the 30 round files in order.
export function exportSeason() {
  if (!fs.existsSync(path.join(folder, 'state.json')))
    execFileSync('/usr/bin/python3', [path.join(root, 'bench/make_export_season.py'), folder]);
  const files = Array.from({ length: 30 }, (_, i) => path.join(folder, `${i + 1}회차_후원내역.csv`));
  return { folder, state: path.join(folder, 'state.json'), files };
}

// The command line of one CLI: [program, ...leading arguments].
export const cli = (target) => (target === 'wasm' ? [process.execPath, wasmCli] : [nativeCli]);

export function runCli(target, args) {
  const [program, ...lead] = cli(target);
  return execFileSync(program, [...lead, ...args], { cwd: root, maxBuffer: 1 << 28 }).toString();
}

export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
export const round1 = (x) => Math.round(x * 10) / 10;
