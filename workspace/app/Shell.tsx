// The single page that hosts everything: reads the address, frames the
// screens, receives files from outside, and recovers from rendering failures.

import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { accountController } from '../../account/session/instance';
import { ShareStrip } from '../../desktop/bridge/ShareStrip';
import type { DonationFile } from '../../desktop/bridge/platform';
import { SettleScreen } from '../../settle';
import { AnalysisTab } from '../../settle/analysis/AnalysisTab';
import { StatusLine } from '../ui';
import type { AppState } from './appState';
import { ComingSoon } from './ComingSoon';
import { ConnectionBars } from './ConnectionBars';
import { CrashBoundary } from './CrashBoundary';
import { CrashProbe } from './crashProbe';
import { fileLabel } from './fileLabel';
import { AppFrame, SiteFrame, SkipLink, type AppTab } from './Frames';
import { listenOpenQueue, refuseStrayDrops } from './incoming';
import { focusViewHeading, navigate, usePlace } from './navigation';
import { ReplaceFilesDialog } from './ReplaceFilesDialog';
import { isAppRoute, parseRoute, routeTitle } from './routes';
import { toolName } from './toolIds';
import { giveFiles, loadedFileOf } from './settleSeam';
import { lazyScreen } from '../ui/lazyScreen';

// Fetched when first shown: /app paints with the settlement screen's code only.
export const Landing = lazyScreen(() => import('./Landing').then((m) => m.Landing));
export const SiteScreen = lazyScreen(() => import('./SiteScreens').then((m) => m.SiteScreen));
const WorkspaceSheet = lazyScreen(() => import('../sheet/WorkspaceSheet').then((m) => m.WorkspaceSheet));

export interface ShellProps {
  state: AppState;
  place: string;
  /** Browser only: the connection and version bars. */
  showBars: boolean;
  /** Files waiting from the share sheet at start. */
  initialIncoming?: Promise<DonationFile[]>;
}

function AppContent({ state, tab }: { state: AppState; tab: AppTab }) {
  const controller = state.controller.value;
  const workspaces = useMemo(
    () => ({ metaText: state.store.metaText, setCompany: state.store.setCompany }),
    [state.store],
  );
  if (tab === 'advanced') return <AnalysisTab controller={controller} workspaces={workspaces} />;
  if (tab === 'ai') {
    return (
      <ComingSoon title="AI 정산 비서" back={false}>
        정산 비서는 준비 중이에요. 곧 말로 정산을 바꾸고 물어볼 수 있어요.
      </ComingSoon>
    );
  }
  return (
    <SettleScreen
      key={state.store.generation.value.count}
      controller={controller}
      overview={{
        deviceWord: state.bridge.kind === 'desktop' ? '이 PC' : '이 브라우저',
        account: {
          signedIn: state.accounts.accountId() !== null,
          vaultReady: accountController().phase.value.kind === 'ready',
        },
        bridge: state.bridge,
      }}
    />
  );
}

export function Shell({ state, place, showBars, initialIncoming }: ShellProps) {
  const where = usePlace();
  const route = useMemo(() => parseRoute(where.pathname, where.search), [where.pathname, where.search]);
  const [tab, setTab] = useState<AppTab>('settle');
  const [sheetOpen, setSheetOpen] = useState(false);
  const [incoming, setIncoming] = useState<DonationFile[] | null>(null);

  // Received files: straight in when nothing is loaded, else ask first.
  const receive = (files: DonationFile[]) => {
    if (files.length === 0) return;
    if (loadedFileOf(state.controller.peek()) === null) {
      setTab('settle');
      navigate('/app');
      giveFiles(state.controller.peek(), files);
    } else {
      setIncoming(files);
    }
  };

  useEffect(() => {
    const stopDrops = refuseStrayDrops();
    const stopQueue = listenOpenQueue(receive);
    void initialIncoming?.then(receive).catch(() => {});
    return () => {
      stopDrops();
      stopQueue();
    };
  }, []);

  // After back/forward the new view's heading takes the focus; after a link
  // whose own view went away, too, so the keyboard never starts over from the top.
  useEffect(() => {
    document.title = routeTitle(route, toolName);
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

  // A file loaded while on "/" moves the address to "/app".
  const loaded = state.loadedName.value;
  useEffect(() => {
    if (loaded !== null && route.kind === 'home') navigate('/app');
  }, [loaded]);

  const content = route.kind === 'home' ? <Landing /> : route.kind === 'app' ? null : <SiteScreen route={route} />;

  return (
    <>
      <SkipLink />
      {showBars && <ConnectionBars />}
      {isAppRoute(route) ? (
        <AppFrame
          tab={tab}
          onTab={setTab}
          workspaceName={state.store.openName.value}
          onWorkspace={() => setSheetOpen(true)}
          fileLabel={fileLabel(loadedFileOf(state.controller.value))}
        >
          {state.store.saveError.value && (
            <StatusLine tone="bad" class="app-save-error">
              {state.store.saveError.value}
            </StatusLine>
          )}
          <CrashBoundary place={place}>
            <CrashProbe />
            <AppContent state={state} tab={tab} />
          </CrashBoundary>
        </AppFrame>
      ) : (
        <SiteFrame>
          <CrashBoundary place={place}>
            <CrashProbe />
            {content}
          </CrashBoundary>
        </SiteFrame>
      )}
      {sheetOpen && (
        <WorkspaceSheet
          store={state.store}
          engine={state.engine}
          bridge={state.bridge}
          onClose={() => setSheetOpen(false)}
        />
      )}
      {incoming && (
        <ReplaceFilesDialog
          current={state.loadedName.value ?? ''}
          incoming={incoming}
          onReplace={() => {
            const files = incoming;
            setIncoming(null);
            setTab('settle');
            navigate('/app');
            giveFiles(state.controller.peek(), files);
          }}
          onCancel={() => setIncoming(null)}
        />
      )}
      <ShareStrip />
    </>
  );
}
