// One public page, loaded when it is first opened.

import type { FunctionComponent } from 'preact';
import { Suspense, lazy } from 'preact/compat';
import type { PublicPage } from '../pages';

const PAGES: Record<PublicPage['id'], FunctionComponent> = {
  about: lazy(() => import('./AboutPage')),
  security: lazy(() => import('./SecurityPage')),
  faq: lazy(() => import('./FaqPage')),
  contact: lazy(() => import('./ContactPage')),
  terms: lazy(() => import('./TermsPage')),
};

export function SitePage({ id }: { id: PublicPage['id'] }) {
  const Page = PAGES[id];
  return (
    <Suspense fallback={<div class="site-page" aria-busy="true" />}>
      <Page />
    </Suspense>
  );
}
