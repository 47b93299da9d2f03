// "대량이체 파일 만들기": a pasted list of names, accounts and amounts read and
// checked by the engine, and its bulk-transfer workbook. Accounts stay on
// this device: nothing is sent or kept.

import { memo } from 'preact/compat';
import { useState } from 'preact/hooks';
import { CalculatorFrame, Field } from '../creator/CalculatorFrame';
import { CopyButton } from './CopyButton';
import { SaveButton } from './SaveButton';
import { saveEngineFile } from './saveEngineFile';
import { localToday, useEngineAnswer } from './useEngineAnswer';
import './office.css';
import { moneyText } from '../../workspace/ui/numberFields';

const grouped = (n: number) => moneyText(n);
const TITLE_MAX = 10;

// A row renders again only when something in it changed (the answer's
// objects are new on every keystroke).
const TransferRow = memo(function TransferRow(props: {
  name: string;
  accountCell: string | null;
  bank: string;
  number: string;
  holder: string;
  amount: number;
}) {
  return (
    <tr>
      <td>{props.name}</td>
      {props.accountCell !== null ? (
        <td colSpan={3}>{props.accountCell}</td>
      ) : (
        <>
          <td>{props.bank}</td>
          <td>{props.number}</td>
          <td>{props.holder}</td>
        </>
      )}
      <td class="num">{grouped(props.amount)}</td>
    </tr>
  );
});

export default function BulkTransfer() {
  const [today] = useState(localToday);
  const [text, setText] = useState('');
  const [title, setTitle] = useState<string | null>(null);
  const [senderMemo, setSenderMemo] = useState('');
  // The first answer brings the default title ("{M}월 정산").
  const { answer: start } = useEngineAnswer('officeBulkTransfer', { text: '', title: '', today });
  const shownTitle = title ?? start?.defaultTitle ?? '';
  const { answer, failed } = useEngineAnswer('officeBulkTransfer', start ? { text, title: shownTitle, today } : null);
  const length = answer?.titleLength ?? 0;
  const inputs = (
    <>
      <label class="calc-field">
        <span class="calc-field-label">이름 · 계좌 · 금액 붙여 넣기</span>
        <textarea
          class="input office-textarea"
          aria-label="이름 · 계좌 · 금액 붙여 넣기"
          placeholder={'홍길동\t국민\t123456-01-234567\t홍길동\t300,000'}
          value={text}
          onInput={(event) => setText(event.currentTarget.value)}
        />
        <span class="secondary-text calc-field-hint">
          엑셀에서 이름 · 은행 · 계좌번호 · 예금주 · 금액 칸을 복사해 붙여 넣어요 · 계좌는 한 칸에 「국민
          123456-01-234567 가나다」로 적어도 돼요
        </span>
      </label>
      <Field
        label="받는 분 통장 표시"
        hint={`${length}/${TITLE_MAX}글자${length > TITLE_MAX ? ' · 넘는 글자는 잘라서 넣어요' : ''}`}
      >
        <input
          class="input"
          type="text"
          aria-label="받는 분 통장 표시"
          value={shownTitle}
          onInput={(event) => setTitle(event.currentTarget.value)}
        />
      </Field>
      <Field label="내 통장 표시" hint="비워 두면 줄마다 받는 분 이름이 들어가요">
        <input
          class="input"
          type="text"
          aria-label="내 통장 표시"
          value={senderMemo}
          onInput={(event) => setSenderMemo(event.currentTarget.value)}
        />
      </Field>
      <p class="secondary-text">계좌는 이 기기 안에서만 다뤄요. 서버로 보내지 않고 저장하지도 않아요.</p>
    </>
  );
  let result = null;
  if (answer && text.trim() !== '') {
    const count = answer.entries.length;
    result = (
      <div class="office-result">
        <div class="calc-result" aria-live="polite">
          <p class="calc-result-label">이체 합계 ({count}건)</p>
          <p class="calc-result-value">
            <strong>{grouped(answer.totalKrw)}</strong>
            <span class="calc-result-unit">원</span>
          </p>
          <CopyButton text={String(answer.totalKrw)} label="숫자 복사" disabled={count === 0} />
          {answer.summary && <p class="calc-note">{answer.summary}</p>}
        </div>
        <div>
          <p class="calc-result-label">{answer.notesHeading}</p>
          {answer.notes.length > 0 && (
            <ul class="office-list">
              {answer.notes.map((note) => (
                <li key={note}>{note}</li>
              ))}
            </ul>
          )}
        </div>
        {count > 0 && (
          <div class="office-table-wrap" role="region" aria-label="이체 목록" tabIndex={0}>
            <table class="office-table">
              <thead>
                <tr>
                  <th scope="col">이름</th>
                  <th scope="col">은행</th>
                  <th scope="col">계좌번호</th>
                  <th scope="col">예금주</th>
                  <th scope="col" class="num">
                    금액
                  </th>
                </tr>
              </thead>
              <tbody>
                {answer.entries.map((entry) => (
                  <TransferRow
                    key={entry.line}
                    name={entry.name}
                    accountCell={entry.accountCell}
                    bank={entry.bank}
                    number={entry.number}
                    holder={entry.holder}
                    amount={entry.amountKrw}
                  />
                ))}
              </tbody>
            </table>
          </div>
        )}
        <SaveButton
          label="대량이체 엑셀 받기"
          disabled={count === 0}
          save={() => saveEngineFile('officeBulkTransferFile', { text, title: shownTitle, senderMemo, today })}
        />
        <p class="calc-note">
          은행마다 올리는 양식이 조금씩 달라요. 은행 대량이체 화면의 엑셀 올리기에 맞춰 칸 순서를 확인해 주세요.
        </p>
      </div>
    );
  }
  return (
    <CalculatorFrame
      inputs={inputs}
      result={result}
      failed={failed}
      empty="이름 · 계좌 · 금액을 붙여 넣으면 여기에 이체 목록과 합계가 나와요"
    />
  );
}
