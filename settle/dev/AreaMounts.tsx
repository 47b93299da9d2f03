// Dev-page mounts of the screen's areas that have no place in the screen
// yet: `?view=analysis` shows the 고급 분석 tab over a workspace list kept in
// memory, `?view=accounts` adds a button that opens the bulk account sheet.

import { signal } from '@preact/signals';
import { useState } from 'preact/hooks';
import { getBridge } from '../../desktop/bridge/bridge';
import type { EngineClient } from '../../session/web/client';
import type { CompanyRecord } from '../../session/web/session_types';
import { BulkAccountsSheet } from '../accounts/BulkAccountsSheet';
import { AnalysisTab } from '../analysis/AnalysisTab';
import type { AnalysisWorkspaces } from '../analysis/analysis_controller';
import type { SettlementController } from '../controller/controller';
import { SettleScreen } from '../index';
import { Button } from '../ui/kit';

/** A workspace list in memory: its text, changed by the engine's own operation. */
export function memoryWorkspaces(client: EngineClient): AnalysisWorkspaces & { metaText: { value: string } } {
  const metaText = signal('');
  return {
    metaText,
    async setCompany(company: CompanyRecord | null) {
      const answer = await client.call('setCompanyRecord', { meta: metaText.peek(), open: '', company });
      metaText.value = answer.meta;
    },
  };
}

export function AreaMount({
  view,
  controller,
  workspaces,
}: {
  view: string | null;
  controller: SettlementController;
  workspaces: AnalysisWorkspaces;
}) {
  const [bulkOpen, setBulkOpen] = useState(false);
  if (view === 'analysis') return <AnalysisTab controller={controller} workspaces={workspaces} />;
  return (
    <>
      {view === 'accounts' && (
        <div class="dev-area-bar">
          <Button variant="outline" onClick={() => setBulkOpen(true)}>
            계좌 한 번에 넣기
          </Button>
          <BulkAccountsSheet controller={controller} open={bulkOpen} onClose={() => setBulkOpen(false)} />
        </div>
      )}
      <SettleScreen controller={controller} overview={{ bridge: getBridge() }} />
    </>
  );
}
