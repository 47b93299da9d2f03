// The build's site files: the background worker stamped with this build's
// hash, the list of every asset it may cache, the manifest, robots.txt, the
// sitemap, the privacy and not-found pages, the icons, and one pre-rendered
// document per public page and tool page (the built start page with its own
// head, so that each can be indexed and opened directly).

import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import type { Plugin } from 'vite';
import { TOOL_GROUPS, TOOLS } from '../../tools/registry';
import { PUBLIC_PAGES, pageTitle } from '../pages';
import { cardPng, iconPng } from './png';
import { escapeHtml, manifest, notFoundPage, privacyPage, robots, sitemap, THEME_COLOUR } from './staticDocuments';

type Env = Record<string, string | undefined>;

interface Head {
  path: string;
  title: string;
  description: string;
}

const HUB_DESCRIPTION =
  '스트리머 방송 수익 · 3.3% 세금 계산, PDF 합치기 · 나누기, 엑셀 ↔ CSV 변환, 숫자 → 한글 금액까지 가입 없이 바로 쓰는 무료 도구';

/** Every page that has a document of its own, with its head. */
export function prerenderedHeads(): Head[] {
  return [
    ...PUBLIC_PAGES.map((page) => ({ path: `/${page.id}`, title: pageTitle(page), description: page.description })),
    { path: '/tools', title: '무료 도구 · 모아셈', description: HUB_DESCRIPTION },
    ...TOOL_GROUPS.map((group) => ({
      path: `/tools/${group.id}`,
      title: `${group.label} · 무료 도구 · 모아셈`,
      description: `${group.label}: ${group.description}. 가입 없이 바로 쓰는 무료 도구.`,
    })),
    ...TOOLS.map((tool) => ({
      path: `/tools/${tool.id}`,
      title: `${tool.name} · 무료 도구 · 모아셈`,
      description: `${tool.name}: ${tool.description}. 가입 없이 바로 쓰는 무료 도구.`,
    })),
  ];
}

export function headTags(head: Head, site: string): string {
  const url = `${site}${head.path}`;
  const e = escapeHtml;
  return [
    `<title>${e(head.title)}</title>`,
    `<meta name="description" content="${e(head.description)}" />`,
    `<link rel="canonical" href="${e(url)}" />`,
    `<meta property="og:type" content="website" />`,
    `<meta property="og:title" content="${e(head.title)}" />`,
    `<meta property="og:description" content="${e(head.description)}" />`,
    `<meta property="og:image" content="${e(site)}/og-image.png" />`,
    `<meta property="og:image:width" content="1200" />`,
    `<meta property="og:image:height" content="630" />`,
    `<meta property="og:url" content="${e(url)}" />`,
  ]
    .map((tag, i) => (i === 0 ? tag : tag.replace(/ \/>$/u, ' data-prerendered />')))
    .join('\n    ');
}

/** Theme colour, icons, manifest and installed-app title: on every document of the app. */
const APP_HEAD = [
  `<meta name="theme-color" content="${THEME_COLOUR}" />`,
  '<link rel="icon" href="/icon-192.png" />',
  '<link rel="apple-touch-icon" href="/icon-192.png" />',
  '<link rel="manifest" href="/manifest.webmanifest" />',
  '<meta name="apple-mobile-web-app-title" content="모아셈" />',
  '<meta name="application-name" content="모아셈" />',
].join('\n    ');

export function sitePlugin(env: Env): Plugin {
  const site = (env.VITE_PUBLIC_SITE_URL || 'https://moasem.kr').replace(/\/+$/u, '');
  const today = new Date().toISOString().slice(0, 10);
  const effective = env.VITE_PRIVACY_EFFECTIVE || '2026-12-01';
  return {
    name: 'moasem-site-files',
    transformIndexHtml: {
      order: 'post',
      handler: (html) => html.replace('</head>', `    ${APP_HEAD}\n  </head>`),
    },
    generateBundle: {
      order: 'post',
      handler(_options, bundle) {
        const assets = Object.keys(bundle)
          .filter((name) => name.startsWith('assets/'))
          .sort()
          .map((name) => `/${name}`);
        const build = createHash('sha256').update(assets.join('\n')).digest('hex').slice(0, 16);
        const worker = readFileSync(new URL('../worker/sw.js', import.meta.url), 'utf8').replace(
          '__MOASEM_BUILD__',
          build,
        );
        const emit = (fileName: string, source: string | Uint8Array) =>
          this.emitFile({ type: 'asset', fileName, source });
        emit('sw.js', worker);
        emit('asset-list.json', JSON.stringify(assets));
        emit('manifest.webmanifest', manifest());
        emit('robots.txt', robots(site));
        emit('sitemap.xml', sitemap(site, today));
        emit('privacy.html', privacyPage(env, effective));
        emit('404.html', notFoundPage());
        emit('icon-192.png', iconPng(192));
        emit('icon-512.png', iconPng(512));
        emit('icon-maskable-192.png', iconPng(192, true));
        emit('icon-maskable-512.png', iconPng(512, true));
        emit('og-image.png', cardPng(1200, 630));
        emit('screenshot-wide.png', cardPng(1280, 800));
        emit('screenshot-narrow.png', cardPng(780, 1688));

        // The pre-rendered pages start from the lighter site entry, which is not served on its own.
        const template = bundle['site/site.html'] ?? bundle['index.html'];
        if (!template || template.type !== 'asset') return;
        const start = String(template.source);
        delete bundle['site/site.html'];
        for (const head of prerenderedHeads()) {
          const html = start.replace(/<title>[^<]*<\/title>/u, headTags(head, site));
          emit(`${head.path.slice(1)}.html`, html);
        }
      },
    },
  };
}
