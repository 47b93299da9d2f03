// "스트리머 지급 명세서": the form beside the live preview of the slip the
// engine writes; printing shows the slip alone. Only the payer is kept, for
// the signed-in member.

import { useState } from 'preact/hooks';
import { Button, ChipGroup, PercentInput } from '../../workspace/ui';
import { Link } from '../../workspace/app/navigation';
import { SLIP_PAYER_TOOL_KEY } from '../../workspace/store/storageKeys';
import { Field } from '../creator/CalculatorFrame';
import { WithholdingSwitch, rateText } from '../creator/shared';
import { WonField } from '../creator/WonField';
import { CopyButton } from './CopyButton';
import { PrintableDocument, printDocument } from './PrintableDocument';
import { stringFieldsRecord, useMemberRecord } from './remembered';
import { localToday, useEngineAnswer } from './useEngineAnswer';
import './office.css';
import '../creator/creator.css';
import { moneyText } from '../../workspace/ui/numberFields';

const RATE_CHIPS = ['60', '65', '70'] as const;
const PAYER = stringFieldsRecord(SLIP_PAYER_TOOL_KEY, ['name', 'ceo', 'tel'] as const);

interface Adjustment {
  id: number;
  label: string;
  sign: 'minus' | 'plus';
  amount: string;
}

const grouped = (n: number) => moneyText(n);
const signedWon = (n: number) => (n < 0 ? `−${grouped(-n)}` : grouped(n));

export function TextField({
  label,
  value,
  onChange,
  placeholder,
  hint,
  name,
  maxLength,
}: {
  label: string;
  value: string;
  onChange: (v: string) => void;
  placeholder?: string;
  hint?: string;
  /** The accessible name, when the visible label repeats on the form. */
  name?: string;
  maxLength?: number;
}) {
  return (
    <Field label={label} hint={hint}>
      <input
        class="input"
        type="text"
        value={value}
        placeholder={placeholder}
        aria-label={name ?? label}
        maxLength={maxLength}
        onInput={(event) => onChange(event.currentTarget.value)}
      />
    </Field>
  );
}

export function DateInput({ label, value, onChange }: { label: string; value: string; onChange: (v: string) => void }) {
  return (
    <Field label={label}>
      <input
        class="input"
        type="date"
        min="1000-01-01"
        max="9999-12-31"
        value={value}
        onInput={(event) => onChange(event.currentTarget.value)}
      />
    </Field>
  );
}

export default function PaymentSlip() {
  const [today] = useState(localToday);
  const { answer: month } = useEngineAnswer('officeMonthBounds', { date: today });
  const [payee, setPayee] = useState('');
  const [account, setAccount] = useState('');
  const [start, setStart] = useState<string | null>(null);
  const [end, setEnd] = useState<string | null>(null);
  const [payDate, setPayDate] = useState(today);
  const [number, setNumber] = useState<string | null>(null);
  const [total, setTotal] = useState('');
  const [fee, setFee] = useState<number | null>(0);
  const [rate, setRate] = useState<number | null>(60);
  const [withholding, setWithholding] = useState(true);
  const [adjustments, setAdjustments] = useState<Adjustment[]>([]);
  const [nextId, setNextId] = useState(1);
  const [memo, setMemo] = useState('');
  const [payer, setPayer] = useMemberRecord(PAYER);

  const startDate = start ?? month?.first ?? '';
  const endDate = end ?? month?.last ?? '';
  const { answer, failed } = useEngineAnswer('officePaymentSlip', {
    total,
    feePct: rateText(fee),
    ratePct: rateText(rate),
    withholding,
    adjustments: adjustments.map(({ label, sign, amount }) => ({ label, sign, amount })),
    payeeName: payee,
    account,
    start: startDate,
    end: endDate,
    payDate,
    number,
    payerName: payer.name,
    payerCeo: payer.ceo,
    payerTel: payer.tel,
    memo,
  });
  const chip = RATE_CHIPS.find((value) => Number(value) === rate) ?? null;
  const change = (id: number, patch: Partial<Adjustment>) =>
    setAdjustments(adjustments.map((a) => (a.id === id ? { ...a, ...patch } : a)));
  const hasTotal = answer !== null && answer.totalKrw > 0;

  return (
    <div class="office-doc-tool">
      <div class="card calc-inputs">
        <fieldset class="office-row-group">
          <legend>받는 분</legend>
          <TextField label="이름 (닉네임)" value={payee} onChange={setPayee} />
          <TextField
            label="계좌 (은행 · 계좌번호 · 예금주)"
            value={account}
            onChange={setAccount}
            placeholder="국민 000000-00-000000 가나다"
          />
        </fieldset>
        <fieldset class="office-row-group">
          <legend>기간 · 문서</legend>
          <div class="office-inline">
            <DateInput label="시작" value={startDate} onChange={setStart} />
            <DateInput label="끝" value={endDate} onChange={setEnd} />
          </div>
          {answer?.periodProblem && (
            <p class="office-warning" role="status">
              {answer.periodProblem}
            </p>
          )}
          <DateInput label="지급일" value={payDate} onChange={setPayDate} />
          <TextField label="문서 번호" value={number ?? answer?.derivedNumber ?? ''} onChange={setNumber} />
        </fieldset>
        <fieldset class="office-row-group">
          <legend>금액</legend>
          <Field label="총 후원액">
            <WonField value={total} onChange={setTotal} label="총 후원액" />
          </Field>
          <Field label="플랫폼 수수료" hint="총액에서 먼저 빼는 수수료 · 환전 수수료">
            <PercentInput value={fee} onChange={setFee} aria-label="플랫폼 수수료" />
          </Field>
          <Field label="지급률 (스트리머 몫)" hint="내 계약에 맞게 바꿔 주세요">
            <PercentInput value={rate} onChange={setRate} aria-label="지급률 (스트리머 몫)" />
          </Field>
          <ChipGroup
            label="지급률 고르기"
            options={RATE_CHIPS.map((value) => ({ value, text: `${value}%` }))}
            value={chip}
            onChange={(value) => setRate(Number(value))}
          />
          <WithholdingSwitch checked={withholding} onChange={setWithholding} />
        </fieldset>
        <fieldset class="office-row-group">
          <legend>조정</legend>
          <p class="secondary-text">
            선지급 차감 · 추가 지급처럼 3.3%를 뗀 뒤에 더하고 빼요. 세금 전에 바꿀 금액이면 총 후원액을 바꿔 주세요.
          </p>
          {adjustments.map((a, index) => (
            <div key={a.id} class="office-row-group" role="group" aria-label={`${index + 1}번 조정`}>
              <TextField
                label="내용"
                name={`${index + 1}번 조정 내용`}
                value={a.label}
                onChange={(label) => change(a.id, { label })}
                placeholder="선지급 차감"
              />
              <ChipGroup
                label={`${index + 1}번 조정 빼기 · 더하기`}
                options={[
                  { value: 'minus', text: '빼기' },
                  { value: 'plus', text: '더하기' },
                ]}
                value={a.sign}
                onChange={(sign) => change(a.id, { sign })}
              />
              <Field label="금액">
                <WonField
                  value={a.amount}
                  onChange={(amount) => change(a.id, { amount })}
                  label={`${index + 1}번 조정 금액`}
                />
              </Field>
              <Button
                variant="ghost"
                size="small"
                onClick={() => setAdjustments(adjustments.filter((x) => x.id !== a.id))}
              >
                {`${index + 1}번 조정 빼기`}
              </Button>
            </div>
          ))}
          <Button
            variant="outline"
            size="small"
            onClick={() => {
              setAdjustments([...adjustments, { id: nextId, label: '', sign: 'minus', amount: '' }]);
              setNextId(nextId + 1);
            }}
          >
            조정 더하기
          </Button>
        </fieldset>
        <fieldset class="office-row-group">
          <legend>지급자 (이 기기에 기억해요)</legend>
          <TextField
            label="상호"
            name="지급자 상호"
            value={payer.name}
            onChange={(name) => setPayer({ ...payer, name })}
          />
          <TextField label="대표" value={payer.ceo} onChange={(ceo) => setPayer({ ...payer, ceo })} />
          <TextField label="연락처" value={payer.tel} onChange={(tel) => setPayer({ ...payer, tel })} />
          <Button variant="ghost" size="small" onClick={() => setPayer({ name: '', ceo: '', tel: '' })}>
            지급자 지우기
          </Button>
        </fieldset>
        <label class="calc-field">
          <span class="calc-field-label">메모</span>
          <textarea
            class="input office-textarea"
            aria-label="메모"
            value={memo}
            onInput={(event) => setMemo(event.currentTarget.value)}
          />
          <span class="secondary-text calc-field-hint">명세서 맨 아래에 같이 나와요</span>
        </label>
      </div>
      <div class="office-doc-side">
        {failed ? (
          <p class="notice-bad" role="alert">
            계산하지 못했어요. 페이지를 새로 고쳐 주세요.
          </p>
        ) : (
          <div class="calc-result" aria-live="polite">
            {hasTotal ? (
              <>
                <p class="calc-result-label">실지급액</p>
                <p class="calc-result-value">
                  <strong>{signedWon(answer.payKrw)}</strong>
                  <span class="calc-result-unit">원</span>
                </p>
              </>
            ) : (
              <p class="secondary-text">총 후원액을 넣으면 명세서가 여기 나와요</p>
            )}
          </div>
        )}
        <div class="office-actions">
          <Button variant="primary" disabled={!hasTotal} onClick={printDocument}>
            PDF로 저장 · 인쇄
          </Button>
          <CopyButton text={answer ? String(answer.payKrw) : ''} label="실지급액 복사" disabled={!hasTotal} />
        </div>
        <p class="secondary-text">
          인쇄 창에서 「PDF로 저장」을 고르면 파일로 받아요. 지급자 칸만 이 기기에 남고 나머지는 저장하지 않아요.
        </p>
        {answer && hasTotal && <PrintableDocument html={answer.html} label="지급 명세서 미리 보기" />}
        <p class="calc-link">
          <Link href="/tools/bj-split">엔터 · 스트리머 몫만 빠르게 나눠 보기</Link>
        </p>
      </div>
    </div>
  );
}
