// File names as the bridge hands them on.

/** The file name without folders, for either separator. */
export function baseName(path: string): string {
  return path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

/**
 * Where the desktop host streams a file the user picked in its open dialog:
 * the app scheme's "/__picked/" route (the host serves picked paths only).
 */
export function pickedFileUrl(path: string): string {
  return `/__picked/${encodeURIComponent(path)}`;
}
