import { Link } from '../../workspace/app/navigation';
import { SitePageFrame } from './SitePageFrame';

const GROUPS: readonly { id: string; label: string; items: readonly [string, string][] }[] = [
  {
    id: 'files',
    label: '파일',
    items: [
      [
        '어떤 파일을 넣을 수 있나요?',
        '팬더티비 후원 내역 CSV, 위플랩 · 스트림 도네이트 엑셀, 머리글 줄이 있는 CSV · TXT · XLSX를 넣을 수 있어요.',
      ],
      ['같은 회차 파일을 두 번 넣으면요?', '같은 회차의 똑같은 줄은 한 번만 세요.'],
      ['파일이 서버로 가나요?', '아니요. 후원 파일은 이 기기 안에서만 읽고 계산해요.'],
    ],
  },
  {
    id: 'calc',
    label: '계산',
    items: [
      ['기여 점수도 지급에 들어가나요?', '아니요. 기여 점수는 보기만 하고 지급액 계산에는 넣지 않아요.'],
      ['지급률은 BJ마다 다르게 할 수 있나요?', '네. 시즌 기본 지급률과 BJ별 지급률을 따로 정할 수 있어요.'],
    ],
  },
  {
    id: 'tax',
    label: '세금',
    items: [
      ['3.3%는 어떻게 계산하나요?', '소득세 3%와 지방소득세(소득세의 10%)를 따로 계산하고, 각각 10원 아래는 버려요.'],
      ['부가세 10%도 되나요?', '네. BJ마다 3.3% 원천징수, 부가세 10%, 세금 없음 중에서 골라요.'],
    ],
  },
  {
    id: 'share',
    label: '회사 · 팀',
    items: [
      ['소속사도 계정이 있어야 하나요?', '아니요. 회사 확인 링크는 계정 없이 열려요.'],
      [
        '정산이 바뀌면 링크를 다시 보내야 하나요?',
        '「최신으로 바꾸기」를 누르면 같은 링크와 코드 그대로 새 내용이 보여요.',
      ],
      ['팀원은 어떻게 부르나요?', '메일 주소로 초대해요. 초대는 7일 동안 열려 있어요.'],
    ],
  },
  {
    id: 'account',
    label: '계정 · 요금',
    items: [
      ['비밀번호가 필요한가요?', '로그인에는 비밀번호가 없어요. 메일로 받은 코드나 카카오 · 구글로 로그인해요.'],
      ['보관함 비밀번호를 잊었어요.', '보관함을 만들 때 받은 복구 키로 새 비밀번호를 정할 수 있어요.'],
      ['요금이 있나요?', '정산과 무료 도구는 가입 없이 써요. 팀 도입은 문의해 주세요.'],
    ],
  },
];

export default function FaqPage() {
  return (
    <SitePageFrame id="faq" cta={false}>
      <nav class="site-toc" aria-label="질문 묶음">
        {GROUPS.map((group) => (
          <a
            key={group.id}
            href={`#faq-${group.id}`}
            onClick={(event) => {
              event.preventDefault();
              history.replaceState(history.state, '', `#faq-${group.id}`);
              document.getElementById(`faq-${group.id}`)?.scrollIntoView();
            }}
          >
            {group.label}
          </a>
        ))}
      </nav>
      {GROUPS.map((group) => (
        <section key={group.id} id={`faq-${group.id}`} class="site-section" aria-label={group.label}>
          <h2>{group.label}</h2>
          {group.items.map(([question, answer]) => (
            <details key={question} class="site-question">
              <summary>{question}</summary>
              <p>{answer}</p>
            </details>
          ))}
        </section>
      ))}
      <section class="site-cta" aria-label="문의">
        <p class="site-cta-line">찾는 답이 없나요?</p>
        <Link href="/contact" class="btn btn-primary">
          문의하기
        </Link>
      </section>
    </SitePageFrame>
  );
}
