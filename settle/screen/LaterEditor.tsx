// The editors of the questions after `platform` and `file`, in their own
// piece of code (QuestionEditor fetches it after the first paint).

import { AgencyEditor } from '../editors/AgencyEditor';
import { CompanyEditor } from '../editors/CompanyEditor';
import type { EditorProps } from '../editors/editor_props';
import { ExtrasEditor } from '../editors/ExtrasEditor';
import { FeesEditor } from '../editors/FeesEditor';
import { McEditor } from '../editors/McEditor';
import { P2pEditor } from '../editors/P2pEditor';
import { PaydayEditor } from '../editors/PaydayEditor';
import { RanksEditor } from '../editors/RanksEditor';
import { AgencyFeeEditor, RateEditor, RatesEditor } from '../editors/RateEditors';
import { SeasonEditor } from '../editors/SeasonEditor';
import { TaxEditor } from '../editors/TaxEditor';
import { UnassignedEditor } from '../editors/UnassignedEditor';
import type { QuestionId } from '../flow/questions';

export function LaterEditor({ id, ...props }: EditorProps & { id: QuestionId }) {
  switch (id) {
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
    default:
      return null;
  }
}
