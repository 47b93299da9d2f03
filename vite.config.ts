/// <reference types="vitest/config" />
import preact from '@preact/preset-vite';
import { defineConfig, loadEnv } from 'vite';
import { sitePlugin } from './site/generate/sitePlugin';

// Pretendard's Unicode-range pieces are not preloaded: measured in Chromium,
// preloading the first screen's nine pieces held the first contentful paint
// of /app back by about 70 ms (the text is drawn in the fallback face first,
// font-display: swap, and the pieces follow).

const root = decodeURIComponent(new URL('.', import.meta.url).pathname);

// `vite build` writes the app the desktop host embeds and the website serves;
// `vite build --mode test` adds the browser tests' bridge page, in its own
// folder; `--mode engine-test` the engine's test page, which needs the engine built.
export default defineConfig(({ mode }) => {
  const test = mode === 'test' || mode === 'engine-test' || mode === 'settle-dev';
  // The WASM session engine (session/wasm) is built by CMake into the build's executable
  // folder; MOASEM_ENGINE_DIR points elsewhere for a developer's own build.
  const env = loadEnv(mode, root, 'MOASEM_');
  const engineBuildDir = env.MOASEM_ENGINE_DIR || `${root}build/bin`;
  // The account server (URL and publishable key) and the app server the page
  // talks to; empty when the build has none (account phase "off"). Only these
  // three names reach the page, never another MOASEM_ setting.
  const servers = ['MOASEM_ACCOUNT_SERVER_URL', 'MOASEM_ACCOUNT_PUBLIC_KEY', 'MOASEM_APP_SERVER_URL'];
  const define = Object.fromEntries(
    servers.map((name) => [`import.meta.env.${name}`, JSON.stringify(env[name] ?? '')]),
  );
  // site/site.html: the lighter start of the pre-rendered pages (site/generate writes them from it).
  const input: Record<string, string> = { index: 'index.html', site: 'site/site.html' };
  if (mode === 'test') {
    input.bridge = 'tests/browser/pages/bridge.html';
    input.roster = 'tests/browser/pages/roster.html';
  }
  if (mode === 'engine-test') input.engine = 'tests/browser/pages/engine.html';
  // The settlement screen's own page (settle/dev), never in the product build.
  if (mode === 'settle-dev') input.settle = 'settle/dev/index.html';
  return {
    base: '/',
    // The site's files: background worker, manifest, sitemap, icons, one document per public page.
    plugins: [preact(), sitePlugin(loadEnv(mode, root, 'VITE_'))],
    define,
    resolve: { alias: { '@moasem/engine-build': engineBuildDir } },
    // The session worker (session/web/worker.ts) is a module worker that loads the engine itself.
    worker: { format: 'es' },
    build: {
      outDir: test ? 'build/web-test' : 'build/web',
      emptyOutDir: true,
      rolldownOptions: { input },
    },
    // Unit tests of the TypeScript logic (stores, routing, input rules).
    test: {
      include: [
        'workspace/**/*.test.ts',
        'account/**/*.test.ts',
        'settle/**/*.test.ts',
        'desktop/bridge/**/*.test.ts',
        'tools/**/*.test.ts',
        'session/web/**/*.test.ts',
      ],
      environment: 'node',
    },
  };
});
