// The landing page (route home): the carousel with the animated example,
// then the four steps, teams and locked storage, the free tools and the close.

import { ArrowRight, FileText, Lock, Upload, Download, Layers } from './landingIcons';
import { LandingCarousel } from './LandingCarousel';
import { LandingDemo } from './LandingDemo';
import { Link, navigate } from './navigation';
import { TOOLS } from './toolIds';
import { ToolCardList } from '../../tools/hub';
import { toolById } from '../../tools/registry';
import { showcaseTools, useShowcaseCard } from '../../tools/showcase';

const SHOWCASE_TOOLS = showcaseTools();

function HeroSlide() {
  return (
    <div class="hero">
      <div class="hero-text">
        <p class="hero-kicker">회사 · 크루 정산</p>
        <h2 class="hero-title">
          파일 하나 놓으면
          <br />
          방송 후원 정산이 끝나요
        </h2>
        <p class="hero-lead">
          회사 · 크루 운영사의 지급률과 세금을 계산해 지급 명세서부터 은행 대량이체 파일까지 한{'\u00a0'}번에 만들어요.
        </p>
        <div class="hero-actions">
          <Link href="/app" class="btn btn-primary btn-large">
            정산 시작하기
          </Link>
          <button
            type="button"
            class="btn btn-outline btn-large"
            onClick={() => {
              const steps = document.getElementById('steps');
              steps?.scrollIntoView({ behavior: 'smooth' });
              steps?.querySelector<HTMLElement>('h2')?.focus({ preventScroll: true });
            }}
          >
            네 단계 보기
          </button>
        </div>
      </div>
      <LandingDemo />
    </div>
  );
}

function CreatorSlide() {
  return (
    <div class="hero">
      <div class="hero-text">
        <p class="hero-kicker">크리에이터</p>
        <h2 class="hero-title">혼자 방송해도 내 몫을 바로 알아요</h2>
        <p class="hero-lead">후원 실수령액, 3.3% 세금, 견적서와 지급 명세서까지 가입 없이 무료 도구로 계산해요.</p>
        <div class="hero-actions">
          <Link href="/tools" class="btn btn-outline btn-large">
            무료 도구 보기
          </Link>
        </div>
      </div>
      <ul class="creator-cards" aria-label="크리에이터가 자주 쓰는 도구">
        {['bj-season', 'bj-net', 'tax-33', 'bj-slip'].map((id) => (
          <li key={id} class="card mini-card">
            {TOOLS.find((tool) => tool.id === id)!.name}
          </li>
        ))}
      </ul>
    </div>
  );
}

function ToolSlide({ id }: { id: string }) {
  const card = useShowcaseCard(id);
  return (
    <div class="hero">
      <div class="hero-text">
        <p class="hero-kicker">무료 도구</p>
        <h2 class="hero-title">{toolById(id)!.name}</h2>
        <p class="hero-lead">가입 없이 무료로 써요</p>
        <div class="hero-actions">
          <Link href={`/tools/${id}`} class="btn btn-outline btn-large">
            바로 써 보기
            <ArrowRight aria-hidden="true" />
          </Link>
        </div>
      </div>
      {card && (
        <div
          class="card showcase"
          role="img"
          aria-label={`${card.example}. ${card.lines.map((line) => `${line.label} ${line.value}`).join(', ')}${card.stamp ? `, ${card.stamp}` : ''}`}
        >
          <p class="secondary-text">{card.example}</p>
          <dl>
            {card.lines.map((line) => (
              <div key={line.label} class="showcase-line">
                <dt>{line.label}</dt>
                <dd>{line.value}</dd>
              </div>
            ))}
          </dl>
          {card.stamp && (
            <span class="showcase-stamp" aria-hidden="true">
              {card.stamp}
            </span>
          )}
        </div>
      )}
    </div>
  );
}

const STEPS = [
  {
    icon: Upload,
    title: '후원 내역을 놓아요',
    text: '팬더티비 · 위플랩 · 스트림 도네이트 파일이나 CSV · 엑셀을 그대로 끌어 놓아요.',
  },
  {
    icon: Layers,
    title: '지급률과 세금을 정해요',
    text: 'BJ별 지급률, 수수료, 3.3% · 부가세, 엔터 몫을 질문에 답하듯 정해요.',
  },
  {
    icon: FileText,
    title: '명세서가 나와요',
    text: 'BJ별 지급 명세서와 엔터 정산서, 대표 보고용 집계가 함께 만들어져요.',
  },
  { icon: Download, title: '이체 파일을 받아요', text: '은행 대량이체 파일과 이체 목록을 받아 바로 보내요.' },
];

export function Landing() {
  return (
    <div class="landing">
      <h1 class="visually-hidden" tabIndex={-1} data-view-heading>
        모아셈 · 방송 후원 정산
      </h1>
      <LandingCarousel
        renderSlide={(id) =>
          id === 'company' ? <HeroSlide /> : id === 'creator' ? <CreatorSlide /> : <ToolSlide id={id} />
        }
      />
      <p class="landing-local">
        <Lock aria-hidden="true" />
        후원 파일은 서버에 올리지 않고 이 기기 안에서 계산해요.
      </p>
      <section id="steps" class="landing-section" aria-labelledby="steps-heading">
        <h2 id="steps-heading" tabIndex={-1}>
          정산은 네 단계로 끝나요
        </h2>
        <ol class="steps">
          {STEPS.map((step, i) => (
            <li key={step.title} class="card step">
              <span class="step-number">{i + 1}</span>
              <step.icon aria-hidden="true" />
              <h3>{step.title}</h3>
              <p class="secondary-text">{step.text}</p>
            </li>
          ))}
        </ol>
      </section>
      <section class="landing-section" aria-labelledby="team-heading">
        <h2 id="team-heading">팀 · 회사와 함께 쓰고, 잠근 채로 보관해요</h2>
        <div class="card team-card">
          <p>대표 · 관리자 · 실무자가 같은 정산을 함께 보고, 정산 기록은 내 비밀번호로 잠가 계정에 보관해요.</p>
          <p class="secondary-text">계정과 팀 기능은 준비 중이에요.</p>
        </div>
      </section>
      <section class="landing-section" aria-labelledby="free-tools-heading">
        <h2 id="free-tools-heading">무료 도구</h2>
        <ToolCardList tools={SHOWCASE_TOOLS} label="무료 도구 예시" />
        <p>
          <Link href="/tools">무료 도구 모두 보기</Link>
        </p>
      </section>
      <section class="landing-section landing-close" aria-labelledby="close-heading">
        <h2 id="close-heading">이번 시즌 정산, 지금 맡겨 보세요</h2>
        <p>
          로그인 없이도 바로 계산해요. 가입하면 크루 · BJ · 정산 기록이 내 계정에 남고, 팀과 함께 쓰고, AI 도우미도
          써요.
        </p>
        <p class="close-actions">
          <button type="button" class="btn btn-secondary btn-large" onClick={() => navigate('/app')}>
            정산 시작하기
          </button>
          <Link href="/signup" class="btn btn-ghost btn-large">
            회원가입
          </Link>
        </p>
      </section>
    </div>
  );
}
