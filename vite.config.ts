/// <reference types="vitest/config" />
import preact from '@preact/preset-vite';
import { defineConfig, loadEnv } from 'vite';

const root = decodeURIComponent(new URL('.', import.meta.url).pathname);

// `vite build` writes the app the desktop host embeds and the website serves;
// `vite build --mode test` adds the browser tests' bridge page, in its own
// folder; `--mode engine-test` the engine's test page, which needs the engine built.
export default defineConfig(({ mode }) => {
  const test = mode === 'test' || mode === 'engine-test' || mode === 'settle-dev';
  // The WASM engine (engine/wasm) is built by CMake into the build's executable
  // folder; MOASEM_ENGINE_DIR points elsewhere for a developer's own build.
  const engineBuildDir = loadEnv(mode, root, 'MOASEM_').MOASEM_ENGINE_DIR || `${root}build/bin`;
  const input: Record<string, string> = { index: 'index.html' };
  if (mode === 'test') input.bridge = 'tests/browser/pages/bridge.html';
  if (mode === 'engine-test') input.engine = 'tests/browser/pages/engine.html';
  // The settlement screen's own page (settle/dev), never in the product build.
  if (mode === 'settle-dev') input.settle = 'settle/dev/index.html';
  return {
    base: '/',
    plugins: [preact()],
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
      include: ['workspace/**/*.test.ts', 'settle/**/*.test.ts', 'desktop/bridge/**/*.test.ts'],
      environment: 'node',
    },
  };
});
