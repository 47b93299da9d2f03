import { Link } from '../../workspace/app/navigation';
import { Rows, Section, SitePageFrame } from './SitePageFrame';

export default function SecurityPage() {
  return (
    <SitePageFrame id="security">
      <Section title="후원 파일은 이 기기에서만">
        <p>
          후원 CSV · 엑셀 파일은 서버에 올리지 않아요. 읽기, 계산, 엑셀과 이체 파일 만들기가 모두 이 기기의 브라우저 ·
          앱 안에서 끝나요.
        </p>
      </Section>
      <Section title="계정 보관함은 잠근 채로">
        <Rows
          rows={[
            [
              '기기에서 잠가요',
              '작업공간 설정은 보관함 비밀번호로 만든 키(PBKDF2-SHA256, 600,000회)와 AES-GCM으로 기기에서 잠가요.',
            ],
            [
              '서버는 암호문만',
              '서버에는 잠긴 암호문과 버전 번호, 시간, 메일 주소만 있어요. 서버는 내용을 읽을 수 없어요.',
            ],
            ['복구 키', '보관함을 만들 때 한 번만 보여 주는 복구 키로 비밀번호를 잊어도 새로 정할 수 있어요.'],
            ['권한', '팀의 운영 경비와 확정 결과는 대표만 가진 키로 따로 잠가요. 실무자는 회사 수치를 볼 수 없어요.'],
          ]}
        />
      </Section>
      <Section title="회사 확인 링크">
        <p>회사 확인 링크의 열쇠는 주소의 # 뒤에만 있어 서버로 가지 않아요. 링크를 끊으면 더는 열리지 않아요.</p>
      </Section>
      <Section title="AI 도우미(베타)">
        <p>
          AI 도우미에는 BJ · 회사 이름 대신 B1, A1 같은 부호로 바꾼 요약만 보내요. 쓰지 않으면 아무것도 보내지 않아요.
        </p>
      </Section>
      <Section title="계정과 삭제">
        <p>
          마이페이지에서 언제든 계정을 지울 수 있고, 그때 보관함의 암호문도 함께 지워요. 자세한 내용은{' '}
          <a href="/privacy.html">개인정보 처리방침</a>에 있어요.
        </p>
        <p>
          <Link href="/faq">자주 묻는 질문</Link>
        </p>
      </Section>
    </SitePageFrame>
  );
}
