// The honest notice for screens that are not built yet.

import type { ComponentChildren } from 'preact';
import { Info } from '../ui';
import { Link } from './navigation';

export function ComingSoon({
  title,
  children,
  back = true,
}: {
  title: string;
  children?: ComponentChildren;
  back?: boolean;
}) {
  return (
    <section class="coming-soon" aria-labelledby="coming-soon-heading">
      <div class="card coming-card">
        <span class="badge">
          <Info aria-hidden="true" />
          준비 중
        </span>
        <h1 id="coming-soon-heading" tabIndex={-1} data-view-heading>
          {title}
        </h1>
        <p class="coming-text">{children ?? '이 화면은 준비 중이에요. 곧 이 자리에서 쓸 수 있어요.'}</p>
        {back && (
          <p class="coming-links">
            <Link href="/app" class="btn btn-primary">
              정산 시작하기
            </Link>
            <Link href="/" class="btn btn-ghost">
              처음 화면으로
            </Link>
          </p>
        )}
      </div>
    </section>
  );
}
