// Types of host.mjs for the TypeScript front end, which hands the object to the
// WASM engine as it is.
export declare const textHost: object;
