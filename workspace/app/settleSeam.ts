// What the shell needs from the settlement controller beyond taking files:
// what is loaded (for the file label and the replace question) and the files
// themselves (handed to the next workspace's controller). Read through
// optional members so that the seam holds while the controller grows.

import type { DonationFile } from '../../desktop/bridge/platform';
import type { createSettlementController } from '../../settle';
import type { LoadedFileInfo } from './fileLabel';

export type SettleController = ReturnType<typeof createSettlementController>;

interface ShellView {
  acceptFiles(files: DonationFile[]): unknown;
  loadedFile?(): LoadedFileInfo | null;
  loadedFiles?(): DonationFile[] | null;
  dispose?(): void;
}

const view = (controller: SettleController) => controller as unknown as ShellView;

export const loadedFileOf = (controller: SettleController): LoadedFileInfo | null => view(controller).loadedFile?.() ?? null;
export const loadedFilesOf = (controller: SettleController): DonationFile[] | null => view(controller).loadedFiles?.() ?? null;
export const disposeController = (controller: SettleController) => view(controller).dispose?.();
export const giveFiles = (controller: SettleController, files: DonationFile[]) => void Promise.resolve(view(controller).acceptFiles(files)).catch(() => {});
