// The one object through which screens open, save and hand on files, open
// outside links and reach on-device transcription, wherever the app runs.

export type BridgeKind = 'desktop' | 'browser';

/** What a save says when the user closed the save dialog (the bridge's save answered false). */
export const SAVE_CANCELLED = '저장을 취소했어요';

/**
 * One opened or dropped file: its name and its bytes as they are on disk.
 * The engine decodes text files itself (session/web/client.ts acceptFiles).
 */
export interface DonationFile {
  name: string;
  bytes: Uint8Array;
}

/** A file type as the save dialog lists it and the browser labels it. */
export interface FileTypeDescriptor {
  name: string;
  extensions: string[];
  mime: string;
}

/**
 * What a save takes: bytes, or a Blob as the engine's worker hands it over.
 * A Blob is saved as it is, so its bytes are never copied on the page's thread.
 */
export type SaveBytes = Uint8Array | Blob;

export interface PlatformBridge {
  readonly kind: BridgeKind;
  /** The opened files in the chooser's order, or null when nothing was chosen. */
  openFiles(): Promise<DonationFile[] | null>;
  /** True when written, false when the user cancelled. */
  saveZip(defaultName: string, bytes: SaveBytes): Promise<boolean>;
  /** True when written or handed on, false when cancelled. */
  saveFile(defaultName: string, bytes: SaveBytes, type: FileTypeDescriptor): Promise<boolean>;
  openExternal(url: string): Promise<void>;
  /** Present only in the desktop kind on macOS: callers test for them. */
  transcribe?(audio: Uint8Array, extension: string): Promise<string>;
  sttCheck?(): Promise<void>;
  sttCancel?(): Promise<void>;
}
