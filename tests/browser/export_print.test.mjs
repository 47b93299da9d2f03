// "엑셀 받기" and the printed documents on the settlement screen's own page
// (settle/dev), with the engine session in its worker: the downloaded ZIP is
// opened here and its bank workbook read; a cancelled export leaves no file;
// the print layer's document renders under print media.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { strFromU8, unzipSync } from 'fflate';
import { buildPages, launchChromium, repoRoot, serve } from './harness.mjs';

const FIXTURES = path.join(repoRoot, 'build/fixtures');
const ARTIFACTS = path.join(repoRoot, 'build/artifacts');
const TIMEOUT_MS = 120_000;

let server;
let browser;

before(async () => {
  // Its own folder: other test files build the same pages at the same time.
  const outDir = await buildPages('export-print', 'settle-dev');
  server = await serve(outDir);
  browser = await launchChromium();
  await mkdir(ARTIFACTS, { recursive: true });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// Records what the print layer would print instead of opening the dialog.
function catchPrinting() {
  window.__printed = [];
  new MutationObserver((changes) => {
    for (const change of changes)
      for (const node of change.addedNodes)
        if (node instanceof HTMLIFrameElement && node.classList.contains('print-layer-frame'))
          node.addEventListener('load', () => {
            node.contentWindow.print = () => window.__printed.push(node.srcdoc);
          });
  }).observe(document, { childList: true, subtree: true });
}

async function openScreen({ width = 1440, height = 900 } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, reducedMotion: 'reduce', acceptDownloads: true });
  context.setDefaultTimeout(20_000);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.addInitScript(catchPrinting);
  await page.goto(`${server.origin}/settle/dev/index.html`);
  await page.getByRole('heading', { name: '어느 플랫폼 방송을 정산할까요?' }).waitFor();
  return { page, context, errors };
}

/** Hands files to the screen as a drop of the operating system would. */
async function dropFiles(page, files) {
  const list = await Promise.all(files.map(async (file) => ({ name: path.basename(file), base64: (await readFile(file)).toString('base64') })));
  await page.locator('.drop-zone').evaluate((element, items) => {
    const transfer = new DataTransfer();
    for (const { name, base64 } of items) transfer.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
    element.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    element.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, list);
}

/** The workspace state, as the store would hand it over (the overview's editors are another screen's). */
async function giveState(page, state) {
  await page.evaluate(
    (text) =>
      window.settleController.withSession(async (session, settled) => settled(await session.call('setPayoutState', { state: text }))),
    state,
  );
}

async function toOverview(page, files, state) {
  await page.getByRole('button', { name: /^팬더티비/ }).click();
  await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
  await giveState(page, state);
  await dropFiles(page, files);
  await page.getByRole('button', { name: '한눈에 보기' }).click();
  await page.getByRole('heading', { name: '한눈에 보기' }).waitFor();
}

/** The 300-broadcaster season of the export benchmark (made once): long enough an export to stop half-way. */
async function exportSeason() {
  const dir = path.join(repoRoot, 'build/bench/export-season');
  if (!existsSync(path.join(dir, 'state.json'))) execFileSync('/usr/bin/python3', [path.join(repoRoot, 'bench/make_export_season.py'), dir]);
  const files = readdirSync(dir)
    .filter((name) => name.endsWith('회차_후원내역.csv'))
    .sort((a, b) => parseInt(a, 10) - parseInt(b, 10))
    .map((name) => path.join(dir, name));
  return { files, state: await readFile(path.join(dir, 'state.json'), 'utf8') };
}

const shot = (page, name) => page.screenshot({ path: path.join(ARTIFACTS, `export-${name}.png`) });

/** The text of every cell of a workbook's first sheet (shared strings resolved). */
function sheetTexts(xlsx) {
  const parts = unzipSync(xlsx);
  const shared = [...strFromU8(parts['xl/sharedStrings.xml'] ?? new Uint8Array()).matchAll(/<si>([\s\S]*?)<\/si>/g)].map((m) =>
    [...m[1].matchAll(/<t[^>]*>([^<]*)<\/t>/g)].map((t) => t[1]).join(''),
  );
  const sheet = strFromU8(parts['xl/worksheets/sheet1.xml']);
  const texts = [];
  for (const cell of sheet.matchAll(/<c ([^>]*?)(?:\/>|>([\s\S]*?)<\/c>)/g)) {
    const type = /\bt="(\w+)"/.exec(cell[1])?.[1];
    const body = cell[2] ?? '';
    const value = /<v>([^<]*)<\/v>/.exec(body)?.[1];
    const inline = /<t[^>]*>([^<]*)<\/t>/.exec(body)?.[1];
    if (type === 's' && value !== undefined) texts.push(shared[Number(value)]);
    else if (inline !== undefined) texts.push(inline);
    else if (value !== undefined) texts.push(value);
  }
  return texts;
}

describe('export and print', { timeout: TIMEOUT_MS }, () => {
  test('엑셀 받기 saves one ZIP whose bank workbook leaves the held recipient out', async () => {
    const { page, context, errors } = await openScreen();
    const state = JSON.parse(await readFile(path.join(FIXTURES, 'state_panda.json'), 'utf8'));
    await toOverview(page, [path.join(FIXTURES, '3회차_후원내역.csv'), path.join(FIXTURES, '4회차_후원내역.csv')], JSON.stringify(state));
    const bar = page.getByRole('region', { name: '받을 파일' });
    await bar.getByText(/^파일 \d+개를 ZIP 하나로 받아요$/).waitFor();
    const count = Number(/파일 (\d+)개/.exec(await bar.getByText(/ZIP 하나로 받아요$/).textContent())[1]);
    await shot(page, 'bar-1440');

    // Hold 별빛 in the transfer list: the bank file must leave 별빛 out.
    const list = page.getByRole('region', { name: /^이체 목록 \d+곳$/ });
    await list.getByRole('button', { name: '별빛 보류', exact: true }).click();
    await list.getByRole('combobox', { name: '별빛 보류 이유' }).selectOption('계좌 확인 중');
    await list.getByRole('button', { name: '별빛 보류하기' }).click();
    await list.getByText(/^지급 보류 1곳 · /).waitFor();

    const download = page.waitForEvent('download');
    await bar.getByRole('button', { name: '엑셀 받기' }).click();
    const saved = await download;
    assert.match(saved.suggestedFilename(), /^정산_2026년_3월_시즌\.zip$/);
    await bar.getByText(`${count}개 파일을 저장했어요`).waitFor();
    const zip = unzipSync(new Uint8Array(await readFile(await saved.path())));
    const names = Object.keys(zip);
    assert.equal(names.length, count);
    for (const expected of ['담당자_보고용.xlsx', '대표_시즌_최종집계.xlsx', '은행_대량이체.xlsx', '이체_목록.csv'])
      assert.ok(names.includes(expected), `${expected} in ${names.join(', ')}`);
    const bank = sheetTexts(zip['은행_대량이체.xlsx']).join('\n');
    assert.ok(!bank.includes('김별빛'), 'the held 별빛 is not in the bank file');
    assert.ok(bank.includes('하늘엔터'), bank);
    await shot(page, 'saved-1440');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the printed statements render under print media with their numbers and watermark', async () => {
    const { page, context, errors } = await openScreen({ width: 1024, height: 640 });
    const state = await readFile(path.join(FIXTURES, 'state_panda.json'), 'utf8');
    await toOverview(page, [path.join(FIXTURES, '3회차_후원내역.csv'), path.join(FIXTURES, '4회차_후원내역.csv')], state);
    const bar = page.getByRole('region', { name: '받을 파일' });
    await bar.getByText(/ZIP 하나로 받아요$/).waitFor();
    await bar.scrollIntoViewIfNeeded();
    await shot(page, 'bar-1024');
    const card = page.getByRole('region', { name: '요약 · 인쇄' });
    // Keyboard: the card's print buttons are reached with Tab and show their focus.
    await card.getByRole('button', { name: '집계 인쇄 · PDF' }).focus();
    await page.keyboard.press('Tab');
    assert.match(await page.evaluate(() => document.activeElement?.textContent), /^명세서 모두 인쇄 \(\d+곳\)$/);
    await card.getByRole('button', { name: '문서 설정' }).click();
    const sheet = page.getByRole('dialog', { name: '문서 설정' });
    // The switch refuses without a signature.
    await sheet.getByRole('switch', { name: '정산서에 서명 넣기' }).click();
    await sheet.getByText('먼저 서명하거나 직인 그림을 올려 주세요.').waitFor();
    const pad = sheet.getByRole('img', { name: '서명 칸' }).or(sheet.locator('canvas.signature-pad'));
    const box = await pad.first().boundingBox();
    await page.mouse.move(box.x + 30, box.y + 40);
    await page.mouse.down();
    await page.mouse.move(box.x + 120, box.y + 90, { steps: 8 });
    await page.mouse.move(box.x + 200, box.y + 50, { steps: 8 });
    await page.mouse.up();
    await sheet.getByRole('img', { name: '지금 저장된 서명' }).waitFor();
    assert.equal(await sheet.getByRole('switch', { name: '정산서에 서명 넣기' }).getAttribute('aria-checked'), 'true');
    await sheet.getByRole('button', { name: '대외비' }).click();
    await shot(page, 'doc-settings-1024');
    await sheet.getByRole('button', { name: '닫기' }).click();

    await card.getByRole('button', { name: /^명세서 모두 인쇄/ }).click();
    await page.waitForFunction(() => window.__printed.length === 1);
    const html = await page.evaluate(() => window.__printed[0]);
    assert.match(html, /2026년 3월 시즌 정산 명세서 묶음/);
    assert.match(html, /문서번호 정산-\d{4}-0001/);
    assert.match(html, /대외비/);
    assert.match(html, /data:image\/png;base64,/);

    const preview = await context.newPage();
    await preview.setViewportSize({ width: 900, height: 1200 });
    await preview.emulateMedia({ media: 'print' });
    await preview.setContent(html);
    await preview.getByRole('heading', { name: '2026년 3월 시즌 정산 명세서 묶음' }).waitFor();
    await preview.getByText('차례 · ', { exact: false }).first().waitFor();
    await preview.screenshot({ path: path.join(ARTIFACTS, 'export-print-preview.png'), fullPage: true });
    // The layer leaves no focusable trace on the screen.
    assert.equal(await page.locator('iframe.print-layer-frame').getAttribute('tabindex'), '-1');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a cancelled export leaves no file; a closed save dialog says so', async () => {
    const { page, context, errors } = await openScreen();
    const { files, state } = await exportSeason();
    await toOverview(page, files.slice(0, 10), state);
    const bar = page.getByRole('region', { name: '받을 파일' });
    await bar.getByText(/ZIP 하나로 받아요$/).waitFor();
    let downloads = 0;
    page.on('download', () => downloads++);

    // Half-way: once the first files are built.
    await bar.getByRole('button', { name: '엑셀 받기' }).click();
    await bar.getByText(/^파일 \d+개 중 [1-9]\d*개를 만들었어요$/).waitFor();
    await shot(page, 'building-1440');
    await bar.getByRole('button', { name: '멈추기' }).click();
    await bar.getByText('멈췄어요.').waitFor();
    await bar.getByRole('button', { name: '엑셀 받기' }).waitFor();
    await page.waitForTimeout(300);
    assert.equal(downloads, 0);

    // A bridge whose save dialog the user closed.
    await page.evaluate(async () => {
      const bridge = await window.settleController.bridge();
      bridge.saveZip = async () => false;
    });
    await bar.getByRole('button', { name: '엑셀 받기' }).click();
    await bar.getByText('저장을 취소했어요').waitFor();
    assert.equal(downloads, 0);
    await shot(page, 'cancelled-1440');
    assert.deepEqual(errors, []);
    await context.close();
  });
});
