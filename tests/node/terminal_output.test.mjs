// On a terminal `moasem import` and `moasem settle` print a Korean summary;
// piped, or with --json on a terminal, the JSON scripts read. Both builds
// alike. The terminal comes from util-linux `script`.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { builds, root } from '../expected/corpus.mjs';

const quote = (arg) => `'${arg.replaceAll("'", "'\\''")}'`;
const onTerminal = (build, args) => {
  const [cmd, argv] = builds[build](args);
  const r = spawnSync('script', ['-qec', [cmd, ...argv].map(quote).join(' '), '/dev/null'], { cwd: root });
  return r.stdout.toString('utf8').replaceAll('\r\n', '\n');
};
const piped = (build, args) => {
  const [cmd, argv] = builds[build](args);
  return spawnSync(cmd, argv, { cwd: root }).stdout.toString('utf8');
};

const rounds = ['build/fixtures/3회차_후원내역.csv', 'build/fixtures/4회차_후원내역.csv'];
const settle = ['settle', '--state', 'build/fixtures/state_panda.json', '--today', '2026-03-10', ...rounds];

for (const build of ['native', 'wasm']) {
  test(`${build}: a terminal gets the summary, a pipe the JSON`, () => {
    const importText = onTerminal(build, ['import', ...rounds]);
    assert.match(importText, /^후원 파일 2개 · 후원 \d+건/);
    assert.match(importText, /BJ별 합계/);
    const settleText = onTerminal(build, settle);
    assert.match(settleText, /받는 곳\s+세전 지급.*세금\s+실이체액/);
    assert.match(settleText, /별빛\s+180,000원\s+0원\s+−5,940원\s+174,060원/);
    assert.equal(onTerminal(build, ['import', '--table', ...rounds]), importText);
    JSON.parse(piped(build, ['import', ...rounds]));
    JSON.parse(piped(build, settle));
    JSON.parse(onTerminal(build, [...settle, '--json']));
  });
}
