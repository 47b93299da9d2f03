// ESLint (flat config) for the TypeScript code; the rules live with the
// style tools in scripts/style.
export { default } from 'moasem-style/eslint';
