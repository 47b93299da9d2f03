// The lighter start of the pre-rendered public and tool pages: the site frame
// and the page, without the settlement app and the workspace store. A route
// that needs the whole application (the landing page, the app, sign-in, the
// account page) reloads its address, and the server hands out the full start
// page for it.

import { render } from 'preact';
import { useEffect, useMemo, useRef } from 'preact/hooks';
import { accountController } from '../account/session/instance';
import { bridgeKind, deviceWord } from '../desktop/bridge/detect';
import { provideToolServices } from '../tools/toolServices';
import { lazyBridge } from '../workspace/app/lazyBridge';
import { accountLayerForPage } from '../workspace/store/accountLayer';
import { createAccountStorage, pageLocalStorage } from '../workspace/store/accountStorage';
import '../workspace/ui/theme.css';
import '../workspace/app/shell.css';
import { ConnectionBars } from '../workspace/app/ConnectionBars';
import { CrashBoundary } from '../workspace/app/CrashBoundary';
import { SiteFrame, SkipLink } from '../workspace/app/Frames';
import { focusViewHeading, usePlace } from '../workspace/app/navigation';
import { parseRoute, routeTitle, type Route } from '../workspace/app/routes';
import { SiteScreen } from '../workspace/app/SiteScreens';
import { toolName } from '../workspace/app/toolIds';
import { registerOfflineWorkerWhenIdle } from './offline/registerWorker';
import { dropPrerenderedHead } from './prerenderedHead';

type SiteRoute = Exclude<Route, { kind: 'home' } | { kind: 'app' }>;

const needsFullApp = (route: Route): boolean =>
  route.kind === 'home' || route.kind === 'app' || route.kind === 'auth' || route.kind === 'my';

function SiteShell({ place, showBars }: { place: string; showBars: boolean }) {
  const where = usePlace();
  const route = useMemo(() => parseRoute(where.pathname, where.search), [where.pathname, where.search]);
  const full = needsFullApp(route);
  useEffect(() => {
    if (full) location.reload();
    else document.title = routeTitle(route, toolName);
  }, [route]);
  const firstPlace = useRef(true);
  useEffect(() => {
    if (firstPlace.current) {
      firstPlace.current = false;
      return;
    }
    const lost = document.activeElement === null || document.activeElement === document.body;
    if (where.popped || lost) focusViewHeading();
  }, [where]);
  if (full) return null;
  return (
    <>
      <SkipLink />
      {showBars && <ConnectionBars />}
      <SiteFrame>
        <CrashBoundary place={place}>
          <SiteScreen route={route as SiteRoute} />
        </CrashBoundary>
      </SiteFrame>
    </>
  );
}

dropPrerenderedHead();
const kind = bridgeKind();
// The tools keep what they remember (the issuer, the season plan) for the signed-in member, as in the full app.
const layer = accountLayerForPage(accountController());
const accounts = createAccountStorage(pageLocalStorage(), layer.initialAccountId());
layer.onAccountChange((id) => accounts.switchAccount(id));
layer.onDeviceCleared?.((id) => accounts.wipe(id));
provideToolServices({ accounts, bridge: lazyBridge() });
render(<SiteShell place={deviceWord(kind)} showBars={kind === 'browser'} />, document.getElementById('app')!);
if (kind === 'browser') registerOfflineWorkerWhenIdle();
