// The site, sign-in, my-page and tool routes: their own screens belong to
// later work, so each says plainly that it is coming.

import type { Route } from './routes';
import { ComingSoon } from './ComingSoon';
import { TOOL_GROUPS, TOOLS, toolName } from './toolIds';

const PAGE_TITLES = {
  about: '모아셈 소개',
  security: '보안',
  faq: '자주 묻는 질문',
  contact: '문의하기',
  terms: '이용약관',
} as const;

function ToolsHub({ q, missing }: { q: string; missing?: string }) {
  return (
    <section class="coming-soon" aria-labelledby="tools-heading">
      <div class="card coming-card">
        <span class="badge">준비 중</span>
        <h1 id="tools-heading" tabIndex={-1} data-view-heading>
          무료 도구
        </h1>
        <p class="coming-text">스트리머 방송 수익 계산부터 PDF · 엑셀 변환, 사무 계산까지 가입 없이 바로 써요.</p>
        {missing !== undefined && (
          <p class="notice-bad" role="status">
            찾는 도구가 없어요. 아래 목록에서 골라 주세요. <span class="secondary-text">(「{missing}」)</span>
          </p>
        )}
        {q && <p class="secondary-text">찾은 말: 「{q}」</p>}
        <p class="coming-text">도구는 준비 중이에요. 곧 아래 도구를 이 자리에서 쓸 수 있어요.</p>
        <div class="tool-groups">
          {TOOL_GROUPS.map((group) => (
            <div key={group.id}>
              <h2 class="tool-group-title">{group.label}</h2>
              <ul class="tool-list">
                {TOOLS.filter((tool) => toolGroup(tool.id) === group.id).map((tool) => (
                  <li key={tool.id}>{tool.name}</li>
                ))}
              </ul>
            </div>
          ))}
        </div>
      </div>
    </section>
  );
}

function toolGroup(id: string): string {
  if (id.startsWith('bj-') || id === 'tax-33') return 'bj';
  if (['pdf-merge', 'pdf-split', 'img-to-pdf', 'xlsx-csv', 'csv-fix', 'xlsx-merge', 'img-resize'].includes(id))
    return 'files';
  return 'office';
}

export function SiteScreen({ route }: { route: Exclude<Route, { kind: 'home' } | { kind: 'app' }> }) {
  switch (route.kind) {
    case 'page':
      return <ComingSoon title={PAGE_TITLES[route.id]}>이 안내 페이지는 준비 중이에요.</ComingSoon>;
    case 'auth':
      return (
        <ComingSoon title={route.mode === 'login' ? '로그인' : '회원가입'}>
          로그인은 준비 중이에요. 지금은 로그인 없이 이 기기 안에서 바로 정산해요. 창을 닫거나 새로 고치면 정산 화면이
          비워져요.
        </ComingSoon>
      );
    case 'my':
      return <ComingSoon title="마이페이지">마이페이지는 로그인과 함께 준비 중이에요.</ComingSoon>;
    case 'tools':
      return <ToolsHub q={route.q} missing={route.missing} />;
    case 'group':
    case 'tool':
      return (
        <ComingSoon title={toolName(route.id) ?? '무료 도구'}>
          이 도구는 준비 중이에요. 곧 가입 없이 무료로 쓸 수 있어요.
        </ComingSoon>
      );
  }
}

export function ShareViewerNotice() {
  return (
    <main id="main" tabIndex={-1} class="site-main">
      <ComingSoon title="공유받은 정산서" back={false}>
        정산서 링크 보기는 준비 중이에요. 링크를 보낸 곳에 파일로 받을 수 있는지 물어봐 주세요.
      </ComingSoon>
    </main>
  );
}
