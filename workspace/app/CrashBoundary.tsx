// A rendering failure below the shell's root ends here, with the recovery
// screen instead of a blank page; stored settings are untouched.

import { Component, type ComponentChildren } from 'preact';
import { Button, RefreshCw } from '../ui';

interface Props {
  place: string;
  children: ComponentChildren;
}

export class CrashBoundary extends Component<Props, { error: unknown }> {
  state = { error: null as unknown };

  static getDerivedStateFromError(error: unknown) {
    return { error };
  }

  componentDidCatch(error: unknown) {
    console.error('[모아셈] 화면 오류', error);
  }

  render() {
    const { error } = this.state;
    if (error === null) return this.props.children;
    const detail = error instanceof Error ? error.stack || error.message : String(error);
    return (
      <section class="crash card" role="alert" aria-labelledby="crash-heading">
        <h1 id="crash-heading" tabIndex={-1} data-view-heading>
          화면을 그리다 문제가 생겼어요
        </h1>
        <p>
          {this.props.place}에 저장한 요율 · 계좌 · 엔터 정보는 그대로 있어요. 다시 그려 보고, 같은 문제가 이어지면 아래
          오류를 그대로 알려 주세요.
        </p>
        <pre class="crash-detail">{detail}</pre>
        <Button variant="primary" icon={RefreshCw} onClick={() => this.setState({ error: null })}>
          다시 그리기
        </Button>
      </section>
    );
  }
}
