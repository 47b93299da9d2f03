// The engine's build output (engine/wasm), which Vite finds under the alias
// @moasem/engine-build (vite.config.ts).

declare module '@moasem/engine-build/moasem-engine.mjs' {
  const createEngine: (options: { wasmBinary: ArrayBuffer; moasemHost: unknown }) => Promise<unknown>;
  export default createEngine;
}
