// "사업자등록번호 확인": the check digit and the kind of business, by the engine.

import { useState } from 'preact/hooks';
import { CalculatorFrame, Field } from '../creator/CalculatorFrame';
import { toolServices } from '../toolServices';
import { useEngineAnswer } from './useEngineAnswer';
import './office.css';

const HOMETAX = 'https://www.hometax.go.kr';

export default function Bizno() {
  const [typed, setTyped] = useState('');
  const { answer, failed } = useEngineAnswer('officeBusinessNumber', { number: typed });
  const state = answer?.state ?? 'empty';
  const result =
    answer && state !== 'empty' ? (
      <div class="office-result" aria-live="polite">
        <p class={state === 'valid' ? 'office-ok' : 'office-warning'} role="status">
          {answer.message}
        </p>
        {answer.formatted && (
          <dl class="calc-rows">
            <div class="calc-row">
              <dt>번호</dt>
              <dd>{answer.formatted}</dd>
            </div>
            {state === 'valid' && answer.kind && (
              <div class="calc-row">
                <dt>가운데 두 자리 구분</dt>
                <dd>{answer.kind}</dd>
              </div>
            )}
          </dl>
        )}
        <p class="calc-note">
          형식만 확인해요. 실제 등록 · 휴폐업 여부는{' '}
          <a
            href={HOMETAX}
            target="_blank"
            rel="noopener noreferrer"
            onClick={(event) => {
              event.preventDefault();
              void toolServices().bridge.openExternal(HOMETAX);
            }}
          >
            국세청 홈택스
          </a>
          에서 확인해 주세요
        </p>
      </div>
    ) : null;
  return (
    <CalculatorFrame
      inputs={
        <Field label="사업자등록번호" hint="10자리 · - 는 있어도 없어도 돼요">
          <input
            class="input"
            type="text"
            inputMode="numeric"
            autoComplete="off"
            maxLength={16}
            aria-label="사업자등록번호"
            placeholder="000-00-00000"
            value={typed}
            onInput={(event) => setTyped(event.currentTarget.value)}
          />
        </Field>
      }
      result={result}
      failed={failed}
      empty="번호를 넣으면 여기서 형식이 맞는지 알려 드려요"
    />
  );
}
