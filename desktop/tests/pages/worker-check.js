// A module worker as the engine's worker runs: it imports a module, compiles
// WebAssembly and must not be able to evaluate text as code (its own
// script's policy applies to it).
import { greeting } from "./worker-part.js";

const emptyModule = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]);
let evalRan = false;
try {
  evalRan = new Function("return true")();
} catch {}
WebAssembly.instantiate(emptyModule).then(
  () => postMessage({ imported: greeting, wasm: true, evalRan }),
  (error) => postMessage({ imported: greeting, wasm: false, error: String(error), evalRan }),
);
