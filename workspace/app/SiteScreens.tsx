// The site, sign-in, my-page and tool routes. The tools have their own
// screens; the others say plainly that they are coming.

import type { Route } from './routes';
import { ComingSoon } from './ComingSoon';
import { ToolGroupPage, ToolPage, ToolsHub } from '../../tools/hub';

const PAGE_TITLES = {
  about: '모아셈 소개',
  security: '보안',
  faq: '자주 묻는 질문',
  contact: '문의하기',
  terms: '이용약관',
} as const;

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
      return <ToolGroupPage id={route.id} />;
    case 'tool':
      return <ToolPage id={route.id} />;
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
