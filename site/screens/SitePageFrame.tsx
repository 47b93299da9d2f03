// The frame of a public page: its head (title, description, canonical link),
// the heading with its lede, the sections, and the closing call to action.
// Opening with a fragment scrolls to that element; otherwise the heading
// takes the focus.

import type { ComponentChildren } from 'preact';
import { useEffect } from 'preact/hooks';
import { usePageHead } from '../../tools/hub/pageHead';
import { Link } from '../../workspace/app/navigation';
import { pageById, pageTitle } from '../pages';
import './site.css';

export function SitePageFrame(props: { id: string; children: ComponentChildren; cta?: boolean }) {
  const page = pageById(props.id)!;
  usePageHead(pageTitle(page), page.description, `/${page.id}`);
  useEffect(() => {
    const target = location.hash ? document.getElementById(decodeURIComponent(location.hash.slice(1))) : null;
    if (target) target.scrollIntoView();
  }, []);
  return (
    <article class="site-page" aria-labelledby="site-page-heading">
      <header class="site-page-head">
        <h1 id="site-page-heading" tabIndex={-1} data-view-heading>
          {page.heading}
        </h1>
        <p class="site-page-lede">{page.description}</p>
      </header>
      {props.children}
      {props.cta !== false && (
        <section class="site-cta" aria-label="시작하기">
          <p class="site-cta-line">이번 시즌 정산, 지금 맡겨 보세요</p>
          <Link href="/app" class="btn btn-primary btn-large">
            정산 시작하기
          </Link>
        </section>
      )}
    </article>
  );
}

export function Section(props: { title: string; id?: string; children: ComponentChildren }) {
  return (
    <section class="site-section" id={props.id} aria-label={props.title}>
      <h2>{props.title}</h2>
      {props.children}
    </section>
  );
}

/** Two-column rows: what, and what it means. */
export function Rows({ rows }: { rows: readonly (readonly [string, ComponentChildren])[] }) {
  return (
    <dl class="site-rows">
      {rows.map(([term, text]) => (
        <div class="site-row" key={term}>
          <dt>{term}</dt>
          <dd>{text}</dd>
        </div>
      ))}
    </dl>
  );
}
