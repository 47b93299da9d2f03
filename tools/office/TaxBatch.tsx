// "여러 명 3.3% 한 번에": a pasted list of names and amounts, each person's
// taxes and net from the engine, saved as a workbook, a CSV or a
// bulk-transfer file of the nets. Nothing pasted is kept.

import { memo } from 'preact/compat';
import { useState } from 'preact/hooks';
import { ChipGroup } from '../../workspace/ui';
import type { TaxBatchBasis } from '../../session/web/client';
import { CalculatorFrame } from '../creator/CalculatorFrame';
import { CopyButton } from './CopyButton';
import { SaveButton } from './SaveButton';
import { saveEngineFile } from './saveEngineFile';
import { localToday, useEngineAnswer } from './useEngineAnswer';
import './office.css';
import { moneyText } from '../../workspace/ui/numberFields';

const grouped = (n: number) => moneyText(n);

const BASES: readonly { value: TaxBatchBasis; text: string; hint: string }[] = [
  { value: 'gross', text: '지급액 기준', hint: '세금을 떼기 전 지급액을 넣어요' },
  { value: 'net', text: '실지급 기준', hint: '받을 금액을 넣으면 지급액을 거꾸로 찾아요' },
];

// A row renders again only when one of its figures changed (the answer's
// objects are new on every keystroke).
const PersonRow = memo(function PersonRow(props: {
  name: string;
  account: string | null;
  gross: number;
  incomeTax: number;
  localTax: number;
  net: number;
}) {
  return (
    <tr>
      <td>{props.name}</td>
      {props.account !== null && <td>{props.account}</td>}
      <td class="num">{grouped(props.gross)}</td>
      <td class="num">{grouped(props.incomeTax)}</td>
      <td class="num">{grouped(props.localTax)}</td>
      <td class="num">{grouped(props.net)}</td>
    </tr>
  );
});

export default function TaxBatch() {
  const [text, setText] = useState('');
  const [basis, setBasis] = useState<TaxBatchBasis>('gross');
  const [today] = useState(localToday);
  const { answer, failed } = useEngineAnswer('officeTaxBatch', { text, basis, today });
  const inputs = (
    <>
      <label class="calc-field">
        <span class="calc-field-label">이름 · 금액 붙여 넣기</span>
        <textarea
          class="input office-textarea"
          aria-label="이름 · 금액 붙여 넣기"
          placeholder={'홍길동\t1,000,000\n김하나\t550,000'}
          value={text}
          onInput={(event) => setText(event.currentTarget.value)}
        />
        <span class="secondary-text calc-field-hint">
          엑셀에서 두 칸을 복사해 붙여 넣어도 돼요 · 한 줄에 한 명 · 은행 · 계좌번호 · 예금주 칸을 같이 붙여 넣으면
          대량이체 파일도 만들어요
        </span>
      </label>
      <div class="calc-field">
        <span class="calc-field-label">넣은 금액은</span>
        <ChipGroup label="넣은 금액은" options={BASES} value={basis} onChange={setBasis} />
        <span class="secondary-text">{BASES.find((b) => b.value === basis)!.hint}</span>
      </div>
      <p class="secondary-text">붙여 넣은 내용은 저장하지 않아요.</p>
    </>
  );
  let result = null;
  if (answer && text.trim() !== '') {
    const anyAccount = answer.anyAccount;
    const fileArgs = { text, basis, today };
    result = (
      <div class="office-result">
        {answer.lines.length > 0 && (
          <div class="calc-result" aria-live="polite">
            <p class="calc-result-label">실지급 합계 ({answer.lines.length}명)</p>
            <p class="calc-result-value">
              <strong>{grouped(answer.netKrw)}</strong>
              <span class="calc-result-unit">원</span>
            </p>
            <CopyButton text={String(answer.netKrw)} label="숫자 복사" />
            <dl class="calc-rows">
              <div class="calc-row">
                <dt>지급액 합계</dt>
                <dd>{grouped(answer.grossKrw)}원</dd>
              </div>
              <div class="calc-row calc-row-sub">
                <dt>소득세 3%</dt>
                <dd>−{grouped(answer.incomeTaxKrw)}원</dd>
              </div>
              <div class="calc-row calc-row-sub">
                <dt>지방소득세 0.3%</dt>
                <dd>−{grouped(answer.localTaxKrw)}원</dd>
              </div>
            </dl>
          </div>
        )}
        {answer.lines.length > 0 && (
          <div class="office-table-wrap" role="region" aria-label="사람별 계산 · 원" tabIndex={0}>
            <table class="office-table">
              <caption class="calc-result-label">사람별 계산 · 원</caption>
              <thead>
                <tr>
                  <th scope="col">이름</th>
                  {anyAccount && <th scope="col">계좌</th>}
                  <th scope="col" class="num">
                    지급액
                  </th>
                  <th scope="col" class="num">
                    소득세
                  </th>
                  <th scope="col" class="num">
                    지방세
                  </th>
                  <th scope="col" class="num">
                    실지급
                  </th>
                </tr>
              </thead>
              <tbody>
                {answer.lines.map((line) => (
                  <PersonRow
                    key={line.line}
                    name={line.name}
                    account={anyAccount ? line.account : null}
                    gross={line.grossKrw}
                    incomeTax={line.incomeTaxKrw}
                    localTax={line.localTaxKrw}
                    net={line.netKrw}
                  />
                ))}
              </tbody>
            </table>
          </div>
        )}
        {answer.leftOut.length > 0 && (
          <div>
            <p class="calc-result-label">{answer.leftOutHeading}</p>
            <ul class="office-list">
              {answer.leftOut.map((line) => (
                <li key={line}>{line}</li>
              ))}
            </ul>
          </div>
        )}
        {answer.lines.length > 0 && (
          <div class="office-actions">
            <SaveButton
              label="엑셀로 받기"
              save={() => saveEngineFile('officeTaxBatchFile', { ...fileArgs, kind: 'workbook' })}
            />
            <SaveButton
              variant="outline"
              label="CSV로 받기"
              save={() => saveEngineFile('officeTaxBatchFile', { ...fileArgs, kind: 'csv' })}
            />
          </div>
        )}
        {answer.lines.length > 0 && anyAccount && (
          <div class="office-form-row">
            <p class="calc-note">{answer.transferLead}</p>
            {answer.transferNotes.length > 0 && (
              <ul class="office-list">
                {answer.transferNotes.map((note) => (
                  <li key={note}>{note}</li>
                ))}
              </ul>
            )}
            <SaveButton
              variant="outline"
              label="대량이체 파일 받기"
              save={() => saveEngineFile('officeTaxBatchFile', { ...fileArgs, kind: 'transfer' })}
            />
          </div>
        )}
      </div>
    );
  }
  return (
    <CalculatorFrame
      inputs={inputs}
      result={result}
      failed={failed}
      empty="이름과 금액을 붙여 넣으면 여기에 사람별 세금과 실지급 합계가 나와요"
    />
  );
}
