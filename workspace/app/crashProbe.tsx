// Test builds only: `window.__moasemCrashOnce()` makes the next render of the
// main region throw once, so the recovery screen can be tried for real.

import { signal } from '@preact/signals';

const crashRequested = signal(false);

if (import.meta.env.MODE === 'test') {
  (globalThis as Record<string, unknown>).__moasemCrashOnce = () => {
    crashRequested.value = true;
  };
}

export function CrashProbe() {
  if (crashRequested.value) {
    crashRequested.value = false;
    throw new Error('시험용 화면 오류');
  }
  return null;
}
