// The build's account-server settings. An empty URL or key means the build
// has no account server: the account phase stays "off".

export interface AccountConfig {
  url: string;
  publicKey: string;
  appUrl: string;
}

export function accountConfig(): AccountConfig | null {
  const url = (import.meta.env.MOASEM_ACCOUNT_SERVER_URL as string | undefined) ?? '';
  const publicKey = (import.meta.env.MOASEM_ACCOUNT_PUBLIC_KEY as string | undefined) ?? '';
  const appUrl = (import.meta.env.MOASEM_APP_SERVER_URL as string | undefined) ?? '';
  if (!url || !publicKey) return null;
  return { url: url.replace(/\/+$/, ''), publicKey, appUrl: appUrl.replace(/\/+$/, '') };
}

/** The stored session's name: it carries the account server, so two servers never share a session. */
export function sessionStorageName(url: string): string {
  let host = url;
  try {
    host = new URL(url).host;
  } catch {
    // a malformed URL still names its own entry
  }
  return `moasem:auth:${host}`;
}
