import preact from '@preact/preset-vite';
import { defineConfig } from 'vite';

// `vite build` writes the app the desktop host embeds and the website serves;
// `vite build --mode test` adds the browser tests' bridge page, in its own folder.
export default defineConfig(({ mode }) => {
  const test = mode === 'test';
  const input: Record<string, string> = { index: 'index.html' };
  if (test) input.bridge = 'tests/browser/pages/bridge.html';
  return {
    base: '/',
    plugins: [preact()],
    build: {
      outDir: test ? 'build/web-test' : 'build/web',
      emptyOutDir: true,
      rolldownOptions: { input },
    },
  };
});
