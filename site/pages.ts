// The public pages: route, title, heading and description (the description
// is also the lede under the heading), and their short names in the site
// navigation. The screens, the pre-rendered documents and the sitemap read it.

export interface PublicPage {
  id: 'about' | 'security' | 'faq' | 'contact' | 'terms';
  title: string;
  heading: string;
  description: string;
  short: string;
  hint: string;
}

export const PUBLIC_PAGES: readonly PublicPage[] = [
  {
    id: 'about',
    title: '서비스 소개',
    heading: '방송 후원 정산을 파일 하나로',
    description:
      '방송 후원 파일 하나로 BJ별 지급 명세서 · 회사 정산서 · 은행 대량이체 파일까지 만드는 정산 서비스, 모아셈를 소개해요.',
    short: '소개',
    hint: '누가 쓰고 무엇을 만들어 주는지',
  },
  {
    id: 'security',
    title: '보안 · 데이터',
    heading: '후원 파일은 이 기기 밖으로 나가지 않아요',
    description:
      '후원 파일은 이 기기 안에서만 계산하고, 계정 보관함은 기기에서 잠근 암호문만 서버에 둬요. 모아셈가 데이터를 다루는 방식.',
    short: '보안',
    hint: '후원 파일과 설정을 어떻게 지키는지',
  },
  {
    id: 'faq',
    title: '자주 묻는 질문',
    heading: '자주 묻는 질문',
    description: '지원하는 파일, 지급 계산, 3.3% 세금, 회사 확인 링크, 로그인과 계정 삭제까지 모아셈에 자주 묻는 질문.',
    short: '자주 묻는 질문',
    hint: '파일 · 계산 · 세금 · 계정 · 요금',
  },
  {
    id: 'contact',
    title: '문의 · 도입 상담',
    heading: '문의 · 도입 상담',
    description: '모아셈 사용 문의, 오류 신고, 여러 크루 · 팀 도입 상담은 메일로 받아요.',
    short: '문의하기',
    hint: '메일로 묻기 · 팀 도입 상담',
  },
  {
    id: 'terms',
    title: '이용약관',
    heading: '이용약관',
    description: '모아셈 이용약관. 서비스가 하는 일, 계산 결과의 확인 책임, 계정과 이용 제한.',
    short: '이용약관',
    hint: '서비스를 쓸 때 지킬 것',
  },
];

export const pageById = (id: string) => PUBLIC_PAGES.find((page) => page.id === id);

export const pageTitle = (page: PublicPage) => `${page.title} · 모아셈`;
