// The two frames: the site header and footer around the landing, site, tool
// and account pages; the app top bar with its tabs around the settlement app.

import { AccountEntry } from '../../account/screens/AccountEntry';
import '../../account/screens/account.css';
import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';
import { Layers } from '../ui';
import { Link } from './navigation';
import { PUBLIC_PAGES } from '../../site/pages';
import { operatorRows } from '../../site/settings';

export function SkipLink() {
  return (
    <a
      class="skip-link"
      href="#main"
      onClick={(event) => {
        event.preventDefault();
        document.getElementById('main')?.focus();
      }}
    >
      본문으로 건너뛰기
    </a>
  );
}

function Brand() {
  return (
    <span class="brand-mark">
      <span class="brand-dot" aria-hidden="true" />
      모아셈
    </span>
  );
}

/** The operator record (a build setting), each row only when it has a value. */
function OperatorLine() {
  const rows = operatorRows(import.meta.env as Record<string, string | undefined>);
  if (rows.length === 0) return null;
  return <p class="secondary-text">{rows.map((row) => `${row.label} ${row.value}`).join(' · ')}</p>;
}

export function SiteFrame({ children }: { children: ComponentChildren }) {
  return (
    <>
      <header class="site-header">
        <Link href="/" class="brand" aria-label="모아셈 처음 화면">
          <Brand />
        </Link>
        <nav aria-label="사이트" class="site-nav">
          <Link href="/tools">무료 도구</Link>
          <Link href="/faq">자주 묻는 질문</Link>
          <AccountEntry />
          <Link href="/app" class="btn btn-secondary btn-small">
            정산하러 가기
          </Link>
        </nav>
      </header>
      <main id="main" tabIndex={-1} class="site-main">
        {children}
      </main>
      <footer class="site-footer">
        <nav aria-label="안내">
          {PUBLIC_PAGES.map((page) => (
            <Link key={page.id} href={`/${page.id}`} title={page.hint}>
              {page.short}
            </Link>
          ))}
          <a href="/privacy.html">개인정보 처리방침</a>
        </nav>
        <p class="secondary-text">© 모아셈 · 후원 파일은 이 기기 안에서만 계산해요</p>
        <OperatorLine />
      </footer>
    </>
  );
}

export type AppTab = 'settle' | 'advanced' | 'ai';

export const APP_TABS: readonly { id: AppTab; label: string; beta?: boolean }[] = [
  { id: 'settle', label: '정산' },
  { id: 'advanced', label: '고급 분석' },
  { id: 'ai', label: 'AI', beta: true },
];

export interface AppFrameProps {
  tab: AppTab;
  onTab: (tab: AppTab) => void;
  workspaceName: string;
  onWorkspace: () => void;
  fileLabel: string;
  children: ComponentChildren;
}

export function AppFrame({ tab, onTab, workspaceName, onWorkspace, fileLabel, children }: AppFrameProps) {
  const tabRefs = useRef<Record<string, HTMLButtonElement | null>>({});
  useEffect(() => {
    tabRefs.current[tab]?.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
  }, [tab]);
  function onTabKey(event: KeyboardEvent) {
    const index = APP_TABS.findIndex((item) => item.id === tab);
    const keys: Record<string, number> = {
      ArrowRight: index + 1,
      ArrowLeft: index - 1,
      Home: 0,
      End: APP_TABS.length - 1,
    };
    const next = keys[event.key];
    if (next === undefined) return;
    event.preventDefault();
    const target = APP_TABS[(next + APP_TABS.length) % APP_TABS.length]!;
    onTab(target.id);
    tabRefs.current[target.id]?.focus();
  }
  return (
    <>
      <header class="app-bar">
        <Link href="/" class="brand" aria-label="모아셈 처음 화면으로">
          <Brand />
        </Link>
        <div class="app-tabs" role="tablist" aria-label="정산 화면">
          {APP_TABS.map((item) => (
            <button
              key={item.id}
              ref={(element) => {
                tabRefs.current[item.id] = element;
              }}
              type="button"
              role="tab"
              id={`tab-${item.id}`}
              aria-selected={tab === item.id}
              aria-controls={tab === item.id ? `panel-${item.id}` : undefined}
              tabIndex={tab === item.id ? 0 : -1}
              class="app-tab"
              onClick={() => onTab(item.id)}
              onKeyDown={onTabKey}
            >
              {item.label}
              {item.beta && (
                <>
                  {' '}
                  <span class="beta">베타</span>
                </>
              )}
            </button>
          ))}
        </div>
        <div class="app-bar-end">
          {fileLabel && (
            <span class="file-label" title={fileLabel}>
              <span class="visually-hidden">지금 파일: </span>
              {fileLabel}
            </span>
          )}
          <button
            type="button"
            class="btn btn-outline btn-small workspace-button"
            aria-label={`작업공간: ${workspaceName}`}
            onClick={onWorkspace}
          >
            <Layers aria-hidden="true" />
            <span class="workspace-name">{workspaceName}</span>
          </button>
          <AccountEntry class="btn btn-ghost btn-small" />
        </div>
      </header>
      <main id="main" tabIndex={-1} class="app-main">
        <div role="tabpanel" id={`panel-${tab}`} aria-labelledby={`tab-${tab}`} class="app-panel">
          {children}
        </div>
      </main>
      <footer class="app-footer">
        <Link href="/">처음 화면으로</Link>
        <Link href="/tools">무료 도구</Link>
      </footer>
    </>
  );
}
