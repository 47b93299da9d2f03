// What the shell needs from the settlement controller beyond taking files:
// what is loaded (for the file label and the replace question), and how the
// loaded file stays when another workspace opens. Read through optional
// members so that the seam holds while the controller grows:
// - `loadedFile()` / `loadedFiles()`, or the controller's state signals
//   (`state.file`, `state.imported.rounds`, `state.computed.rowCount`,
//   `state.payoutState.config.season`);
// - `switchWorkspace(workspaceId, stateText)` when the controller can take
//   another workspace's settings over the file it holds; otherwise the next
//   controller is built and given the loaded files.

import type { DonationFile } from '../../desktop/bridge/platform';
import type { createSettlementController } from '../../settle';
import type { LoadedFileInfo } from './fileLabel';

export type SettleController = ReturnType<typeof createSettlementController>;

interface Readable<T> {
  readonly value: T;
}

interface ShellView {
  acceptFiles(files: DonationFile[]): unknown;
  loadedFile?(): LoadedFileInfo | null;
  loadedFiles?(): DonationFile[] | null;
  switchWorkspace?(workspaceId: string, state: string): unknown;
  dispose?(): void;
  state?: {
    file?: Readable<{ name: string } | null>;
    imported?: Readable<{ rounds?: string[] } | null>;
    computed?: Readable<{ rowCount?: number } | null>;
    payoutState?: Readable<{ config?: { season?: string }; answered?: unknown[]; rules?: object } | null>;
  };
}

const view = (controller: SettleController) => controller as unknown as ShellView;

export function loadedFileOf(controller: SettleController): LoadedFileInfo | null {
  const c = view(controller);
  if (c.loadedFile) return c.loadedFile();
  const file = c.state?.file?.value;
  if (!file) return null;
  return {
    name: file.name,
    seasonName: c.state?.payoutState?.value?.config?.season ?? '',
    rounds: c.state?.imported?.value?.rounds ?? [],
    rowCount: c.state?.computed?.value?.rowCount ?? 0,
  };
}

export const loadedFilesOf = (controller: SettleController): DonationFile[] | null =>
  view(controller).loadedFiles?.() ?? null;
export const disposeController = (controller: SettleController) => view(controller).dispose?.();
export const giveFiles = (controller: SettleController, files: DonationFile[]) =>
  void Promise.resolve(view(controller).acceptFiles(files)).catch(() => {});

/** True when the controller took the other workspace's settings itself (no rebuild needed). */
export function switchInPlace(controller: SettleController, workspaceId: string, state: string): boolean {
  const c = view(controller);
  if (!c.switchWorkspace) return false;
  void Promise.resolve(c.switchWorkspace(workspaceId, state)).catch(() => {});
  return true;
}

/** A donation file is open, or a settlement question was answered or a rule set. */
export function hasWorkInProgress(controller: SettleController): boolean {
  if (loadedFileOf(controller)) return true;
  const state = view(controller).state?.payoutState?.value;
  return (state?.answered?.length ?? 0) > 0 || Object.keys(state?.rules ?? {}).length > 0;
}
