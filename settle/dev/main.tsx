// The settlement screen on its own page, for developing and testing it
// without the application shell: the page engine, the browser bridge, the
// workspace state kept in this window.

import { render } from 'preact';
import { getBridge } from '../../desktop/bridge/bridge';
import { engineClient } from '../../session/web/client';
import { createSettlementController } from '../index';
import { AreaMount, memoryWorkspaces } from './AreaMounts';
import '../../workspace/ui/theme.css';

let saved: unknown = {};
const client = engineClient();
const controller = createSettlementController({
  engine: client,
  workspaceId: 'main',
  loadState: () => saved,
  saveState: (next) => {
    saved = next;
  },
  bridge: getBridge(),
});

declare global {
  interface Window {
    settleController?: typeof controller;
    settleEngineClient?: typeof client;
    settleWorkspaces?: typeof workspaces;
  }
}
// For measuring from the browser tests and benchmarks.
window.settleController = controller;
window.settleEngineClient = client;

const workspaces = memoryWorkspaces(client);
window.settleWorkspaces = workspaces;
const view = new URLSearchParams(location.search).get('view');

render(<AreaMount view={view} controller={controller} workspaces={workspaces} />, document.getElementById('app')!);
