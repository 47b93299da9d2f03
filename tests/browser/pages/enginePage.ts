// Built only into the test output: exposes the engine wrapper to the browser
// tests, and reads test files (sent as byte arrays) as the application's
// reader hands them to the engine: .xlsx as bytes, everything else decoded.

import { EngineError, loadEngine, type DonationFile, type Engine } from '../../../engine/web/engine';

function donationFiles(engine: Engine, files: { name: string; bytes: number[] }[]): DonationFile[] {
  return files.map(({ name, bytes }) => {
    const data = new Uint8Array(bytes);
    return /\.xlsx$/i.test(name) ? { name, bytes: data } : { name, text: engine.decodeDonationText(data) };
  });
}

Object.assign(window, { engineTest: { loadEngine, EngineError, donationFiles } });
