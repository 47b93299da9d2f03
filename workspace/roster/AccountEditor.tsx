// The account editor ("이체 계좌"): bank, number and holder. Every change
// writes the account text the engine makes of the fields; the bank list, the
// fields of a stored text and the hint under them are the engine's too.

import { useEffect, useId, useRef, useState } from 'preact/hooks';
import { EMPTY_FIELDS, type AccountFields, type AccountReader, type Bank } from './accountForms';

export interface AccountEditorProps {
  /** The stored account text. */
  value: string;
  onChange: (text: string) => void;
  reader: AccountReader;
  /** Whose account it is, for distinct accessible names ("바다 은행"). */
  owner: string;
}

interface Hint {
  text: string;
  warning: boolean;
}

export function AccountEditor({ value, onChange, reader, owner }: AccountEditorProps) {
  const [banks, setBanks] = useState<readonly Bank[] | null>(null);
  const [fields, setFields] = useState<AccountFields>(EMPTY_FIELDS);
  const [hint, setHint] = useState<Hint | null>(null);
  const numberLeft = useRef(false);
  // Texts this editor wrote: when the stored value comes back as one of
  // them, the fields being typed stay as they are.
  const written = useRef(new Set<string>());
  // Only the latest question's answer is shown (answers come in order).
  const asked = useRef(0);
  const id = useId();

  useEffect(() => {
    let live = true;
    reader.banks().then(
      (list) => live && setBanks(list),
      () => live && setBanks([]),
    );
    return () => void (live = false);
  }, [reader]);

  async function ask(stored: string, next: AccountFields, emit: boolean) {
    const serial = ++asked.current;
    try {
      const answer = await reader.editor(stored, next, numberLeft.current);
      if (serial !== asked.current) return;
      setHint(answer.hint);
      if (emit) {
        written.current.add(answer.text);
        onChange(answer.text);
      }
    } catch {
      // The engine stopped: the fields keep what was typed; the next change asks again.
    }
  }

  useEffect(() => {
    if (written.current.has(value)) return;
    written.current.clear();
    const serial = ++asked.current;
    reader.forms([value]).then(
      ([form]) => {
        if (serial !== asked.current || !form) return;
        setFields(form.fields);
        void ask(value, form.fields, false);
      },
      () => undefined,
    );
  }, [value, reader]);

  function update(next: Partial<AccountFields>) {
    const merged = { ...fields, ...next };
    setFields(merged);
    void ask(value, merged, true);
  }

  const known = banks === null || banks.some((bank) => bank.name === fields.bank);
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
          {banks === null && fields.bank !== '' && <option value={fields.bank}>{fields.bank}</option>}
          {(banks ?? []).map((bank) => (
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
            numberLeft.current = false;
            update({ number: event.currentTarget.value });
          }}
          onBlur={() => {
            if (numberLeft.current) return;
            numberLeft.current = true;
            void ask(value, fields, false);
          }}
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
