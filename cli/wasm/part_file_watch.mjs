// The core runs synchronously, so a signal handler of this process would only
// run once the export is over. A small helper in its own session (a terminal's
// Ctrl-C or hang-up does not reach it) waits instead for this process to end,
// however it ends, and removes the part file unless it was completed (renamed)
// or dropped by then. The helper starts before the file exists and is then
// told which file it is (device and inode), so that a later run writing the
// same path keeps its own; told nothing, it takes only a file made after it
// started.
import { spawn } from 'node:child_process';
import fs from 'node:fs';

const watcher = `
const fs = require('node:fs');
const path = process.argv[1];
const started = Date.now() - 1000;
let told = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (text) => { told += text; });
process.stdin.on('close', () => {
  try {
    const info = fs.statSync(path, { bigint: true });
    const [dev, ino] = told.trim().split(' ');
    const ours = ino ? String(info.dev) === dev && String(info.ino) === ino : Number(info.ctimeMs) >= started;
    if (ours) fs.rmSync(path, { force: true });
  } catch {}
});
`;

/** Starts the helper for `partPath`; call the answer with the opened file's descriptor. */
export function watchPartFile(partPath) {
  const child = spawn(process.execPath, ['-e', watcher, partPath], {
    detached: true,
    stdio: ['pipe', 'ignore', 'ignore'],
  });
  child.on('error', () => {});
  child.unref();
  child.stdin.on('error', () => {});
  child.stdin.unref?.();
  return (fd) => {
    const info = fs.fstatSync(fd, { bigint: true });
    const pipe = child.stdin._handle?.fd;
    if (typeof pipe !== 'number' || pipe < 0) return;
    try {
      fs.writeSync(pipe, `${info.dev} ${info.ino}\n`);
    } catch {}
  };
}
