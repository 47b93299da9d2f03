// The site, sign-in, my-page and tool routes. The tools and the account
// pages have their own screens; the others say plainly that they are coming.

import { AuthPage, MyPage } from '../../account/screens/AuthPage';
import { accountController } from '../../account/session/instance';
import type { Route } from './routes';
import { ComingSoon } from './ComingSoon';
import { ToolGroupPage, ToolPage, ToolsHub } from '../../tools/hub';
import { SitePage } from '../../site/screens/SitePage';

export function SiteScreen({ route }: { route: Exclude<Route, { kind: 'home' } | { kind: 'app' }> }) {
  switch (route.kind) {
    case 'page':
      return <SitePage id={route.id} />;
    case 'auth':
      return <AuthPage account={accountController()} mode={route.mode} />;
    case 'my':
      return <MyPage account={accountController()} />;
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
