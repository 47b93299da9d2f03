import { Link } from '../../workspace/app/navigation';
import { contactAddress, operatorRows } from '../settings';
import { Rows, Section, SitePageFrame } from './SitePageFrame';

export default function ContactPage() {
  const env = import.meta.env as Record<string, string | undefined>;
  const contact = contactAddress(env);
  const operator = operatorRows(env);
  const mail = `mailto:${contact}?subject=${encodeURIComponent('[모아셈] 문의')}`;
  return (
    <SitePageFrame id="contact" cta={false}>
      <Section title="메일로 물어보세요">
        <p>
          <a href={`mailto:${contact}`}>{contact}</a>
        </p>
        <Rows
          rows={[
            [
              '오류 신고',
              '어떤 파일로 무엇을 했는지, 화면에 나온 글을 그대로 적어 주세요. 후원 파일은 보내지 않아도 돼요.',
            ],
            ['도입 상담', '여러 크루 · 팀이 함께 쓰는 방법과 권한 설정을 안내해요.'],
            ['PC 설치본', 'macOS 설치본이 필요하면 알려 주세요.'],
          ]}
        />
        <p class="site-buttons">
          <a class="btn btn-primary" href={mail}>
            메일 쓰기
          </a>
          <Link href="/faq" class="btn btn-outline">
            자주 묻는 질문 먼저 보기
          </Link>
        </p>
      </Section>
      {operator.length > 0 && (
        <Section title="운영사">
          <Rows rows={operator.map((row) => [row.label, row.value] as const)} />
        </Section>
      )}
    </SitePageFrame>
  );
}
