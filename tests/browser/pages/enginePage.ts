// Built only into the test output: exposes the session client (the engine in
// its worker) to the browser tests, and turns test files (sent as Base64)
// into the bytes a screen hands over.

import { createEngineClient, EngineError, engineClient } from '../../../session/web/client';

const fromBase64 = (text: string) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

/** SHA-256 of a text's UTF-8 bytes as hex, to compare outputs too large to send back. */
async function sha256(text: string): Promise<string> {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text)));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

/** Picked files as the bridge hands them over: names and bytes. */
function pickedFiles(files: { name: string; base64: string }[]) {
  return files.map(({ name, base64 }) => ({ name, bytes: fromBase64(base64) }));
}

Object.assign(window, {
  engineTest: { engineClient, createEngineClient, EngineError, pickedFiles, fromBase64, sha256 },
});
