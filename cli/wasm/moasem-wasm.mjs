#!/usr/bin/env node
// The moasem command line on the WASM build of the core, for Node.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { textHost } from './host.mjs';
import { decodeEucKr } from './euc_kr.mjs';

const require = createRequire(import.meta.url);
const createCore = require('./moasem-core.js');

// Writes every byte even when the stream is a non-blocking pipe.
const writeAll = (fd, bytes) => {
  let offset = 0;
  while (offset < bytes.length) {
    try {
      offset += fs.writeSync(fd, bytes, offset, bytes.length - offset);
    } catch (e) {
      if (e.code !== 'EAGAIN') throw e;
    }
  }
};

const cliIo = {
  readFile: (path) => new Uint8Array(fs.readFileSync(path)),
  writeFile: (path, bytes) => fs.writeFileSync(path, bytes),
  writeStdout: (bytes) => writeAll(1, bytes),
  writeStderr: (bytes) => writeAll(2, bytes),
  readStdin: () => new Uint8Array(fs.readFileSync(0)),
  openOutput: (path) => fs.openSync(path, 'w'),
  writeOutput: (fd, bytes) => writeAll(fd, bytes),
  commitOutput: (fd, from, to) => {
    fs.closeSync(fd);
    fs.renameSync(from, to);
  },
  dropOutput: (fd, path) => {
    try {
      fs.closeSync(fd);
    } catch {}
    fs.rmSync(path, { force: true });
  },
};

await createCore({
  wasmBinary: fs.readFileSync(new URL('./moasem-core.wasm', import.meta.url)),
  arguments: process.argv.slice(2),
  moasemHost: { ...textHost, decode: (bytes, label) => (label === 'euc-kr' ? decodeEucKr(bytes) : textHost.decode(bytes, label)) },
  moasemCliIo: cliIo,
  print: (line) => process.stdout.write(line + '\n'),
  printErr: (line) => process.stderr.write(line + '\n'),
  quit: (code) => { process.exitCode = code; },
});
