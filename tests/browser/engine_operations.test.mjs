// The engine's smaller operations in the browser, through the session client
// and its worker: text decoding, column roles, the mapping override, the
// usability check, the import card's lines and how failures come back.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  buildPages,
  CP949_CSV,
  CP949_CSV_TEXT,
  launchChromium,
  openPage,
  repoRoot,
  serve,
  SUITE_TIMEOUT_MS,
  utf16leWithBom,
} from './harness.mjs';

const fixtureBytes = (name) => ({ name, base64: readFileSync(path.join(repoRoot, 'build/fixtures', name)).toString('base64') });

let server;
let browser;
let page;

before(async () => {
  server = await serve(await buildPages('engine-operations', 'engine-test'));
  browser = await launchChromium();
  ({ page } = await openPage(browser, `${server.origin}/tests/browser/pages/engine.html`));
});

after(async () => {
  await browser?.close();
  await server?.close();
});

/** Runs `body(engine, arg, helpers)` in the page; an EngineError comes back as {error, code}. */
function inPage(body, arg) {
  return page.evaluate(
    async ([source, arg]) => {
      const engine = window.engineTest.engineClient();
      const helpers = {
        ...window.engineTest,
        /** A session over files given as {name, base64} or {name, text}. */
        async sessionOver(files, { platform = '' } = {}) {
          const session = await engine.openSession();
          if (platform) await session.call('changePayoutState', { config: { platform } });
          const picked = files.map((f) =>
            f.text !== undefined ? { name: f.name, bytes: new TextEncoder().encode(f.text) } : window.engineTest.pickedFiles([f])[0]);
          return { session, answer: await session.acceptFiles(picked) };
        },
      };
      try {
        return { value: await (0, eval)(`(${source})`)(engine, arg, helpers) };
      } catch (e) {
        if (!(e instanceof window.engineTest.EngineError)) throw e;
        return { error: e.message, code: e.code };
      }
    },
    [body.toString(), arg],
  );
}

describe('text decoding by the engine (files arrive as bytes)', { timeout: SUITE_TIMEOUT_MS }, () => {
  const bom8 = [0xef, 0xbb, 0xbf];
  const utf8 = (text) => [...Buffer.from(text, 'utf8')];
  const cases = [
    ['UTF-16 LE mark', utf16leWithBom('후원,하트'), '후원,하트', 'utf-16le'],
    ['UTF-16 BE mark', [0xfe, 0xff, ...Buffer.from('후원', 'utf16le').swap16()], '후원', 'utf-16be'],
    ['UTF-8 mark dropped', [...bom8, ...utf8('이름,금액')], '이름,금액', 'utf-8'],
    // The mark decides the encoding; a U+FEFF then leading the text is dropped too.
    ['the mark and a leading U+FEFF after it are dropped', [...bom8, ...bom8, 0x61], 'a', 'utf-8'],
    ['UTF-8 without mark', utf8('닉네임,하트\n'), '닉네임,하트\n', 'utf-8'],
    ['CP949 from a Korean spreadsheet (a syllable outside EUC-KR)', CP949_CSV, CP949_CSV_TEXT, 'cp949'],
    ['invalid UTF-8 falls back to CP949', [0x61, 0xb0, 0xa1], 'a가', 'cp949'],
    ['empty', [], '', 'utf-8'],
  ];
  for (const [label, bytes, text, encoding] of cases) {
    test(label, async () => {
      const seen = await inPage(async (engine, bytes) => {
        const decoded = await engine.decodeDonationText(new Uint8Array(bytes));
        const { encoding } = await engine.call('decodeDonationText', {}, [new Uint8Array(bytes)]);
        return { text: decoded, encoding };
      }, bytes);
      assert.deepEqual(seen, { value: { text, encoding } });
    });
  }
});

test('files handed over as bytes are decoded by the engine: a CP949 file reads as its UTF-8 twin', async () => {
  const cp949 = fixtureBytes('팬더티비_20260301.csv');
  const seen = await inPage(async (engine, file, t) => {
    const text = await engine.decodeDonationText(t.fromBase64(file.base64));
    const asBytes = await t.sessionOver([file]);
    const asText = await t.sessionOver([{ name: file.name, text }]);
    await asBytes.session.close();
    await asText.session.close();
    return { same: JSON.stringify(asBytes.answer) === JSON.stringify(asText.answer), hangul: /[가-힣]/.test(text) };
  }, cp949);
  assert.deepEqual(seen, { value: { same: true, hangul: true } });
});

describe('column roles', { timeout: SUITE_TIMEOUT_MS }, () => {
  test('detection on a file\'s headers gives the mapping its import used', async () => {
    for (const name of ['팬더티비_20260301.csv', '유튜브_후원.txt']) {
      const seen = await inPage(async (engine, file, t) => {
        const { session, answer } = await t.sessionOver([file]);
        await session.close();
        return { detected: await engine.call('detectColumnRoles', { headers: answer.computed.headers }), used: answer.computed.mapping };
      }, fixtureBytes(name));
      assert.deepEqual(seen.value.detected, seen.value.used, name);
    }
  });

  test('아이디 before 닉네임: the id is the subject, the nick stays passthrough', async () => {
    const seen = await inPage((engine) => engine.call('detectColumnRoles', { headers: ['아이디', '닉네임', '금액'] }));
    assert.deepEqual(seen.value, { 아이디: 'subject', 닉네임: 'passthrough', 금액: 'amount' });
  });

  const start = { BJ: 'group', 후원자: 'subject', 금액: 'amount', 메모: 'passthrough' };
  const cases = [
    ['a taken role moves; its old header becomes passthrough', '메모', 'amount',
      { BJ: 'group', 후원자: 'subject', 금액: 'passthrough', 메모: 'amount' }],
    ['passthrough leaves the others alone', '금액', 'passthrough',
      { BJ: 'group', 후원자: 'subject', 금액: 'passthrough', 메모: 'passthrough' }],
    ['ignore leaves the others alone', 'BJ', 'ignore', { BJ: 'ignore', 후원자: 'subject', 금액: 'amount', 메모: 'passthrough' }],
  ];
  for (const [label, header, role, expected] of cases) {
    test(`reassign: ${label}`, async () => {
      const seen = await inPage((engine, [mapping, header, role]) => engine.call('reassignColumn', { mapping, header, role }), [start, header, role]);
      assert.deepEqual(seen.value, expected);
      assert.deepEqual(Object.keys(seen.value), Object.keys(start), 'header order kept');
    });
  }
});

describe('mapping override and usability', { timeout: SUITE_TIMEOUT_MS }, () => {
  const refused = (problem) => ({ problem, message: `받을 파일을 만들지 않았어요. ${problem}` });
  const cases = [
    ['a readable file', 'BJ,후원자,금액\n바다,a,100\n', null, { problem: null, message: null }],
    ['an empty file', ' \n\n', null, refused('파일이 비어 있어요. 플랫폼에서 후원 내역을 다시 받아 올려 주세요')],
    ['a header line alone', 'BJ,후원자,금액\n', null, refused('제목 줄만 있고 후원 줄이 없어요. 후원이 있었던 기간으로 다시 받아 주세요')],
    ['no subject column under the override', 'BJ,후원자,금액\n바다,a,100\n', { BJ: 'group', 후원자: 'ignore', 금액: 'amount' },
      refused('후원자와 금액 칸을 찾지 못했어요. 플랫폼에서 받은 후원 내역 파일이 맞는지 확인하거나 「열 인식 바꾸기」로 칸을 정해 주세요')],
    ['no amount read', 'BJ,후원자,금액\n바다,a,abc\n바다,b,-5\n', null,
      refused('후원 줄을 하나도 읽지 못했어요. 열 인식을 바꾸거나 다른 파일을 올려 주세요')],
  ];
  for (const [label, text, mapping, expected] of cases) {
    test(label, async () => {
      const seen = await inPage(async (engine, [text, mapping], t) => {
        const { session, answer } = await t.sessionOver([{ name: 'a.csv', text }]);
        const changed = mapping ? await session.call('setMapping', { mapping }) : answer;
        const check = await session.call('usability', {});
        await session.close();
        return { check, problem: changed.problem, mapping: changed.computed.mapping };
      }, [text, mapping]);
      assert.deepEqual(seen.value.check, expected);
      assert.deepEqual(seen.value.problem, expected.problem ? expected : null, 'the import answer carries the same check');
      if (mapping) assert.deepEqual(seen.value.mapping, mapping, 'the override is the mapping used');
    });
  }

  test('the override decides which column is read as the amount', async () => {
    const text = 'BJ,후원자,금액,보너스\n바다,a,100,7\n';
    const seen = await inPage(async (engine, text, t) => {
      const { session } = await t.sessionOver([{ name: 'a.csv', text }]);
      const changed = await session.call('setMapping', { mapping: { BJ: 'group', 후원자: 'subject', 금액: 'ignore', 보너스: 'amount' } });
      const automatic = await session.call('setMapping', { mapping: null });
      await session.close();
      return [changed.computed.totalUnits, automatic.computed.totalUnits];
    }, text);
    assert.deepEqual(seen, { value: [7, 100] });
  });
});

// On 팬더티비 a heart is 100원: the card's amounts are in won.
describe('import card lines', { timeout: SUITE_TIMEOUT_MS }, () => {
  const dated = (time, amount) => `BJ,후원자,금액,후원시간\n바다,a,${amount},${time}\n`;
  const cases = [
    ['a round file and its mid-broadcast copy', [fixtureBytes('3회차_후원내역.csv'), fixtureBytes('3회차_중간저장.csv')], 'panda', {
      files: [['후원 6건'], ['후원 3건', '3건 · 350,000원이 모두 「3회차」에 들어 있어요. 같은 방송을 중간에 받은 파일이라 그쪽에서 한 번만 셌어요']],
      dateGaps: [],
    }],
    ['the same file twice', [fixtureBytes('3회차_후원내역.csv'), fixtureBytes('3회차_후원내역.csv')], 'panda', {
      files: [['후원 6건'], ['후원 6건', '같은 파일을 두 번 골랐어요. 이 파일의 6건 · 465,000원은 한 번만 셌어요']],
      dateGaps: [],
    }],
    ['a stream-donate workbook with its summary sheet', [fixtureBytes('스트림도네이트_전체.xlsx')], 'panda', {
      files: [[
        '「후원 내역」 시트 · 후원 5건',
        '「스트리머별 총합」 시트와 다른 BJ 1명: 바다 요약 20,000원 / 목록 18,000원',
        '스트림 도네이트 · 팬더티비 후원 파일',
        '유튜브 웹후원 1건 3,000원은 팬더티비 정산에 넣지 않았어요 (원화라 하트와 섞지 않아요). 따로 정산해 주세요',
      ]],
      dateGaps: [],
    }],
    ['a CSV with a total row', [fixtureBytes('팬더티비_20260301.csv')], '', { files: [['후원 10건 · 합계·빈 줄 1줄 뺌']], dateGaps: [] }],
    ['files dated two months apart', [
      { name: '후원_20260101.csv', text: dated('2026-01-01 10:00:00', 1000) },
      { name: '후원_20260305.csv', text: dated('2026-03-05 10:00:00', 2000) },
    ], '', {
      files: [['후원 1건'], ['후원 1건']],
      dateGaps: ['「후원_20260101.csv」과 「후원_20260305.csv」 사이가 63일 떨어져 있어요. 한 시즌 파일이 맞는지 확인해 주세요'],
    }],
  ];
  for (const [label, files, platform, expected] of cases) {
    test(label, async () => {
      const seen = await inPage(async (engine, [files, platform], t) => {
        const { session, answer } = await t.sessionOver(files, { platform });
        await session.close();
        return answer.cards;
      }, [files, platform]);
      assert.deepEqual(seen, { value: expected });
    });
  }
});

describe('failures', { timeout: SUITE_TIMEOUT_MS }, () => {
  const cases = [
    ['no file chosen', (engine, _, t) => t.sessionOver([]), { error: '고른 파일이 없어요', code: 'file-unreadable' }],
    ['a workbook that is not one', (engine, _, t) => t.sessionOver([{ name: '빈.xlsx', text: 'not a workbook' }]),
      { error: '빈.xlsx: 엑셀 파일을 열지 못했어요. 파일이 손상됐거나 엑셀(.xlsx) 형식이 아니에요. 원래 오류: 엑셀(.xlsx) 통합 문서의 짜임이 아니에요', code: 'file-unreadable' }],
    ['an unknown column role', async (engine, _, t) => {
      const { session } = await t.sessionOver([{ name: 'a.csv', text: 'a,b\n1,2\n' }]);
      return session.call('setMapping', { mapping: { a: 'bogus' } });
    }, { code: 'internal' }],
    ['an operation the engine does not have', (engine) => engine.call('noSuchOperation', {}), { code: 'internal' }],
  ];
  for (const [label, body, expected] of cases) {
    test(label, async () => {
      const seen = await inPage(body);
      if (expected.error) assert.deepEqual(seen, expected);
      else assert.equal(seen.code, expected.code, JSON.stringify(seen));
    });
  }

  test('the engine keeps working after failures', async () => {
    const seen = await inPage(async (engine, _, t) => {
      for (let i = 0; i < 50; i++) {
        try {
          await t.sessionOver([]);
        } catch {}
      }
      const { session, answer } = await t.sessionOver([{ name: 'a.csv', text: 'BJ,후원자,금액\n바다,a,100\n' }]);
      await session.close();
      return answer.computed.totalUnits;
    });
    assert.deepEqual(seen, { value: 100 });
  });
});
