// "견적서 · 거래명세서": the form beside the live preview of the document the
// engine writes; printing shows the document alone. Only the supplier is
// kept, for the signed-in member.

import { useState } from 'preact/hooks';
import { Button, ChipGroup } from '../../workspace/ui';
import { QUOTE_SUPPLIER_TOOL_KEY } from '../../workspace/store/storageKeys';
import { Field } from '../creator/CalculatorFrame';
import { DigitsField } from './DigitsField';
import { DateInput, TextField } from './PaymentSlip';
import { PrintableDocument, printDocument } from './PrintableDocument';
import { stringFieldsRecord, useMemberRecord } from './remembered';
import { localToday, useEngineAnswer } from './useEngineAnswer';
import './office.css';
import '../creator/creator.css';

type Kind = 'quote' | 'statement';
type Vat = 'separate' | 'included' | 'exempt';

const SUPPLIER = stringFieldsRecord(QUOTE_SUPPLIER_TOOL_KEY, ['name', 'ceo', 'bizno', 'addr', 'tel'] as const);

interface Item {
  id: number;
  name: string;
  standard: string;
  qty: string;
  price: string;
}

/** Digits and one point, at most two decimals and nine characters. */
export function quantityInput(raw: string): string {
  let out = '';
  let point = false;
  let decimals = 0;
  for (const c of raw) {
    if (out.length >= 9) break;
    if (c === '.') {
      if (point) continue;
      point = true;
      out += c;
    } else if (c >= '0' && c <= '9') {
      if (point && decimals === 2) continue;
      if (point) decimals += 1;
      out += c;
    }
  }
  return out;
}

export default function Quote() {
  const [today] = useState(localToday);
  const [kind, setKind] = useState<Kind>('quote');
  const [number, setNumber] = useState<string | null>(null);
  const [date, setDate] = useState(today);
  const [vat, setVat] = useState<Vat>('separate');
  const [supplier, setSupplier] = useMemberRecord(SUPPLIER);
  const [clientName, setClientName] = useState('');
  const [clientPerson, setClientPerson] = useState('');
  const [items, setItems] = useState<Item[]>([{ id: 0, name: '', standard: '', qty: '1', price: '' }]);
  const [nextId, setNextId] = useState(1);
  const [note, setNote] = useState('');
  const { answer, failed } = useEngineAnswer('officeQuote', {
    kind,
    number,
    date,
    vat,
    supplierName: supplier.name,
    supplierCeo: supplier.ceo,
    supplierBizno: supplier.bizno,
    supplierAddr: supplier.addr,
    supplierTel: supplier.tel,
    clientName,
    clientPerson,
    items: items.map(({ name, standard, qty, price }) => ({ name, standard, qty, price })),
    note,
  });
  const change = (id: number, patch: Partial<Item>) =>
    setItems(items.map((item) => (item.id === id ? { ...item, ...patch } : item)));
  const title = kind === 'quote' ? '견적서' : '거래명세서';

  return (
    <div class="office-doc-tool">
      <div class="card calc-inputs">
        <fieldset class="office-row-group">
          <legend>문서</legend>
          <div class="calc-field">
            <span class="calc-field-label">문서 종류</span>
            <ChipGroup
              label="문서 종류"
              options={[
                { value: 'quote', text: '견적서' },
                { value: 'statement', text: '거래명세서' },
              ]}
              value={kind}
              onChange={setKind}
            />
          </div>
          <TextField label="문서 번호" value={number ?? answer?.derivedNumber ?? ''} onChange={setNumber} />
          <DateInput label="날짜" value={date} onChange={setDate} />
          <div class="calc-field">
            <span class="calc-field-label">부가세</span>
            <ChipGroup
              label="부가세"
              options={[
                { value: 'separate', text: '부가세 별도' },
                { value: 'included', text: '부가세 포함' },
                { value: 'exempt', text: '면세' },
              ]}
              value={vat}
              onChange={setVat}
            />
          </div>
        </fieldset>
        <fieldset class="office-row-group">
          <legend>공급자 (이 기기에 기억해요)</legend>
          <TextField
            label="상호"
            name="공급자 상호"
            value={supplier.name}
            onChange={(name) => setSupplier({ ...supplier, name })}
          />
          <TextField label="대표자" value={supplier.ceo} onChange={(ceo) => setSupplier({ ...supplier, ceo })} />
          <TextField
            label="사업자등록번호"
            value={supplier.bizno}
            placeholder="000-00-00000"
            onChange={(bizno) => setSupplier({ ...supplier, bizno })}
          />
          {answer?.biznoWarning && (
            <p class="office-warning" role="status">
              {answer.biznoWarning}
            </p>
          )}
          <TextField label="주소" value={supplier.addr} onChange={(addr) => setSupplier({ ...supplier, addr })} />
          <TextField label="연락처" value={supplier.tel} onChange={(tel) => setSupplier({ ...supplier, tel })} />
          <Button
            variant="ghost"
            size="small"
            onClick={() => setSupplier({ name: '', ceo: '', bizno: '', addr: '', tel: '' })}
          >
            공급자 지우기
          </Button>
        </fieldset>
        <fieldset class="office-row-group">
          <legend>받는 분</legend>
          <TextField label="상호 / 이름" value={clientName} onChange={setClientName} />
          <TextField label="담당" value={clientPerson} onChange={setClientPerson} />
        </fieldset>
        <fieldset class="office-row-group">
          <legend>품목</legend>
          {items.map((item, index) => {
            const n = index + 1;
            return (
              <div key={item.id} class="office-row-group" role="group" aria-label={`${n}번 품목`}>
                <div class="office-inline">
                  <TextField
                    label="품명"
                    name={`${n}번 품목 품명`}
                    value={item.name}
                    onChange={(name) => change(item.id, { name })}
                  />
                  <TextField
                    label="규격"
                    name={`${n}번 품목 규격`}
                    value={item.standard}
                    onChange={(standard) => change(item.id, { standard })}
                  />
                </div>
                <div class="office-inline">
                  <Field label="수량">
                    <input
                      class="input"
                      type="text"
                      inputMode="decimal"
                      aria-label={`${n}번 품목 수량`}
                      value={item.qty}
                      onInput={(event) => {
                        const qty = quantityInput(event.currentTarget.value);
                        event.currentTarget.value = qty;
                        change(item.id, { qty });
                      }}
                    />
                  </Field>
                  <Field label="단가 (원)">
                    <DigitsField
                      value={item.price}
                      onChange={(price) => change(item.id, { price })}
                      max={11}
                      unit="원"
                      label={`${n}번 품목 단가 (원)`}
                    />
                  </Field>
                </div>
                <div class="office-inline">
                  <p class="calc-note">금액 {answer?.lines[index]?.amountText ?? '0'}원</p>
                  <Button
                    variant="ghost"
                    size="small"
                    disabled={items.length === 1}
                    onClick={() => setItems(items.filter((x) => x.id !== item.id))}
                  >
                    {`${n}번 품목 빼기`}
                  </Button>
                </div>
              </div>
            );
          })}
          <Button
            variant="outline"
            size="small"
            onClick={() => {
              setItems([...items, { id: nextId, name: '', standard: '', qty: '1', price: '' }]);
              setNextId(nextId + 1);
            }}
          >
            품목 더하기
          </Button>
        </fieldset>
        <label class="calc-field">
          <span class="calc-field-label">비고</span>
          <textarea
            class="input office-textarea"
            aria-label="비고"
            placeholder="입금 계좌, 유효 기간 등"
            value={note}
            onInput={(event) => setNote(event.currentTarget.value)}
          />
        </label>
      </div>
      <div class="office-doc-side">
        {failed ? (
          <p class="notice-bad" role="alert">
            계산하지 못했어요. 페이지를 새로 고쳐 주세요.
          </p>
        ) : (
          answer && (
            <div class="calc-result" aria-live="polite">
              <p class="calc-result-label">합계</p>
              <p class="calc-result-value">
                <strong>{answer.totalText}</strong>
                <span class="calc-result-unit">원</span>
              </p>
              <dl class="calc-rows">
                <div class="calc-row">
                  <dt>공급가액</dt>
                  <dd>{answer.supplyText}원</dd>
                </div>
                <div class="calc-row">
                  <dt>세액</dt>
                  <dd>{answer.vatText}원</dd>
                </div>
              </dl>
            </div>
          )
        )}
        {answer && <PrintableDocument html={answer.html} label={`${title} 미리 보기`} />}
        <div class="office-actions">
          <Button variant="primary" onClick={printDocument}>
            PDF로 저장 · 인쇄
          </Button>
        </div>
        <p class="secondary-text">
          인쇄 창에서 「PDF로 저장」을 고르면 파일로 받아요. 공급자 칸만 이 기기에 남고 나머지는 저장하지 않아요.
        </p>
      </div>
    </div>
  );
}
