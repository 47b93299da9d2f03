// The editor of each question, the same in the flow and in the side list.

import type { SettlementController } from '../controller/controller';
import { PlatformEditor } from '../editors/PlatformEditor';
import type { Move, QuestionId } from '../flow/questions';
import { lazyScreen } from '../../workspace/ui/lazyScreen';
import { FilePanel } from './FilePanel';

// The first two questions' editors come with the screen; the others are
// fetched once the screen has painted (SettleScreen preloads them).
export const LaterEditor = lazyScreen(() => import('./LaterEditor').then((m) => m.LaterEditor));

export interface QuestionEditorProps {
  id: QuestionId;
  controller: SettlementController;
  onMove: (move: Move) => void;
  inFlow: boolean;
}

export function QuestionEditor({ id, controller, onMove, inFlow }: QuestionEditorProps) {
  if (!controller.state.payoutState.value) return null;
  const props = { controller, onMove, inFlow };
  switch (id) {
    case 'platform':
      return <PlatformEditor {...props} />;
    case 'file':
      return <FilePanel controller={controller} />;
    default:
      return <LaterEditor id={id} {...props} />;
  }
}
