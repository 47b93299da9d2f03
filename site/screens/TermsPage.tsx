import { TOOLS } from '../../tools/registry';
import { contactAddress, operatorName } from '../settings';
import { Section, SitePageFrame } from './SitePageFrame';

export default function TermsPage() {
  const env = import.meta.env as Record<string, string | undefined>;
  const operator = operatorName(env);
  const contact = contactAddress(env);
  return (
    <SitePageFrame id="terms" cta={false}>
      <p class="secondary-text">시행일 {env.VITE_TERMS_EFFECTIVE || '2026-12-01'}</p>
      <Section title="1. 목적">
        <p>이 약관은 {operator}가 제공하는 모아셈을 쓰는 조건과 절차를 정해요.</p>
      </Section>
      <Section title="2. 서비스가 하는 일">
        <p>
          후원 파일로 BJ별 지급액과 회사 정산을 계산하고 명세서 · 정산서 · 이체 파일을 만들어요. 무료 도구{' '}
          {TOOLS.length}개를 가입 없이 제공해요.
        </p>
      </Section>
      <Section title="3. 계정">
        <p>계정은 메일 주소로 만들고, 계정과 보관함 비밀번호는 이용자가 직접 지켜요.</p>
      </Section>
      <Section title="4. 계산 결과의 확인">
        <p>
          이체 전에 계산 결과를 이용자가 확인해요. 입력한 지급률 · 세금 설정이 틀려 생긴 차이는 이용자가 바로잡아요.
        </p>
      </Section>
      <Section title="5. 하지 말아야 할 것">
        <p>남의 계정 쓰기, 서비스를 방해하는 요청, 남의 개인정보를 허락 없이 넣는 일은 할 수 없어요.</p>
      </Section>
      <Section title="6. 서비스의 변경 · 중단">
        <p>기능을 바꾸거나 멈출 때는 미리 알려요. 이 기기에서 하는 계산은 연결이 끊겨도 계속 돼요.</p>
      </Section>
      <Section title="7. 책임">
        <p>고의나 중대한 과실이 없는 한, 이용자가 확인하지 않은 계산 결과로 생긴 손해는 책임지지 않아요.</p>
      </Section>
      <Section title="8. 개인정보">
        <p>
          개인정보는 <a href="/privacy.html">개인정보 처리방침</a>에 따라 다뤄요.
        </p>
      </Section>
      <Section title="9. 문의">
        <p>
          <a href={`mailto:${contact}`}>{contact}</a>
        </p>
      </Section>
    </SitePageFrame>
  );
}
