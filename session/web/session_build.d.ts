// The session engine's build output (session/wasm), which Vite finds under the
// alias @moasem/engine-build (vite.config.ts).

declare module '@moasem/engine-build/moasem-session.mjs' {
  const createSessionEngine: (options: {
    wasmBinary: ArrayBuffer;
    moasemHost: unknown;
    moasemPiece?: (pointer: number, length: number) => void;
  }) => Promise<unknown>;
  export default createSessionEngine;
}
