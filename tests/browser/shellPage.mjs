// Shared set-up of the shell's browser tests: the app built in test mode
// (which adds the crash and signed-in hooks of the test build), served on
// the loopback address, and screenshots into build/artifacts.

import { readFileSync } from 'node:fs';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { repoRoot } from './harness.mjs';

export const SIZES = [
  [1440, 900],
  [1024, 640],
];

/** Saves a screenshot of the page at each main size, named `${name}-${w}x${h}.png`. */
export async function screenshots(page, name, sizes = SIZES) {
  const dir = path.join(repoRoot, 'build/artifacts');
  await mkdir(dir, { recursive: true });
  const before = page.viewportSize();
  for (const [width, height] of sizes) {
    await page.setViewportSize({ width, height });
    await page.waitForTimeout(60);
    await page.screenshot({ path: path.join(dir, `${name}-${width}x${height}.png`) });
  }
  if (before) await page.setViewportSize(before);
}

/** Drops files on an element as a person dragging them from the desktop would. */
export async function dropFiles(page, selector, files) {
  await page.evaluate(
    ({ selector, files }) => {
      const transfer = new DataTransfer();
      for (const f of files) transfer.items.add(new File([new Uint8Array(f.bytes)], f.name));
      const target = document.querySelector(selector);
      target.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      target.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    },
    { selector, files: files.map((f) => ({ name: f.name, bytes: [...Buffer.from(f.bytes)] })) },
  );
}

/** Queues files in the desktop host's open queue and tells the page. */
export async function queueOpenedFiles(page, files) {
  await page.evaluate((files) => {
    window.__MOASEM_OPEN_QUEUE__ ??= [];
    for (const f of files) window.__MOASEM_OPEN_QUEUE__.push({ name: f.name, bytes: new Uint8Array(f.bytes) });
    window.dispatchEvent(new Event('moasem:open-files'));
  }, files.map((f) => ({ name: f.name, bytes: [...Buffer.from(f.bytes)] })));
}

/** A donation file made by fixtures/make_fixtures.py (scripts/build.sh writes them into build/fixtures). */
export function fixture(name) {
  return { name, bytes: readFileSync(path.join(repoRoot, 'build/fixtures', name)) };
}
