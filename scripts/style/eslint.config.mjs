// The lint rules of the TypeScript code: the recommended sets of ESLint and
// typescript-eslint, with layout left to Prettier.
import Module, { createRequire } from 'node:module';
import js from '@eslint/js';
import prettier from 'eslint-config-prettier';

// The lint parser reads TypeScript through its JavaScript API. The project's
// own TypeScript (7, native) has none, and npm hoists the parser's helpers
// beside it, so every `require('typescript')` is sent to this package's copy.
const ownTypescript = createRequire(import.meta.url).resolve('typescript');
const resolveFilename = Module._resolveFilename;
Module._resolveFilename = function (request, ...rest) {
  return request === 'typescript' ? ownTypescript : resolveFilename.call(this, request, ...rest);
};
const { default: tseslint } = await import('typescript-eslint');

export default tseslint.config(
  { ignores: ['build/**', 'node_modules/**', '**/node_modules/**'] },
  {
    files: ['**/*.ts', '**/*.tsx'],
    extends: [js.configs.recommended, ...tseslint.configs.recommended, prettier],
    rules: {
      // The engine's generated build types are referenced, not imported.
      '@typescript-eslint/triple-slash-reference': 'off',
      // A leading underscore marks a value kept only to leave it out (a rest sibling, an unused argument).
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_', ignoreRestSiblings: true }],
    },
  },
  // Tests stand in for the engine with loosely typed fakes.
  { files: ['**/*.test.ts', '**/*.test.tsx'], rules: { '@typescript-eslint/no-explicit-any': 'off' } },
);
