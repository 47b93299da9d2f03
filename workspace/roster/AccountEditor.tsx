// The account editor ("이체 계좌"): bank, number and holder; every change
// writes the account text.

import { useEffect, useId, useState } from 'preact/hooks';
import { accountFields, accountHint, joinAccount, type AccountReader } from './accountForms';

export interface AccountEditorProps {
  /** The stored account text. */
  value: string;
  onChange: (text: string) => void;
  reader: AccountReader;
  /** Whose account it is, for distinct accessible names ("바다 은행"). */
  owner: string;
}

export function AccountEditor({ value, onChange, reader, owner }: AccountEditorProps) {
  const [fields, setFields] = useState(() => accountFields(value, reader));
  const [numberLeft, setNumberLeft] = useState(false);
  const [written, setWritten] = useState(value);
  const id = useId();
  useEffect(() => {
    if (value !== written) {
      setFields(accountFields(value, reader));
      setWritten(value);
    }
  }, [value]);

  function update(next: Partial<typeof fields>) {
    const merged = { ...fields, ...next };
    setFields(merged);
    const text = joinAccount(merged.bank, merged.number, merged.holder);
    setWritten(text);
    onChange(text);
  }

  const known = reader.banks.some((bank) => bank.name === fields.bank);
  const hint = accountHint(value, fields, numberLeft, reader);
  return (
    <fieldset class="account-editor">
      <legend class="field-label">이체 계좌</legend>
      <div class="account-fields">
        <select
          class="input"
          aria-label={`${owner} 은행`}
          value={fields.bank}
          aria-describedby={hint ? `${id}-hint` : undefined}
          onChange={(event) => update({ bank: event.currentTarget.value })}
        >
          <option value="">은행 고르기</option>
          {fields.bank !== '' && !known && <option value={fields.bank}>{fields.bank} (목록에 없음)</option>}
          {reader.banks.map((bank) => (
            <option key={bank.code} value={bank.name}>
              {bank.name}
            </option>
          ))}
        </select>
        <input
          class="input"
          inputMode="numeric"
          placeholder="계좌번호"
          aria-label={`${owner} 계좌번호`}
          value={fields.number}
          onInput={(event) => {
            setNumberLeft(false);
            update({ number: event.currentTarget.value });
          }}
          onBlur={() => setNumberLeft(true)}
        />
        <input
          class="input"
          placeholder="예금주"
          aria-label={`${owner} 예금주`}
          value={fields.holder}
          onInput={(event) => update({ holder: event.currentTarget.value })}
        />
      </div>
      {hint && (
        <p
          id={`${id}-hint`}
          class={`field-hint${hint.warning ? ' warn' : ''}`}
          role={hint.warning ? 'status' : undefined}
        >
          {hint.text}
        </p>
      )}
    </fieldset>
  );
}
