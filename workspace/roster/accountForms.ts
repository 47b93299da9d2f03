// Payee accounts as the roster shows and edits them. Reading the one-line
// text, the bank table, the display forms and the hint under the fields are
// the engine's (engine/bank, the session's roster operations); the editors
// get them through an AccountReader and only arrange what it answers.

import type {
  AccountEditorAnswer,
  AccountFields,
  AccountForm,
  BankEntry,
  SessionOperations,
} from '../../session/web/session_types';

export type { AccountEditorAnswer, AccountFields, AccountForm };
export type Bank = BankEntry;

/** The engine's account reading, handed to the editors by their screen. */
export interface AccountReader {
  /** The bank table, in its order (asked once). */
  banks(): Promise<readonly Bank[]>;
  /** The fields and display forms of each text, in order. */
  forms(texts: readonly string[]): Promise<AccountForm[]>;
  /** The account text the fields write, and the hint under them. */
  editor(stored: string, fields: AccountFields, numberLeft: boolean): Promise<AccountEditorAnswer>;
}

type RosterOperation = 'bankTable' | 'accountForms' | 'accountEditor';

/** How a screen reaches the session's roster operations (its own queue, its own session). */
export type RosterCall = <N extends RosterOperation>(
  op: N,
  args: SessionOperations[N]['args'],
) => Promise<SessionOperations[N]['answer']>;

export function accountReaderOver(call: RosterCall): AccountReader {
  let table: Promise<readonly Bank[]> | null = null;
  return {
    banks() {
      table ??= call('bankTable', {}).then(
        (answer) => answer.banks,
        (error: unknown) => {
          table = null;
          throw error;
        },
      );
      return table;
    },
    forms: async (texts) => (await call('accountForms', { texts: [...texts] })).forms,
    editor: (stored, fields, numberLeft) => call('accountEditor', { stored, fields, numberLeft }),
  };
}

export const EMPTY_FIELDS: AccountFields = { bank: '', number: '', holder: '' };
