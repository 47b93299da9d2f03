// The settlement screen on its own page (settle/dev) with the engine session
// in its worker: what a person sees and does, by roles and visible texts.

import assert from 'node:assert/strict';
import { mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { buildPages, launchChromium, repoRoot, serve } from './harness.mjs';

const FIXTURES = path.join(repoRoot, 'build/fixtures');
const ARTIFACTS = path.join(repoRoot, 'build/artifacts');
const TIMEOUT_MS = 90_000;

let server;
let browser;

before(async () => {
  const outDir = await buildPages('settle-screen', 'settle-dev');
  server = await serve(outDir);
  browser = await launchChromium();
  await mkdir(ARTIFACTS, { recursive: true });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openScreen({ width = 1440, height = 900, reducedMotion = 'reduce' } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, reducedMotion });
  context.setDefaultTimeout(15_000);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(`${server.origin}/settle/dev/index.html`);
  await page.getByRole('heading', { name: '어느 플랫폼 방송을 정산할까요?' }).waitFor();
  return { page, context, errors };
}

/** Drops files on the drop zone as the operating system would: File objects in a DataTransfer. */
async function dropFiles(page, names) {
  const files = await Promise.all(
    names.map(async (name) => ({ name, base64: (await readFile(path.join(FIXTURES, name))).toString('base64') })),
  );
  const zone = page.locator('.drop-zone');
  await zone.evaluate((element, list) => {
    const transfer = new DataTransfer();
    for (const { name, base64 } of list) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      transfer.items.add(new File([bytes], name));
    }
    element.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    element.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, files);
}

/** Picks files through the file chooser the bridge opens. */
async function chooseFiles(page, buttonName, names) {
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: buttonName, exact: true }).click();
  await (await chooser).setFiles(names.map((name) => path.join(FIXTURES, name)));
}

async function choosePanda(page) {
  await page.getByRole('button', { name: /^팬더티비/ }).click();
  await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(ARTIFACTS, `settle-${name}.png`), fullPage: false });
}

describe('settlement screen', { timeout: TIMEOUT_MS }, () => {
  test('the 팬더티비 CP949 file dropped: the analysis reveal plays, then what was found', async () => {
    const { page, context, errors } = await openScreen({ reducedMotion: 'no-preference' });
    await shot(page, 'platform-1440');
    await choosePanda(page);
    await dropFiles(page, ['팬더티비_20260301.csv']);
    await page.getByRole('heading', { name: '자동 분석 중' }).waitFor();
    await page.getByText('파일 읽기').waitFor();
    await page.getByText('자동 분석 완료 · 후원').waitFor();
    // The reveal gave way to the findings; the CP949 names read right.
    assert.equal(await page.getByRole('heading', { name: '자동 분석 중' }).count(), 0);
    await page.getByText('✓ 자동 인식 완료').waitFor();
    await page.getByText('「참여BJ」별로 나눠서, 후원자마다 후원하트와 기여도를 집계해요.').waitFor();
    const side = page.getByRole('complementary');
    await side.getByText('팬더티비_20260301.csv · 후원').waitFor();
    await side.getByText(/일반 후원과 같이 · \d+건 [\d,]+원/).waitFor();
    await shot(page, 'file-1440');
    // The same file again in this window: no second reveal.
    await chooseFiles(page, '다른 파일', ['팬더티비_20260301.csv']);
    await page.getByText('자동 분석 완료 · 후원').waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('two rounds: the import card, the season, code and rate questions, and the count moving', async () => {
    const { page, context, errors } = await openScreen();
    await choosePanda(page);
    await dropFiles(page, ['3회차_후원내역.csv', '4회차_후원내역.csv', '3회차_중간저장.csv']);
    await page.getByRole('heading', { name: /불러온 파일 3개 · 3회차, 4회차/ }).waitFor();
    // The mid-broadcast save lies within the full round: its hearts are shown in won.
    await page.getByText(/^\d+건 · [\d,]+원이 모두 「3회차」에 들어 있어요\. 같은 방송을 중간에 받은 파일이라 그쪽에서 한 번만 셌어요$/).waitFor();
    const count = page.locator('.flow-count');
    const total = Number((await count.textContent()).split('/')[1]);
    assert.equal((await count.textContent()).trim(), `2 / ${total}`);

    await page.getByRole('button', { name: '다음', exact: true }).click();
    await page.getByRole('heading', { name: '시즌 이름을 정해 주세요' }).waitFor();
    assert.equal((await count.textContent()).trim(), `3 / ${total}`);
    // Round files name no season: the field stays empty and asks.
    const season = page.getByRole('textbox', { name: '시즌 이름' });
    assert.equal(await season.inputValue(), '');
    await season.fill('2026 봄 시즌 A팀');
    await page.getByRole('complementary').getByText('2026 봄 시즌 A팀').waitFor();
    await page.getByRole('button', { name: '다음', exact: true }).click();

    await page.getByRole('heading', { name: '플랫폼이 회사에 몇 %를 정산해 주나요?' }).waitFor();
    assert.equal((await count.textContent()).trim(), `4 / ${total}`);
    await page.getByRole('button', { name: '60코드' }).click();
    await page.getByRole('complementary').getByText('환전율 60%').waitFor();
    await page.getByRole('button', { name: '다음', exact: true }).click();

    await page.getByRole('heading', { name: '대부분의 BJ에게 몇 %를 주나요?' }).waitFor();
    assert.equal((await count.textContent()).trim(), `5 / ${total}`);
    await page.getByRole('button', { name: '60%', exact: true }).click();
    await page.getByText(/^예\) .+: 총 후원액 [\d,]+원 × 60% = [\d,]+원$/).waitFor();
    await page.getByRole('complementary').getByText('60%', { exact: true }).waitFor();
    await shot(page, 'rate-1440');
    // A typed rate replaces the chip's and every figure follows.
    const field = page.getByRole('textbox', { name: '기본 지급률' });
    await field.fill('55');
    await page.getByText(/× 55% =/).waitFor();
    // "이전" goes back without losing the answer.
    await page.getByRole('button', { name: '이전' }).click();
    await page.getByRole('heading', { name: '플랫폼이 회사에 몇 %를 정산해 주나요?' }).waitFor();
    await page.locator('button[aria-pressed="true"]', { hasText: '60코드' }).waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the column editor opens and a preset saved while signed out is listed for this window', async () => {
    const { page, context, errors } = await openScreen();
    await choosePanda(page);
    await dropFiles(page, ['팬더티비_20260301.csv']);
    await page.getByRole('button', { name: '열 인식 바꾸기' }).click();
    await page.getByRole('heading', { name: '열 인식 바꾸기' }).waitFor();
    assert.equal(await page.getByRole('combobox', { name: '참여BJ 열의 뜻' }).inputValue(), 'group');
    const name = page.getByRole('textbox', { name: '열 설정 이름' });
    await name.fill('우리 양식');
    await name.press('Enter');
    await page.getByText('「우리 양식」 열 설정을 이번 화면 목록에 넣었어요. 로그인하면 다음에도 남아요').waitFor();
    const presets = page.getByRole('combobox', { name: '저장한 열 설정' });
    assert.ok((await presets.locator('option').allTextContents()).includes('우리 양식'));
    await shot(page, 'columns-1440');
    // Giving the amount role to another column takes it off the old one.
    await page.getByRole('combobox', { name: '후원하트 열의 뜻' }).selectOption('passthrough');
    await page.getByRole('button', { name: '적용' }).click();
    await page.getByRole('heading', { name: '알아본 칸' }).waitFor();
    await page.getByText('후원자와 금액 칸을 찾지 못했어요', { exact: false }).first().waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('bad files each say what is wrong and keep what was loaded', async () => {
    const { page, context, errors } = await openScreen();
    await choosePanda(page);
    await dropFiles(page, ['3회차_후원내역.csv']);
    await page.getByText('3회차_후원내역.csv', { exact: true }).waitFor();
    const cases = [
      ['깨진엑셀.xlsx', /깨진엑셀\.xlsx: 엑셀 파일을 열지 못했어요\. 파일이 손상됐거나 엑셀\(\.xlsx\) 형식이 아니에요/],
      ['내_정산장부.xlsx', /내_정산장부\.xlsx: 후원 금액 칸이 있는 시트를 찾지 못했어요/],
    ];
    for (const [file, message] of cases) {
      await chooseFiles(page, '다른 파일', [file]);
      const failure = page.getByRole('alert').filter({ hasText: '파일을 읽지 못했어요' });
      await failure.getByText(message).waitFor();
      // The previous file and its answers stay.
      await page.locator('.file-name').getByText('3회차_후원내역.csv').waitFor();
    }
    await shot(page, 'unreadable-1440');
    const problems = [
      ['빈파일.csv', '파일이 비어 있어요. 플랫폼에서 후원 내역을 다시 받아 올려 주세요'],
      ['제목만.csv', '제목 줄만 있고 후원 줄이 없어요. 후원이 있었던 기간으로 다시 받아 주세요'],
    ];
    for (const [file, message] of problems) {
      await chooseFiles(page, '다른 파일', [file]);
      await page.locator('.file-name').getByText(file).waitFor();
      await page.locator('#flow-blocker').getByText(message).waitFor();
      assert.equal(await page.getByRole('button', { name: '다음', exact: true }).isDisabled(), true);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('keyboard: the platform chosen with Enter, chips with Space, focus on each new question', async () => {
    const { page, context, errors } = await openScreen();
    const panda = page.getByRole('button', { name: /^팬더티비/ });
    await panda.focus();
    await page.keyboard.press('Enter');
    await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'flow-question');
    await dropFiles(page, ['팬더티비_20260301.csv']);
    await page.getByText('자동 분석 완료 · 후원').waitFor();
    await page.getByRole('button', { name: '다음', exact: true }).press('Enter');
    await page.getByRole('heading', { name: '시즌 이름을 정해 주세요' }).waitFor();
    await page.getByRole('button', { name: '나중에 할게요' }).press('Enter');
    await page.getByRole('heading', { name: '플랫폼이 회사에 몇 %를 정산해 주나요?' }).waitFor();
    await page.getByRole('button', { name: '65코드' }).press('Space');
    await page.locator('button[aria-pressed="true"]', { hasText: '65코드' }).waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('controls that act on a broadcaster are named apart from the broadcaster', async () => {
    const { page, context, errors } = await openScreen();
    await choosePanda(page);
    await dropFiles(page, ['팬더티비_20260301.csv']);
    await page.getByText('자동 분석 완료 · 후원').waitFor();
    const side = page.getByRole('complementary');
    await side.getByRole('button', { name: /^엔터 \(소속사\)/ }).click();
    await side.getByRole('button', { name: '엔터 추가' }).click();
    await side.getByRole('textbox', { name: '엔터 1 이름' }).fill('하늘엔터');
    const chip = side.getByRole('button', { name: '바다 하늘엔터 소속' });
    await chip.click();
    await side.locator('button[aria-pressed="true"][aria-label="바다 하늘엔터 소속"]').waitFor();
    assert.equal(await side.getByRole('button', { name: '바다', exact: true }).count(), 0);
    await side.getByText('하늘엔터 · 바다').or(side.getByText(/1명 · 바다/)).first().waitFor();
    await side.getByRole('button', { name: /^더하고 빼는 돈/ }).click();
    await side.getByRole('button', { name: '바다 지원금 · 공제 넣기' }).waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a stream-donate file of another platform switches it and says so; switching back restores', async () => {
    const { page, context, errors } = await openScreen();
    await page.getByRole('button', { name: /^유튜브/ }).click();
    await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
    await dropFiles(page, ['스트림도네이트_전체.xlsx']);
    await page.getByText('스트림 도네이트 파일이 팬더티비 후원이라 플랫폼을 팬더티비로 바꿨어요 (전에는 유튜브). 플랫폼마다 설정은 따로 기억해요').waitFor();
    const side = page.getByRole('complementary');
    await side.getByRole('button', { name: /^플랫폼 팬더티비/ }).waitFor();
    await page.getByText(/^스트림 도네이트 · 팬더티비 후원 파일$/).waitFor();
    await shot(page, 'stream-donate-1440');
    // The platform question in the side list: 유튜브 keeps its own settings ("설정 있음").
    await side.getByRole('button', { name: /^플랫폼/ }).click();
    await side.getByRole('button', { name: /^유튜브.*설정 있음/ }).waitFor();
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('without the payout: only the totals per broadcaster', async () => {
    const { page, context, errors } = await openScreen();
    await page.getByRole('button', { name: '지급 계산 없이 BJ별 후원 집계만 받을래요' }).click();
    await page.getByRole('heading', { name: '후원 파일을 올려 주세요' }).waitFor();
    const side = page.getByRole('complementary');
    await side.getByText('지급 계산 없이 후원 집계만').waitFor();
    await dropFiles(page, ['팬더티비_20260301.csv']);
    await page.getByText('자동 분석 완료 · 후원').waitFor();
    // Platform, file and the ownerless donations are all that apply.
    assert.equal((await page.locator('.flow-count').textContent()).trim(), '2 / 2');
    await page.getByRole('button', { name: '한눈에 보기', exact: true }).last().click();
    await page.getByRole('heading', { name: '미리보기 · 그룹별 (엑셀 받기 전 확인)' }).waitFor();
    assert.equal(await side.getByText('기본 지급률').count(), 0);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('screens at the window\'s smallest size', async () => {
    const { page, context, errors } = await openScreen({ width: 1024, height: 640 });
    await shot(page, 'platform-1024');
    await choosePanda(page);
    await dropFiles(page, ['3회차_후원내역.csv', '4회차_후원내역.csv']);
    await page.getByText('자동 분석 완료 · 후원').waitFor();
    await shot(page, 'file-1024');
    // Nothing wider than the window: no horizontal scroll outside tables.
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), true);
    await page.getByRole('button', { name: '다음', exact: true }).click();
    await page.getByRole('button', { name: '다음', exact: true }).click();
    await page.getByRole('button', { name: '다음', exact: true }).click();
    await page.getByRole('heading', { name: '대부분의 BJ에게 몇 %를 주나요?' }).waitFor();
    await page.getByRole('button', { name: '60%', exact: true }).click();
    await shot(page, 'rate-1024');
    await page.getByRole('button', { name: '한눈에 보기' }).first().click();
    await page.getByRole('heading', { name: '한눈에 보기' }).waitFor();
    await shot(page, 'overview-1024');
    // The broadcasters' own-rate fields show the default rate, and follow a new one.
    const side = page.getByRole('complementary');
    await side.getByRole('button', { name: /^BJ별 지급률/ }).click();
    const own = page.locator('#side-editor-rates input').first();
    await own.waitFor();
    assert.equal(await own.getAttribute('placeholder'), '기본 60%');
    await side.getByRole('button', { name: /^기본 지급률/ }).click();
    await page.locator('#side-editor-rate').getByRole('textbox', { name: '기본 지급률' }).fill('45');
    await page.waitForFunction(
      () => document.querySelector('#side-editor-rates input')?.getAttribute('placeholder') === '기본 45%',
    );
    assert.deepEqual(errors, []);
    await context.close();
  });
});
