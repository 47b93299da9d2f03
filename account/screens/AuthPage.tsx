// The "/login" and "/signup" pages.

import { useEffect } from 'preact/hooks';
import { Link, navigate } from '../../workspace/app/navigation';
import type { AccountController } from '../session/controller';
import { identityOf } from '../session/phase';
import { sheetTitle } from '../session/statusLabel';
import { AccountSheetBody } from './AccountSheetBody';
import './account.css';

const BENEFITS: [string, string][] = [
  [
    '내 계정에 저장',
    '크루 · BJ · 요율 · 계좌 · 정산 기록이 내 계정 칸에 남아 다음 시즌에도 이어서 해요. 로그인하지 않으면 창을 닫는 순간 사라져요.',
  ],
  ['어느 기기에서나', '보관함을 만들면 설정을 잠가 계정에 두고, 다른 기기에서 그대로 불러와요.'],
  ['팀으로', '관리자 · 실무자를 초대해 같은 설정으로 함께 정산해요.'],
  ['회사 확인 링크', '회사 정산서를 잠가 보내고, 열어 봤는지 · 확인했는지 봐요.'],
  ['AI 도우미(베타)', '말로 설정 바꾸기 · 이체 완료 · 보류 · 확정 · 영수증 읽기 · 정산 묻기를 하루 200번까지 써요.'],
];

export function AuthPage({ account, mode }: { account: AccountController; mode: 'login' | 'signup' }) {
  const signup = mode === 'signup';
  const word = signup ? '회원가입' : '로그인';
  const phase = account.phase.value;
  const waiting = account.recoveryKey.value !== null;
  const settled = phase.kind !== 'off' && phase.kind !== 'checking';
  const signedIn = settled && phase.kind !== 'signed-out';

  useEffect(() => {
    document.title = signup ? '회원가입 · 모아셈' : '로그인 · 모아셈';
  }, [signup]);
  useEffect(() => {
    if (signedIn && !waiting) navigate('/my', true);
  }, [signedIn, waiting]);

  const identity = identityOf(phase);
  return (
    <section class="auth-page" aria-labelledby="auth-heading">
      <div class="card auth-card">
        <h1 id="auth-heading" tabIndex={-1} data-view-heading>
          {settled ? sheetTitle(phase, waiting, word) : word}
        </h1>
        {identity && <p class="secondary-text account-identity">{identity}</p>}
        {phase.kind === 'off' && <p>이 빌드에는 계정 기능이 없어요. 계산과 엑셀 받기는 로그인 없이 그대로 돼요.</p>}
        {phase.kind === 'checking' && <p class="status-line status-busy">로그인 상태를 확인하는 중이에요.</p>}
        {settled && <AccountSheetBody account={account} signup={signup} />}
        {phase.kind === 'ready' && (
          <button type="button" class="btn btn-secondary" onClick={() => navigate('/my')}>
            마이페이지 보기
          </button>
        )}
        {phase.kind === 'signed-out' && (
          <>
            <p class="auth-switch">
              {signup ? (
                <>
                  이미 가입했나요? <Link href="/login">로그인</Link>
                </>
              ) : (
                <>
                  처음이세요? <Link href="/signup">회원가입</Link>
                </>
              )}
            </p>
            {signup && (
              <p class="secondary-text">
                가입하면 <Link href="/terms">이용약관</Link>과 <a href="/privacy.html">개인정보 처리방침</a>을 따라요.
              </p>
            )}
          </>
        )}
      </div>
      {phase.kind === 'signed-out' && (
        <aside class="card auth-benefits" aria-labelledby="auth-benefits-heading">
          <h2 id="auth-benefits-heading">{signup ? '가입하면 이런 걸 더 해요' : '로그인하면'}</h2>
          <ul>
            {BENEFITS.map(([title, line]) => (
              <li key={title}>
                <strong>{title}</strong>
                <span class="secondary-text">{line}</span>
              </li>
            ))}
          </ul>
          <p class="secondary-text">
            가입하지 않아도 계산과 엑셀 받기는 그대로 돼요(창을 닫으면 사라져요). 후원 파일은 어느 쪽이든 서버에 올리지
            않아요.
          </p>
        </aside>
      )}
    </section>
  );
}

/** The account page's first slice: the account sheet's content under its title. */
export function MyPage({ account }: { account: AccountController }) {
  const phase = account.phase.value;
  const waiting = account.recoveryKey.value !== null;
  const identity = identityOf(phase);
  useEffect(() => {
    document.title = '마이페이지 · 모아셈';
  }, []);
  return (
    <section class="auth-page" aria-labelledby="my-heading">
      <div class="card auth-card">
        <h1 id="my-heading" tabIndex={-1} data-view-heading>
          {phase.kind === 'checking' || phase.kind === 'off' ? '마이페이지' : sheetTitle(phase, waiting)}
        </h1>
        {identity && <p class="secondary-text account-identity">{identity}</p>}
        {phase.kind === 'off' && <p>이 빌드에는 계정 기능이 없어요. 계산과 엑셀 받기는 로그인 없이 그대로 돼요.</p>}
        {phase.kind === 'checking' && <p class="status-line status-busy">로그인 상태를 확인하는 중이에요.</p>}
        <AccountSheetBody account={account} />
      </div>
    </section>
  );
}
