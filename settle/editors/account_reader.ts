// The account editors' reading of account texts, asked of this workspace's
// engine session (in the queue with every other call of the screen).

import { accountReaderOver, type AccountReader, type RosterCall } from '../../workspace/roster/accountForms';
import type { SettlementController } from '../controller/controller';

const readers = new WeakMap<SettlementController, AccountReader>();

export function accountReaderOf(controller: SettlementController): AccountReader {
  let reader = readers.get(controller);
  if (!reader) {
    const call: RosterCall = (op, args) => controller.withSession((session) => session.call(op, args));
    reader = accountReaderOver(call);
    readers.set(controller, reader);
  }
  return reader;
}
