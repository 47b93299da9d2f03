// The core runs synchronously, so a signal handler of this process would only
// run once the export is over. A small helper in its own session (a terminal's
// Ctrl-C or hang-up does not reach it) waits instead for this process to end,
// however it ends, and removes the part file unless it was completed (renamed)
// or dropped by then. It checks the file is still the one this run made, so
// that a later run writing the same path keeps its own.
import { spawn } from 'node:child_process';
import fs from 'node:fs';

const watcher = `
const fs = require('node:fs');
const [path, dev, ino] = process.argv.slice(1);
process.stdin.on('data', () => {});
process.stdin.on('close', () => {
  try {
    const info = fs.statSync(path, { bigint: true });
    if (String(info.dev) === dev && String(info.ino) === ino) fs.rmSync(path, { force: true });
  } catch {}
});
`;

export function watchPartFile(partPath, fd) {
  const info = fs.fstatSync(fd, { bigint: true });
  const child = spawn(process.execPath, ['-e', watcher, partPath, String(info.dev), String(info.ino)], {
    detached: true,
    stdio: ['pipe', 'ignore', 'ignore'],
  });
  child.on('error', () => {});
  child.unref();
  child.stdin.on('error', () => {});
  child.stdin.unref?.();
}
