// Both builds must print and write what tests/expected/ holds for every case.
// A change that alters both builds the same way shows up here; when it is
// meant, `bash scripts/update-expected.sh` rewrites the corpus.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { cases, caseText, casePath } from '../expected/corpus.mjs';

for (const [name, args] of cases) {
  for (const build of ['native', 'wasm']) {
    test(`${build} prints the expected output: ${name}`, () => {
      const expected = fs.readFileSync(casePath(name), 'utf8');
      const actual = caseText(build, args);
      assert.ok(actual === expected, `${name} differs from tests/expected/cases/${name}.txt on ${build}; ` +
        `if the change is meant, run bash scripts/update-expected.sh\n${firstDifference(expected, actual)}`);
    });
  }
}

function firstDifference(a, b) {
  const x = a.split('\n');
  const y = b.split('\n');
  for (let i = 0; i < Math.max(x.length, y.length); ++i)
    if (x[i] !== y[i]) return `line ${i + 1}:\n- ${x[i]}\n+ ${y[i]}`;
  return '';
}
