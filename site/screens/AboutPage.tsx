import { TOOLS } from '../../tools/registry';
import { Link } from '../../workspace/app/navigation';
import { Rows, Section, SitePageFrame } from './SitePageFrame';

const STEPS = ['후원 내역을 놓아요', '지급률과 세금을 정해요', '명세서가 나와요', '이체 파일을 받아요'];

export default function AboutPage() {
  return (
    <SitePageFrame id="about">
      <p class="site-buttons">
        <Link href="/app" class="btn btn-primary">
          정산 시작하기
        </Link>
        <Link href="/tools" class="btn btn-outline">
          무료 도구 보기
        </Link>
      </p>
      <Section title="누가 쓰나요">
        <Rows
          rows={[
            ['크루 대표 · 운영 담당', '시즌마다 BJ별 후원을 모아 지급액을 계산하고 이체하는 분'],
            ['회사(소속사)', '소속 BJ의 정산서를 받고 회사 몫을 확인하는 엔터'],
            ['BJ · 스트리머', '내 후원 실수령액과 3.3% 세금을 미리 계산해 보는 분'],
          ]}
        />
      </Section>
      <Section title="무엇을 만들어 주나요">
        <Rows
          rows={[
            ['BJ별 지급 명세서', '후원 · 수수료 · 지급률 · 세금 · 이체액을 BJ마다 한 장에'],
            ['대표 시즌 최종 집계', '회사 수입 · 지급 · 남는 돈을 시즌 하나로'],
            ['회사별 정산서', '소속사마다 소속 BJ와 회사 몫을 정리한 엑셀'],
            ['은행 대량이체 파일', '은행에 그대로 올리는 대량이체 엑셀과 이체 목록'],
            ['회차 장부', '회차별 후원과 지급을 한 장부에'],
            ['인쇄 · PDF', '명세서와 정산서를 A4로 인쇄하거나 PDF로 저장'],
          ]}
        />
        <p>
          팬더티비 · 유튜브 · SOOP(숲) · 치지직 규칙이 들어 있고, 열 이름만 맞추면 다른 후원 CSV도 정산할 수 있어요.
        </p>
      </Section>
      <Section title="정산 흐름">
        <ol class="site-steps">
          {STEPS.map((step) => (
            <li key={step}>{step}</li>
          ))}
        </ol>
      </Section>
      <Section title="팀 · 회사와 함께">
        <Rows
          rows={[
            [
              '팀으로 쓰기',
              '대표 · 관리자 · 실무자 권한으로 같은 정산을 함께 봐요. 실무자에게는 회사 수치가 보이지 않아요.',
            ],
            ['회사 확인 링크', '소속사는 계정 없이 잠긴 링크로 정산서를 열고 확인을 눌러요.'],
            ['계좌가 바뀌면', '지난 시즌과 달라진 계좌를 이체 전에 알려 줘요.'],
          ]}
        />
      </Section>
      <Section title="어디서나">
        <Rows
          rows={[
            ['웹', '브라우저에서 바로 열어요. 한 번 연 뒤에는 인터넷이 끊겨도 계산과 엑셀 만들기가 돼요.'],
            ['앱으로 설치', '브라우저 메뉴의 설치로 바탕화면 · 홈 화면에 두고 파일을 공유해 넣어요.'],
            ['PC 설치본', 'macOS용 설치본은 문의해 주세요.'],
          ]}
        />
        <p class="secondary-text">무료 도구 {TOOLS.length}개도 가입 없이 써요.</p>
      </Section>
    </SitePageFrame>
  );
}
