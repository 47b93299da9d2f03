// Rewrites the expected-output corpus from the native build and removes case
// files no longer listed. Run through scripts/update-expected.sh.
import fs from 'node:fs';
import path from 'node:path';
import { cases, caseText, casePath, corpusDir } from './corpus.mjs';

const wanted = new Set();
for (const [name, args] of cases) {
  fs.writeFileSync(casePath(name), caseText('native', args));
  wanted.add(path.basename(casePath(name)));
}
for (const file of fs.readdirSync(corpusDir))
  if (file.endsWith('.txt') && !wanted.has(file)) fs.rmSync(path.join(corpusDir, file));
console.log(`wrote ${cases.length} expected outputs to ${path.relative(process.cwd(), corpusDir)}/`);
