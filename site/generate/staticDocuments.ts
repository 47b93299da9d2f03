// The site's fixed documents: the manifest, robots.txt, the sitemap, the
// privacy page and the not-found page.

import { TOOL_GROUPS, TOOLS } from '../../tools/registry';
import { PUBLIC_PAGES } from '../pages';
import { contactAddress, operatorName, operatorRows } from '../settings';

type Env = Record<string, string | undefined>;

export const THEME_COLOUR = '#1b64da';

export function manifest(): string {
  const icon = (src: string, size: number, purpose: string) => ({
    src,
    sizes: `${size}x${size}`,
    type: 'image/png',
    purpose,
  });
  return JSON.stringify(
    {
      id: '/',
      name: '모아셈',
      short_name: '모아셈',
      description: '후원 내역으로 BJ별 정산표 · 이체 파일까지',
      lang: 'ko',
      dir: 'ltr',
      start_url: '/?source=pwa',
      scope: '/',
      display: 'standalone',
      background_color: '#f2f4f6',
      theme_color: THEME_COLOUR,
      categories: ['finance', 'business', 'productivity'],
      icons: [
        icon('/icon-192.png', 192, 'any'),
        icon('/icon-512.png', 512, 'any'),
        icon('/icon-maskable-192.png', 192, 'maskable'),
        icon('/icon-maskable-512.png', 512, 'maskable'),
      ],
      screenshots: [
        {
          src: '/screenshot-wide.png',
          sizes: '1280x800',
          type: 'image/png',
          form_factor: 'wide',
          label: '후원 파일을 넣으면 BJ별 정산표와 이체 파일까지',
        },
        {
          src: '/screenshot-narrow.png',
          sizes: '780x1688',
          type: 'image/png',
          form_factor: 'narrow',
          label: '휴대폰에서도 정산을 확인해요',
        },
      ],
      shortcuts: [
        { name: '스트리머 계산기', short_name: '계산기', url: '/tools/bj' },
        { name: '문서 · 파일 도구', short_name: '파일 도구', url: '/tools/files' },
        { name: '사무 계산', short_name: '사무 계산', url: '/tools/office' },
      ],
      file_handlers: [
        {
          action: '/',
          accept: {
            'text/csv': ['.csv'],
            'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet': ['.xlsx'],
          },
        },
      ],
      launch_handler: { client_mode: 'focus-existing' },
      share_target: {
        action: '/share-target',
        method: 'POST',
        enctype: 'multipart/form-data',
        params: {
          title: 'title',
          text: 'text',
          files: [
            {
              name: 'files',
              accept: [
                'text/csv',
                '.csv',
                'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
                '.xlsx',
              ],
            },
          ],
        },
      },
    },
    null,
    2,
  );
}

export function robots(site: string): string {
  return `User-agent: *\nAllow: /\nDisallow: /api/\n\nSitemap: ${site}/sitemap.xml\n`;
}

export function sitemapPaths(): string[] {
  return [
    '/',
    ...PUBLIC_PAGES.map((page) => `/${page.id}`),
    '/tools',
    ...TOOL_GROUPS.map((group) => `/tools/${group.id}`),
    ...TOOLS.map((tool) => `/tools/${tool.id}`),
    '/privacy.html',
  ];
}

export function sitemap(site: string, lastModified: string): string {
  const urls = sitemapPaths()
    .map((path) => `  <url><loc>${site}${path}</loc><lastmod>${lastModified}</lastmod></url>`)
    .join('\n');
  return `<?xml version="1.0" encoding="UTF-8"?>\n<urlset xmlns="http://www.sitemaps.org/schemas/sitemap/0.9">\n${urls}\n</urlset>\n`;
}

export const escapeHtml = (text: string) =>
  text.replace(/&/gu, '&amp;').replace(/</gu, '&lt;').replace(/>/gu, '&gt;').replace(/"/gu, '&quot;');

const PLAIN_STYLE =
  'body{font-family:Pretendard,"Noto Sans KR","Apple SD Gothic Neo","Malgun Gothic",sans-serif;background:#f2f4f6;color:#191f28;margin:0;line-height:1.6}' +
  'main{max-width:760px;margin:0 auto;padding:48px 24px;background:#fff;min-height:100vh}h1{font-size:28px}h2{font-size:19px;margin-top:32px}' +
  'a{color:#1b64da}a:focus-visible{outline:3px solid #1b64da;outline-offset:2px}';

function plainDocument(title: string, body: string, extraHead = ''): string {
  return `<!doctype html>
<html lang="ko">
  <head>
    <meta charset="UTF-8" />
    <meta name="viewport" content="width=device-width, initial-scale=1" />
    <title>${escapeHtml(title)}</title>
    <meta name="theme-color" content="${THEME_COLOUR}" />
    <link rel="icon" href="/icon-192.png" />
    ${extraHead}
    <style>${PLAIN_STYLE}</style>
  </head>
  <body>
    <main>
${body}
    </main>
  </body>
</html>
`;
}

export function privacyPage(env: Env, effective: string): string {
  const contact = contactAddress(env);
  const operator = operatorRows(env)
    .map((row) => `<li>${escapeHtml(row.label)}: ${escapeHtml(row.value)}</li>`)
    .join('');
  return plainDocument(
    '개인정보 처리방침 · 모아셈',
    `      <h1>개인정보 처리방침</h1>
      <p>시행일 ${effective} · 최근 개정일 ${effective}</p>
      <h2>1. 받는 정보</h2>
      <p>로그인할 때 메일 주소를 받아요. 카카오로 로그인하면 카카오가 주는 회원 번호와 메일 주소, 구글로 로그인하면 구글 계정의 메일 주소와 이름만 받아요. 비밀번호는 받지 않아요(메일로 받은 확인 코드로 로그인해요).</p>
      <h2>2. 쓰는 곳</h2>
      <p>받은 정보는 로그인, 계정 보관함 동기화, 팀 초대와 알림에만 써요. 광고에 쓰거나 남에게 팔지 않아요.</p>
      <h2>3. 설정 보관 방식</h2>
      <p>후원 파일은 서버에 올리지 않고 이 기기 안에서만 계산해요. 작업공간 설정은 기기에서 AES-GCM(PBKDF2-SHA256 600,000회로 만든 키)으로 잠근 뒤 암호문만 서버에 둬요. 운영 경비와 확정한 결과를 담은 부분은 대표만 가진 키로 따로 잠가요.</p>
      <h2>4. 보관 장소와 기간</h2>
      <p>암호문과 계정 정보는 계정을 지울 때까지 보관해요. 팀 초대는 7일이 지나면 쓸 수 없어요. 계정을 지우면 계정과 함께 암호문도 모두 지워요.</p>
      <h2>5. 구글 사용자 데이터</h2>
      <p>구글 로그인으로 받은 메일 주소와 이름은 로그인과 계정 표시에만 쓰고, 다른 구글 데이터에는 접근하지 않아요.</p>
      <h2>6. AI 도우미(베타)</h2>
      <p>AI 도우미를 쓸 때만 정산 요약을 이름 대신 B1, A1 같은 부호로 바꿔 AI 서비스에 보내요. 보낸 내용은 답을 만드는 데만 써요.</p>
      <h2>7. 이용자의 권리</h2>
      <p>언제든 마이페이지에서 계정과 보관함을 지울 수 있어요. 지운 정보는 되살릴 수 없어요.</p>
      <h2>8. 운영자 · 문의</h2>
      ${operator ? `<ul>${operator}</ul>` : ''}
      <p>${escapeHtml(operatorName(env))} · 문의: <a href="mailto:${escapeHtml(contact)}">${escapeHtml(contact)}</a></p>
      <p><a href="/app">모아셈로 돌아가기</a></p>`,
  );
}

export function notFoundPage(): string {
  return plainDocument(
    '페이지를 찾지 못했어요 · 모아셈',
    `      <h1>페이지를 찾지 못했어요</h1>
      <p>주소가 바뀌었거나 없는 페이지예요.</p>
      <ul>
        <li><a href="/">첫 화면으로</a></li>
        <li><a href="/app">정산 시작하기</a></li>
        <li><a href="/tools">무료 도구</a></li>
        <li><a href="/faq">자주 묻는 질문</a></li>
      </ul>`,
    '<meta name="robots" content="noindex" />',
  );
}
