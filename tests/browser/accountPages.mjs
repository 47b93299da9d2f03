// What the account browser tests share: the built pages served on loopback,
// pointed at their own account and app servers, and one Chromium.

import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { startServers } from '../account/harness.mjs';
import { buildPages, launchChromium, repoRoot, serve } from './harness.mjs';

export const artifacts = path.join(repoRoot, 'build/artifacts');

/** Starts everything for the test file `name`; `stop()` ends it all. */
export async function startAccountPages(name, serverSettings = {}) {
  const web = await serve(path.join(repoRoot, `build/web-test/${name}`));
  const servers = await startServers(`browser-${name.replace(/^account-/, '')}`, {
    MOASEM_CORS_ORIGINS: web.origin,
    MOASEM_REDIRECT_ORIGINS: web.origin,
    ...serverSettings,
  });
  process.env.MOASEM_ACCOUNT_SERVER_URL = servers.url;
  process.env.MOASEM_ACCOUNT_PUBLIC_KEY = servers.anonKey;
  process.env.MOASEM_APP_SERVER_URL = servers.appUrl;
  await buildPages(name);
  const browser = await launchChromium();
  await mkdir(artifacts, { recursive: true });
  return {
    web,
    servers,
    browser,
    async stop() {
      await browser?.close();
      await web?.close();
      await servers?.stop();
    },
  };
}
