// Channel ids of a BJ on the streaming platforms, as typed or pasted: a
// page address is read for its id, plain text is taken as the id; ids that
// fail the platform's pattern are refused.

export type ChannelPlatform = 'panda' | 'soop' | 'youtube';

export const CHANNEL_PLATFORMS: readonly { id: ChannelPlatform; label: string }[] = [
  { id: 'panda', label: '팬더티비' },
  { id: 'soop', label: 'SOOP' },
  { id: 'youtube', label: '유튜브' },
];

/** The platforms' web hosts: settings of this program, used to read pasted addresses and build page addresses. */
export const CHANNEL_HOSTS = {
  panda: { web: 'pandalive.co.kr' },
  soop: { web: ['sooplive.co.kr', 'afreecatv.com'], play: 'play.sooplive.co.kr', channel: 'ch.sooplive.co.kr' },
  youtube: { web: 'youtube.com' },
} as const;

const PATTERNS: Record<ChannelPlatform, RegExp> = {
  panda: /^[a-z0-9_]{2,30}$/,
  soop: /^[a-z0-9_]{3,30}$/,
  youtube: /^(@[A-Za-z0-9._-]{3,30}|channel\/UC[A-Za-z0-9_-]{22})$/,
};

export function isValidChannelId(platform: ChannelPlatform, id: string): boolean {
  return PATTERNS[platform].test(id);
}

const ADDRESS = /^(?:[a-z][a-z0-9+.-]*:\/\/)?([a-z0-9-]+(?:\.[a-z0-9-]+)*\.[a-z]{2,})(\/[^\s]*)?$/i;

function hostOf(raw: string): string {
  return raw.toLowerCase().replace(/^(www\.|m\.)/, '');
}

function segments(path: string | undefined): string[] {
  return (path ?? '')
    .split(/[?#]/)[0]!
    .split('/')
    .filter((part) => part !== '')
    .map((part) => {
      try {
        return decodeURIComponent(part);
      } catch {
        return part;
      }
    });
}

function idFromAddress(platform: ChannelPlatform, host: string, path: string | undefined): string | null {
  const parts = segments(path);
  if (platform === 'panda') {
    if (host !== CHANNEL_HOSTS.panda.web) return null;
    const at = parts.findIndex((part) => part === 'play' || part === 'channel');
    return at >= 0 && parts[at + 1] ? parts[at + 1]!.toLowerCase() : null;
  }
  if (platform === 'soop') {
    const known = CHANNEL_HOSTS.soop.web.some((domain) => host === domain || host.endsWith(`.${domain}`));
    if (!known) return null;
    const at = parts.indexOf('station');
    const id = at >= 0 ? parts[at + 1] : parts[0];
    return id ? id.toLowerCase() : null;
  }
  if (host !== CHANNEL_HOSTS.youtube.web) return null;
  const first = parts[0];
  if (!first) return null;
  if (first.startsWith('@')) return first;
  if (first === 'channel' && parts[1]) return `channel/${parts[1]}`;
  return null;
}

/** The id for what was typed, or null when it is refused. Empty text is "" (no channel). */
export function readChannelInput(platform: ChannelPlatform, text: string): string | null {
  const trimmed = text.trim();
  if (trimmed === '') return '';
  const address = ADDRESS.exec(trimmed);
  let id: string | null;
  if (address && (address[2] !== undefined || /^[a-z][a-z0-9+.-]*:\/\//i.test(trimmed))) {
    id = idFromAddress(platform, hostOf(address[1]!), address[2]);
  } else if (platform === 'youtube') {
    id = trimmed.startsWith('@') || trimmed.includes('/') ? trimmed : `@${trimmed}`;
  } else {
    id = trimmed.toLowerCase();
  }
  return id !== null && isValidChannelId(platform, id) ? id : null;
}

export function channelPageAddress(platform: ChannelPlatform, id: string): string {
  if (platform === 'panda') return `https://www.${CHANNEL_HOSTS.panda.web}/channel/${id}`;
  if (platform === 'soop') return `https://${CHANNEL_HOSTS.soop.channel}/${id}`;
  return `https://www.${CHANNEL_HOSTS.youtube.web}/${id}`;
}

export function livePageAddress(platform: ChannelPlatform, id: string, liveVideoId?: string): string {
  if (platform === 'panda') return `https://www.${CHANNEL_HOSTS.panda.web}/live/play/${id}`;
  if (platform === 'soop') return `https://${CHANNEL_HOSTS.soop.play}/${id}`;
  if (liveVideoId) return `https://www.${CHANNEL_HOSTS.youtube.web}/watch?v=${encodeURIComponent(liveVideoId)}`;
  return `https://www.${CHANNEL_HOSTS.youtube.web}/${id}/live`;
}
