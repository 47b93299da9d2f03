// The file tools as a visitor uses them, on small files made by the test:
// each tool's main path with the saved file opened and checked, and bad files
// refused with their own sentence while the files already picked stay.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { unzipSync } from 'fflate';
import {
  brokenPdf,
  CP949,
  cp949,
  emptyPdf,
  encryptedPdf,
  pageCount,
  pageSizes,
  pdfOfPages,
  pngOf,
  pngSize,
} from './fileToolFixtures.mjs';
import { buildPages, launchChromium, openPage, serve } from './harness.mjs';
import { dropFiles, screenshots } from './shellPage.mjs';

const TIMEOUT_MS = 180_000;
let server;
let browser;

before(async () => {
  server = await serve(await buildPages('file-tools'));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openTool(id, heading) {
  const opened = await openPage(browser, `${server.origin}/tools/${id}`);
  await opened.page.getByRole('heading', { name: heading, level: 1 }).waitFor();
  await opened.page.getByRole('button', { name: '파일 선택' }).waitFor();
  return opened;
}

/** Picks files through the drop area's "파일 선택" button, as a person does. */
async function pick(page, files) {
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: '파일 선택' }).click();
  await (await chooser).setFiles(files.map(([name, buffer, mimeType = 'application/octet-stream']) => ({ name, mimeType, buffer })));
}

/** Clicks the button and returns the saved file's name and bytes. */
async function saved(page, button) {
  const download = page.waitForEvent('download');
  await page.getByRole('button', { name: button, exact: true }).click();
  const file = await download;
  return { name: file.suggestedFilename(), bytes: readFileSync(await file.path()) };
}

const fileNames = (page) => page.locator('.file-name').allTextContents();
const errors = (page) => page.locator('.file-errors li').allTextContents();

/** The cells of every sheet of a workbook, as openpyxl reads them (values and their types). */
function openpyxlCells(bytes) {
  const dir = mkdtempSync(path.join(tmpdir(), 'moasem-xlsx-'));
  const file = path.join(dir, 'book.xlsx');
  writeFileSync(file, bytes);
  const script =
    'import json,sys,openpyxl\nwb=openpyxl.load_workbook(sys.argv[1])\n' +
    'print(json.dumps({ws.title:[[[c.value,type(c.value).__name__] for c in row] for row in ws.iter_rows()] for ws in wb.worksheets},ensure_ascii=False))';
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', script, file], { encoding: 'utf8' }));
}

describe('the file tools', { timeout: TIMEOUT_MS }, () => {
  test('PDF 합치기: two PDFs in list order; bad files get their own sentence and the others stay', async () => {
    const { page, context, errors: pageErrors } = await openTool('pdf-merge', 'PDF 합치기');
    await pick(page, [
      ['계약서.pdf', await pdfOfPages(3), 'application/pdf'],
      ['메모.txt', Buffer.from('그냥 글이에요'), 'text/plain'],
      ['잠금.pdf', await encryptedPdf(), 'application/pdf'],
      ['깨짐.pdf', brokenPdf(), 'application/pdf'],
      ['빈.pdf', await emptyPdf(), 'application/pdf'],
      ['표지.pdf', await pdfOfPages(1), 'application/pdf'],
    ]);
    await page.getByText('2개 파일을 위 순서대로 합쳐요.').waitFor();
    assert.deepEqual(await fileNames(page), ['계약서.pdf', '표지.pdf']);
    assert.deepEqual(await errors(page), [
      '「메모.txt」 파일은 PDF가 아니에요. PDF 파일을 골라 주세요.',
      '「잠금.pdf」 파일은 암호가 걸려 있어 열 수 없어요. 암호를 푼 PDF로 다시 올려 주세요.',
      '「깨짐.pdf」 파일을 읽지 못했어요. 파일이 깨졌을 수 있어요.',
      '「빈.pdf」 파일을 읽지 못했어요. 파일이 깨졌을 수 있어요.',
    ]);
    await page.getByRole('button', { name: '표지.pdf 위로' }).click();
    assert.deepEqual(await fileNames(page), ['표지.pdf', '계약서.pdf']);
    await page.getByText('3쪽').first().waitFor();
    await screenshots(page, 'file-tools-pdf-merge');
    const merged = await saved(page, '합치기');
    assert.equal(merged.name, '합친파일.pdf');
    assert.equal(await pageCount(merged.bytes), 4);
    await page.getByText('합친파일.pdf · 4쪽을 받았어요.').waitFor();
    assert.deepEqual(pageErrors, []);
    await context.close();
  });

  test('PDF 나누기: the pages typed, a refused page list, and one file per page in a ZIP', async () => {
    const { page, context } = await openTool('pdf-split', 'PDF 나누기 · 페이지 빼기');
    await pick(page, [['보고서.pdf', await pdfOfPages(10), 'application/pdf']]);
    const field = page.getByRole('textbox', { name: '남길 페이지' });
    await page.getByText('1쪽부터 10쪽까지. 예: 1-3, 5, 8-').waitFor();
    await field.fill('0-2');
    await page.getByText('페이지는 1부터 적어 주세요.').waitFor();
    assert.equal(await page.getByRole('button', { name: '새 PDF 받기' }).isDisabled(), true);
    await field.fill('8-, 1~3 5');
    await page.getByText('7쪽 골랐어요').waitFor();
    const kept = await saved(page, '새 PDF 받기');
    assert.equal(kept.name, '보고서-7쪽.pdf');
    assert.equal(await pageCount(kept.bytes), 7);

    await page.getByRole('button', { name: '한 페이지씩 나누기' }).click();
    const zip = await saved(page, '10개로 나눠 ZIP 받기');
    assert.equal(zip.name, '보고서-한페이지씩.zip');
    const entries = unzipSync(new Uint8Array(zip.bytes));
    assert.deepEqual(Object.keys(entries), Array.from({ length: 10 }, (_, i) => `보고서-${String(i + 1).padStart(2, '0')}.pdf`));
    assert.equal(await pageCount(entries['보고서-05.pdf']), 1);
    await page.getByText('보고서-한페이지씩.zip (PDF 10개)를 받았어요.').waitFor();

    await page.getByRole('button', { name: '페이지 빼기' }).click();
    await page.getByRole('textbox', { name: '뺄 페이지' }).fill('1-10');
    await page.getByRole('button', { name: '빼고 받기' }).click();
    await page.getByText('모든 페이지를 뺄 수는 없어요. 남길 페이지가 하나는 있어야 해요.').waitFor();
    await screenshots(page, 'file-tools-pdf-split');
    await context.close();
  });

  test('이미지 → PDF: two photos on A4 pages, landscape for the wide one; a non-image is refused', async () => {
    const { page, context } = await openTool('img-to-pdf', '이미지 → PDF');
    await pick(page, [
      ['가로.png', pngOf(400, 300), 'image/png'],
      ['메모.txt', Buffer.from('글'), 'text/plain'],
      ['세로.png', pngOf(300, 400), 'image/png'],
    ]);
    await page.getByText('이미지 2장을 위 순서대로 한 장씩 넣어요.').waitFor();
    assert.deepEqual(await errors(page), ['「메모.txt」 파일은 넣지 못했어요. JPG · PNG만 돼요.']);
    const pdf = await saved(page, 'PDF 만들기');
    assert.equal(pdf.name, '이미지.pdf');
    const sizes = await pageSizes(pdf.bytes);
    assert.equal(sizes.length, 2);
    assert.ok(Math.abs(sizes[0].width - 841.89) < 0.01 && Math.abs(sizes[0].height - 595.28) < 0.01, JSON.stringify(sizes));
    assert.ok(Math.abs(sizes[1].width - 595.28) < 0.01, JSON.stringify(sizes));
    await page.getByText('이미지.pdf · 2쪽을 받았어요.').waitFor();
    await screenshots(page, 'file-tools-img-to-pdf');
    await context.close();
  });

  test('엑셀 ↔ CSV: a CP949 CSV becomes a workbook with phone numbers kept as text, and back to CSV', async () => {
    const { page, context } = await openTool('xlsx-csv', '엑셀 ↔ CSV');
    const csv = cp949('이름,금액,전화\n홍길동,1234.50,010-1234-5678\n길동,0123,01012345678\n', CP949);
    await pick(page, [['명단.csv', csv, 'text/csv']]);
    await page.getByText('CP949(EUC-KR) · 쉼표 구분 · 3줄').waitFor();
    await page.getByRole('cell', { name: '홍길동' }).waitFor();
    await screenshots(page, 'file-tools-xlsx-csv');
    const book = await saved(page, '엑셀로 받기');
    assert.equal(book.name, '명단.xlsx');
    await page.getByText('명단.xlsx을 받았어요.').waitFor();
    const cells = openpyxlCells(book.bytes);
    assert.deepEqual(Object.keys(cells), ['명단']);
    assert.deepEqual(cells['명단'][1], [
      ['홍길동', 'str'],
      [1234.5, 'float'],
      ['010-1234-5678', 'str'],
    ]);
    assert.deepEqual(cells['명단'][2][1], ['0123', 'str']);

    // The workbook made, read back by the same tool, as CSV with the byte-order mark.
    await pick(page, [['명단.xlsx', book.bytes]]);
    await page.getByText('엑셀 · 시트 1개').waitFor();
    const back = await saved(page, 'CSV로 받기');
    assert.equal(back.name, '명단.csv');
    assert.equal(
      back.bytes.toString('utf8'),
      '\ufeff이름,금액,전화\r\n홍길동,1234.5,010-1234-5678\r\n길동,0123,01012345678\r\n',
    );
    await context.close();
  });

  test('CSV 글자 깨짐 고치기: CP949 saved again as UTF-8 with a byte-order mark; a workbook is sent to the other tool', async () => {
    const { page, context } = await openTool('csv-fix', 'CSV 글자 깨짐 고치기');
    await pick(page, [['후원.csv', cp949('이름,금액\n홍길동,1000\n', CP949), 'text/csv']]);
    await page.getByText('감지한 인코딩: CP949(EUC-KR)').waitFor();
    await pick(page, [['표.csv', Buffer.from('PK\x03\x04rest'), 'text/csv']]);
    await page.getByText('「표.csv」 파일은 엑셀 파일이에요. 「엑셀 ↔ CSV」 도구를 써 주세요.').waitFor();
    assert.deepEqual(await fileNames(page), ['후원.csv']);
    await pick(page, [['그림.csv', pngOf(40, 40), 'text/csv']]);
    await page.getByText(/「그림.csv」 파일의 글자를 읽지 못했어요/u).waitFor();
    assert.deepEqual(await fileNames(page), ['후원.csv']);
    await screenshots(page, 'file-tools-csv-fix');
    const fixed = await saved(page, '고친 파일 받기');
    assert.equal(fixed.name, '후원-고침.csv');
    assert.equal(fixed.bytes.toString('utf8'), '\ufeff이름,금액\n홍길동,1000\n');
    await page.getByText('후원-고침.csv을 받았어요. 엑셀에서 바로 열어 보세요.').waitFor();
    await context.close();
  });

  test('엑셀 합치기: two CSVs lined up by their headers, with the file name column', async () => {
    const { page, context } = await openTool('xlsx-merge', '엑셀 합치기');
    await pick(page, [
      ['1회차.csv', Buffer.from('이름,금액\n김,1000\n'), 'text/csv'],
      ['2회차.csv', Buffer.from('금액,이름,메모\n2000,이,첫 방송\n'), 'text/csv'],
    ]);
    await page.getByText('파일 2개 · 2줄 · 칸 4개 · 첫 파일에 없던 칸 1개 추가됨').waitFor();
    await page.getByText('파일 더 넣기').waitFor();
    await screenshots(page, 'file-tools-xlsx-merge');
    const book = await saved(page, '합치기');
    assert.equal(book.name, '합친파일.xlsx');
    const cells = openpyxlCells(book.bytes);
    assert.deepEqual(
      cells['합친 표'].map((row) => row.map(([value]) => value)),
      [
        ['파일', '이름', '금액', '메모'],
        ['1회차.csv', '김', 1000, null],
        ['2회차.csv', '이', 2000, '첫 방송'],
      ],
    );
    await page.getByRole('button', { name: '파일마다 시트로' }).click();
    await page.getByText('파일 2개 · 시트 2개 · 모두 4줄').waitFor();
    const perFile = await saved(page, '합치기');
    assert.deepEqual(Object.keys(openpyxlCells(perFile.bytes)), ['1회차', '2회차']);

    // A third file dropped on the drop area joins the list.
    await dropFiles(page, '.file-drop', [{ name: '3회차.csv', bytes: Buffer.from('이름,금액\n박,3000\n') }]);
    await page.getByText('파일 3개 · 시트 3개 · 모두 6줄').waitFor();

    // The per-file workbook, every sheet as CSV in one ZIP.
    await page.goto(`${server.origin}/tools/xlsx-csv`);
    await pick(page, [['합친파일.xlsx', perFile.bytes]]);
    await page.getByText('엑셀 · 시트 2개').waitFor();
    await page.getByRole('button', { name: '모든 시트 (ZIP)' }).click();
    await page.getByText('미리 보기 · 1회차 (앞 5줄)').waitFor();
    await page.getByRole('button', { name: 'UTF-8 (BOM 없음)' }).click();
    const zip = await saved(page, 'CSV ZIP 받기');
    assert.equal(zip.name, '합친파일-시트별.zip');
    const entries = unzipSync(new Uint8Array(zip.bytes));
    assert.deepEqual(Object.keys(entries), ['1회차.csv', '2회차.csv']);
    assert.equal(Buffer.from(entries['2회차.csv']).toString('utf8'), '금액,이름,메모\r\n2000,이,첫 방송\r\n');
    await page.getByText('합친파일-시트별.zip (CSV 2개)를 받았어요.').waitFor();
    await context.close();
  });

  test('이미지 크기 · 형식 바꾸기: the long side to 400 px; a size of 0 is refused', async () => {
    const { page, context } = await openTool('img-resize', '이미지 크기 · 형식 바꾸기');
    await pick(page, [
      ['사진.png', pngOf(800, 600), 'image/png'],
      ['문서.pdf', await pdfOfPages(1), 'application/pdf'],
    ]);
    await page.getByText('「문서.pdf」 파일은 넣지 못했어요. JPG · PNG · WebP만 돼요.').waitFor();
    assert.deepEqual(await errors(page), ['「문서.pdf」 파일은 넣지 못했어요. JPG · PNG · WebP만 돼요.']);
    const field = page.getByRole('textbox', { name: '긴 변 길이' });
    await page.getByText('800×600px → 800×600px · PNG').waitFor();
    await field.fill('0');
    await page.getByText('0보다 큰 숫자를 적어 주세요.').waitFor();
    assert.equal(await page.getByRole('button', { name: '바꿔서 받기' }).isDisabled(), true);
    await field.fill('400');
    await page.getByText('800×600px → 400×300px · PNG').waitFor();
    const image = await saved(page, '바꿔서 받기');
    assert.equal(image.name, '사진-400x300.png');
    assert.deepEqual(pngSize(image.bytes), { width: 400, height: 300 });
    await page.getByText(/800×600px → 400×300px · 결과 \d+KB · PNG/u).waitFor();
    await screenshots(page, 'file-tools-img-resize');

    await page.getByRole('button', { name: '비율' }).click();
    await page.getByRole('textbox', { name: '원본의 몇 %' }).fill('25');
    await page.getByRole('button', { name: 'JPG', exact: true }).click();
    await page.getByText('화질 85%').waitFor();
    const jpeg = await saved(page, '바꿔서 받기');
    assert.equal(jpeg.name, '사진-200x150.jpg');
    assert.deepEqual([...jpeg.bytes.subarray(0, 3)], [0xff, 0xd8, 0xff]);
    await context.close();
  });
});
