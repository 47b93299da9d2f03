#!/usr/bin/env node
// The moasem command line on the WASM build of the core, for Node.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { textHost } from './host.mjs';
import { decodeEucKr, eucKrIndex } from './euc_kr.mjs';
import { watchPartFile } from './part_file_watch.mjs';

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

const failure = (code) => Object.assign(new Error(code), { code });

// Reads what is there now, never waiting on a device or a pipe: opened without
// blocking (a FIFO would otherwise wait for a writer), anything but a regular
// file refused before the first byte.
const openInput = (path, limit) => {
  const handle = fs.openSync(path, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
  try {
    const info = fs.fstatSync(handle);
    if (info.isDirectory()) throw failure('EISDIR');
    if (!info.isFile()) throw failure('ENOTREG');
    if (info.size > limit) throw failure('EFBIG');
    return { handle, size: info.size };
  } catch (e) {
    fs.closeSync(handle);
    throw e;
  }
};

const readInput = (handle, into) => {
  try {
    let done = 0;
    while (done < into.length) {
      const n = fs.readSync(handle, into, done, into.length - done, null);
      if (n === 0) break;
      done += n;
    }
    return done;
  } finally {
    fs.closeSync(handle);
  }
};

// Standard input up to `limit` bytes; more is refused rather than read forever.
const readStdin = (limit) => {
  const chunks = [];
  let total = 0;
  const buffer = Buffer.alloc(65536);
  while (true) {
    let n;
    try {
      n = fs.readSync(0, buffer, 0, buffer.length, null);
    } catch (e) {
      if (e.code === 'EAGAIN') continue;
      if (e.code === 'EOF') break;
      throw e;
    }
    if (n === 0) break;
    total += n;
    if (total > limit) throw failure('EFBIG');
    chunks.push(Buffer.from(buffer.subarray(0, n)));
  }
  return new Uint8Array(Buffer.concat(chunks));
};

const isFolder = (path) => {
  try {
    return fs.statSync(path).isDirectory();
  } catch {
    return false;
  }
};

const cliIo = {
  openInput,
  readInput,
  closeInput: (handle) => fs.closeSync(handle),
  writeStdout: (bytes) => writeAll(1, bytes),
  stdoutIsTerminal: () => Boolean(process.stdout.isTTY),
  writeStderr: (bytes) => writeAll(2, bytes),
  readStdin,
  isFolder,
  openOutput: (path) => {
    const identify = watchPartFile(path);
    const fd = fs.openSync(path, 'w');
    identify(fd);
    return fd;
  },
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

// MOASEM_WASM_MAX_MEMORY_MB caps the memory the core may grow to (below the
// build's 2 GB), for trying out how a large file ends on a small machine.
const maxMemoryMb = Number(process.env.MOASEM_WASM_MAX_MEMORY_MB);

const core = {
  wasmBinary: fs.readFileSync(new URL('./moasem-core.wasm', import.meta.url)),
  arguments: process.argv.slice(2),
  // The core decodes CP949 itself with the standard's index (Node's own
  // "euc-kr" decoder is plain EUC-KR); the decoder here stays for any caller
  // that asks the host.
  moasemHost: {
    ...textHost,
    decode: (bytes, label) => (label === 'euc-kr' ? decodeEucKr(bytes) : textHost.decode(bytes, label)),
    cp949Index: eucKrIndex,
  },
  moasemCliIo: cliIo,
  maximumMemoryBytes: maxMemoryMb > 0 ? Math.floor(maxMemoryMb) * 1024 * 1024 : 0,
  // The runtime aborting (memory exhausted in a place that cannot throw) ends
  // the run with the core's own sentence, once, and its exit code.
  onAbort: (what) => endInFault(what ?? 'abort'),
  print: (line) => process.stdout.write(line + '\n'),
  printErr: (line) => process.stderr.write(line + '\n'),
  // A trap (or any error but the program's own exit) ends the same way.
  quit: (code, reason) => {
    if (reason && reason.name !== 'ExitStatus' && reason !== 'unwind') endInFault(reason.message ?? String(reason));
    process.exitCode = code;
  },
};

function endInFault(what) {
  const texts = core.moasemFailureTexts ?? {};
  const outOfMemory = core.moasemOutOfMemory || /out of memory|Cannot enlarge memory|Invalid string length|allocation failed/i.test(String(what));
  // The core hands over its sentences first thing; before that only the error is known.
  const sentence = (outOfMemory ? texts.outOfMemory : texts.internalFault && `${texts.internalFault} 원래 오류: ${what}`) ??
    `moasem: ${what}`;
  try {
    writeAll(2, Buffer.from(`${sentence}\n`));
  } finally {
    process.exit(outOfMemory ? 3 : 4);
  }
}
await createCore(core);
