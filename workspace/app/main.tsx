// The page's start: choose the bridge, read the start markers, create the
// window's state holders once, and show the shell.

import { effect } from '@preact/signals';
import { render } from 'preact';
import { engineClient } from '../../session/web/client';
import { bridgeKind, deviceWord } from '../../desktop/bridge/detect';
import { accountController } from '../../account/session/instance';
import { signOutOnLogoutMarker } from '../../account/session/logoutMarker';
import { attachVault } from '../../account/vault/instance';
import { accountLayerForPage } from '../store/accountLayer';
import '../ui/theme.css';
import './shell.css';
import { createAppState } from './appState';
import { takeSharedFiles } from './incoming';
import { lazyBridge } from './lazyBridge';
import { readStartMarkers, takeInvitation } from './markers';
import { hasWorkInProgress } from './settleSeam';
import { isAppRoute, parseRoute } from './routes';
import { Landing, Shell, SiteScreen } from './Shell';
import { provideToolServices } from '../../tools/toolServices';
import { registerOfflineWorkerWhenIdle } from '../../site/offline/registerWorker';
import { dropPrerenderedHead } from '../../site/prerenderedHead';

dropPrerenderedHead();
const root = document.getElementById('app')!;
const url = new URL(location.href);
const markers = readStartMarkers(url);

if (markers.shareLink) {
  void import('./SiteScreens').then(({ ShareViewerNotice }) => render(<ShareViewerNotice />, root));
} else {
  // The engine loads and compiles in its worker while this page draws.
  engineClient().start();
  // The code of the screen the address names is fetched beside this one.
  const route = parseRoute(location.pathname, location.search);
  if (route.kind === 'home') void Landing.preload();
  else if (!isAppRoute(route)) void SiteScreen.preload();
  takeInvitation(
    url,
    (() => {
      try {
        return sessionStorage;
      } catch {
        return null;
      }
    })(),
  );
  if (markers.cleanAddress) history.replaceState(null, '', markers.cleanAddress);
  const kind = bridgeKind();
  const place = deviceWord(kind);
  const state = createAppState({ bridge: lazyBridge(), accounts: accountLayerForPage(accountController()), place });
  provideToolServices({ accounts: state.accounts, bridge: state.bridge });
  const vault = attachVault(accountController(), {
    buildBundle: () => state.store.buildBundle(),
    applyBundle: (text) => state.store.applyBundle(text),
    splitTeam: async (text) => {
      const parts = await engineClient().call('splitTeamBundle', { text });
      return { team: parts.team, owner: parts.owner ?? '' };
    },
    mergeTeam: async (team, owner) => (await engineClient().call('mergeTeamBundle', { team, owner })).text,
    changes: () => [state.store.list.value, state.store.openState.value],
  });
  // Back online: a failed load is repeated, a failed save retried at once.
  addEventListener('online', () => {
    if (accountController().phase.peek().kind === 'load-failed') void accountController().retryLoad();
    else vault.retry();
  });
  effect(() => {
    accountController().workInProgress.value = hasWorkInProgress(state.controller.value);
  });
  if (markers.logout) signOutOnLogoutMarker(accountController());
  const initialIncoming = markers.sharedFiles ? takeSharedFiles() : undefined;
  render(<Shell state={state} place={place} showBars={kind === 'browser'} initialIncoming={initialIncoming} />, root);
  // Offline support and the share target belong to the website only, never to the desktop host.
  if (kind === 'browser') registerOfflineWorkerWhenIdle();
}
