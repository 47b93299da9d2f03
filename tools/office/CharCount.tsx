// "글자 수 세기": characters as people see them, lines, words and bytes, and
// what is left under an optional limit — counted by the engine.

import { useState } from 'preact/hooks';
import { ChipGroup } from '../../workspace/ui';
import type { CountBasis } from '../../session/web/client';
import { CalculatorFrame, Field } from '../creator/CalculatorFrame';
import { DigitsField } from './DigitsField';
import { useEngineAnswer } from './useEngineAnswer';
import './office.css';
import { moneyText } from '../../workspace/ui/numberFields';

const BASES: readonly { value: CountBasis; text: string }[] = [
  { value: 'withSpaces', text: '공백 포함' },
  { value: 'noSpaces', text: '공백 제외' },
  { value: 'bytes', text: '바이트' },
];

const grouped = (n: number) => moneyText(n);

export default function CharCount() {
  const [text, setText] = useState('');
  const [limit, setLimit] = useState('');
  const [basis, setBasis] = useState<CountBasis>('withSpaces');
  const { answer, failed } = useEngineAnswer('officeCountCharacters', { text, limit, basis });
  const inputs = (
    <>
      <label class="calc-field">
        <span class="calc-field-label">글</span>
        <textarea
          class="input office-textarea"
          aria-label="글"
          placeholder="여기에 글을 붙여 넣거나 써 주세요"
          value={text}
          onInput={(event) => setText(event.currentTarget.value)}
        />
        <span class="secondary-text calc-field-hint">입력한 글은 저장하지 않아요</span>
      </label>
      <Field label="글자 수 제한 (선택)" hint="바이트는 한글 2바이트 기준이에요 (자기소개서 · 문자)">
        <DigitsField
          value={limit}
          onChange={setLimit}
          max={7}
          unit={basis === 'bytes' ? '바이트' : '자'}
          label="글자 수 제한 (선택)"
          placeholder=""
        />
      </Field>
      <div class="calc-field">
        <span class="calc-field-label">제한 기준</span>
        <ChipGroup label="제한 기준" options={BASES} value={basis} onChange={setBasis} />
      </div>
    </>
  );
  const result =
    answer && text !== '' ? (
      <div class="calc-result" aria-live="polite">
        <p class="calc-result-label">공백 포함</p>
        <p class="calc-result-value">
          <strong>{grouped(answer.withSpaces)}</strong>
          <span class="calc-result-unit">자</span>
        </p>
        <dl class="calc-rows">
          {(
            [
              ['공백 제외', `${grouped(answer.noSpaces)}자`],
              ['줄 수', `${grouped(answer.lines)}줄`],
              ['단어 수', `${grouped(answer.words)}개`],
              ['바이트 (UTF-8)', `${grouped(answer.utf8)}바이트`],
              ['바이트 (한글 2바이트 기준)', `${grouped(answer.euckr)}바이트`],
            ] as const
          ).map(([label, value]) => (
            <div key={label} class="calc-row">
              <dt>{label}</dt>
              <dd>{value}</dd>
            </div>
          ))}
        </dl>
        {answer.limit && <p class={answer.limit.over ? 'office-warning' : 'calc-note'}>{answer.limit.text}</p>}
      </div>
    ) : null;
  return (
    <CalculatorFrame inputs={inputs} result={result} failed={failed} empty="글을 쓰거나 붙여 넣으면 여기서 바로 세요" />
  );
}
