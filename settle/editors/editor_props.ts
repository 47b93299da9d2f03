import type { SettlementController } from '../controller/controller';
import type { Move } from '../flow/questions';

export interface EditorProps {
  controller: SettlementController;
  /** The flow's navigation; does nothing in the side list. */
  onMove: (move: Move) => void;
  inFlow: boolean;
}
