// The page head of a tools page: title, description and canonical link,
// put back as they were when the page goes away.

import { useEffect } from 'preact/hooks';

/** The public site's address (a build setting), else the address this page is served from. */
export function publicSiteAddress(): string {
  const configured = (import.meta.env.VITE_PUBLIC_SITE_URL as string | undefined) ?? '';
  return (configured || location.origin).replace(/\/+$/u, '');
}

function headElement(selector: string, create: () => HTMLElement): HTMLElement {
  return document.head.querySelector<HTMLElement>(selector) ?? document.head.appendChild(create());
}

export function usePageHead(title: string, description: string, path: string) {
  useEffect(() => {
    const meta = headElement('meta[name="description"]', () =>
      Object.assign(document.createElement('meta'), { name: 'description' }),
    );
    const existingCanonical = document.head.querySelector<HTMLLinkElement>('link[rel="canonical"]');
    const canonical =
      existingCanonical ??
      document.head.appendChild(Object.assign(document.createElement('link'), { rel: 'canonical' }));
    const before = {
      title: document.title,
      description: meta.getAttribute('content'),
      href: canonical.getAttribute('href'),
    };
    document.title = title;
    meta.setAttribute('content', description);
    canonical.setAttribute('href', publicSiteAddress() + path);
    return () => {
      document.title = before.title;
      if (before.description === null) meta.removeAttribute('content');
      else meta.setAttribute('content', before.description);
      if (!existingCanonical) canonical.remove();
      else if (before.href !== null) canonical.setAttribute('href', before.href);
    };
  }, [title, description, path]);
}

export function toolPageDescription(name: string, description: string): string {
  return `${name}: ${description}. 가입 없이 바로 쓰는 무료 도구.`;
}
