// The system share sheet, the only way an installed web app on an iPhone or
// iPad can hand a file to the user.

/** true shared, false aborted, "later" needs a fresh user gesture, undefined: no answer. */
export type ShareAnswer = boolean | 'later' | undefined;

export function isAppleTouchDevice(nav: Navigator = navigator): boolean {
  const ua = nav.userAgent;
  return /iPhone|iPad|iPod/.test(ua) || (ua.includes('Macintosh') && nav.maxTouchPoints > 1);
}

export function runsAsInstalledApp(): boolean {
  const standaloneFlag = (navigator as Navigator & { standalone?: boolean }).standalone === true;
  return standaloneFlag || (typeof matchMedia === 'function' && matchMedia('(display-mode: standalone)').matches);
}

/** Must be called straight from the user gesture when one is at hand. */
export async function shareFile(file: File): Promise<ShareAnswer> {
  if (typeof navigator.share !== 'function' || typeof navigator.canShare !== 'function') return undefined;
  if (!navigator.canShare({ files: [file] })) return undefined;
  try {
    await navigator.share({ files: [file], title: file.name });
    return true;
  } catch (error) {
    const name = (error as { name?: unknown } | null)?.name;
    if (name === 'AbortError') return false;
    if (name === 'NotAllowedError') return 'later';
    return undefined;
  }
}
