// Built only into the test output: exposes the engine wrapper to the browser
// tests, and reads test files (sent as Base64) as the application's reader
// hands them to the engine: .xlsx as bytes, everything else decoded.

import { EngineError, loadEngine, type DonationFile, type Engine } from '../../../engine/web/engine';

const fromBase64 = (text: string) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

/** SHA-256 of a text's UTF-8 bytes as hex, to compare outputs too large to send back. */
async function sha256(text: string): Promise<string> {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text)));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

function donationFiles(engine: Engine, files: { name: string; base64: string }[]): DonationFile[] {
  return files.map(({ name, base64 }) => {
    const data = fromBase64(base64);
    return /\.xlsx$/i.test(name) ? { name, bytes: data } : { name, text: engine.decodeDonationText(data) };
  });
}

Object.assign(window, { engineTest: { loadEngine, EngineError, donationFiles, fromBase64, sha256 } });
