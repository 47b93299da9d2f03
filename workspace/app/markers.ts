// Query and fragment markers the shell reads once at start: a shared
// statement link, `start`, `logout`, `share=1` and a team invitation.

import { JOIN_KEY } from '../store/storageKeys';

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

export interface StartMarkers {
  /** The page is a shared statement: only the share viewer is shown. */
  shareLink: { id: string; key: string } | null;
  logout: boolean;
  /** Files sent through the operating system's share sheet wait in the share cache. */
  sharedFiles: boolean;
  /** The address to replace the current one with (markers removed), or null. */
  cleanAddress: string | null;
}

export function readStartMarkers(url: URL): StartMarkers {
  const params = url.searchParams;
  const id = params.get('s');
  const fragment = new URLSearchParams(url.hash.replace(/^#/, ''));
  const key = fragment.get('k');
  if (id && UUID.test(id) && key)
    return { shareLink: { id, key }, logout: false, sharedFiles: false, cleanAddress: null };

  const clean = new URL(url.href);
  let changed = false;
  const logout = params.has('logout');
  if (logout) {
    clean.searchParams.delete('logout');
    changed = true;
  }
  const sharedFiles = params.get('share') === '1';
  if (params.has('share')) {
    clean.searchParams.delete('share');
    changed = true;
  }
  if (params.has('start') && (url.pathname === '/' || url.pathname === '')) {
    clean.searchParams.delete('start');
    clean.pathname = '/app';
    changed = true;
  }
  if (fragment.has('join')) {
    clean.hash = '';
    changed = true;
  }
  const address = `${clean.pathname}${clean.search}${clean.hash}`;
  return { shareLink: null, logout, sharedFiles, cleanAddress: changed ? address : null };
}

/** A team invitation in the fragment moves into the window's storage. */
export function takeInvitation(url: URL, session: Pick<Storage, 'setItem'> | null) {
  const invite = new URLSearchParams(url.hash.replace(/^#/, '')).get('join');
  if (!invite) return;
  try {
    session?.setItem(JOIN_KEY, invite);
  } catch {
    // the invitation is lost with a blocked storage; the link still works again
  }
}
