// The editor of each question, the same in the flow and in the side list.

import type { SettlementController } from '../controller/controller';
import { AgencyEditor } from '../editors/AgencyEditor';
import { CompanyEditor } from '../editors/CompanyEditor';
import { ExtrasEditor } from '../editors/ExtrasEditor';
import { FeesEditor } from '../editors/FeesEditor';
import { McEditor } from '../editors/McEditor';
import { P2pEditor } from '../editors/P2pEditor';
import { PaydayEditor } from '../editors/PaydayEditor';
import { PlatformEditor } from '../editors/PlatformEditor';
import { RanksEditor } from '../editors/RanksEditor';
import { AgencyFeeEditor, RateEditor, RatesEditor } from '../editors/RateEditors';
import { SeasonEditor } from '../editors/SeasonEditor';
import { TaxEditor } from '../editors/TaxEditor';
import { UnassignedEditor } from '../editors/UnassignedEditor';
import type { Move, QuestionId } from '../flow/questions';
import { FilePanel } from './FilePanel';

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
    case 'season':
      return <SeasonEditor {...props} />;
    case 'fees':
      return <FeesEditor {...props} />;
    case 'company':
      return <CompanyEditor {...props} />;
    case 'rate':
      return <RateEditor {...props} />;
    case 'agencyFee':
      return <AgencyFeeEditor {...props} />;
    case 'rates':
      return <RatesEditor {...props} />;
    case 'agency':
      return <AgencyEditor {...props} />;
    case 'p2p':
      return <P2pEditor {...props} />;
    case 'mc':
      return <McEditor {...props} />;
    case 'tax':
      return <TaxEditor {...props} />;
    case 'ranks':
      return <RanksEditor {...props} />;
    case 'unassigned':
      return <UnassignedEditor {...props} />;
    case 'extras':
      return <ExtrasEditor {...props} />;
    case 'payday':
      return <PaydayEditor {...props} />;
  }
}
