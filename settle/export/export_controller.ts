// The export: "엑셀 받기" builds the package in the engine's worker one
// document at a time (progress, cancel) and hands the ZIP to the platform
// bridge; the cross-check workbook is saved the same way. One per settlement
// controller, shared by the export bar and the overview's cards.

import { signal } from '@preact/signals';
import { WORKBOOK_FILE, ZIP_FILE } from '../../desktop/bridge/fileTypes';
import { SAVE_CANCELLED, type FileTypeDescriptor, type SaveBytes } from '../../desktop/bridge/platform';
import type { PickedFile } from '../../session/web/client';
import type { PackagePlan } from '../../session/web/session_types';
import type { SettlementController } from '../controller/controller';
import { errorText } from '../controller/failure_text';
import { engineFailure } from '../engine_client';
import { documentSettingsOf, type DocumentSettings } from './document_settings';

export type Tone = 'busy' | 'ok' | 'muted' | 'bad';

export interface StatusText {
  text: string;
  tone: Tone;
}

/** What the export needs of the platform bridge. */
export interface SaveBridge {
  saveZip(defaultName: string, bytes: SaveBytes): Promise<boolean>;
  saveFile(defaultName: string, bytes: SaveBytes, type: FileTypeDescriptor): Promise<boolean>;
}

export { SAVE_CANCELLED };
export const STOPPED = '멈췄어요.';

/** "파일 {n}개 중 {k}개를 만들었어요" while building, else "파일 {n}개를 ZIP 하나로 받아요". */
export function exportBarText(count: number, built: number | null): string {
  return built === null
    ? `파일 ${count}개를 ZIP 하나로 받아요`
    : `파일 ${count}개 중 ${Math.min(built, count)}개를 만들었어요`;
}

const controllers = new WeakMap<SettlementController, ExportController>();

/** The export controller of a settlement controller (made once). */
export function exportControllerFor(controller: SettlementController): ExportController {
  let made = controllers.get(controller);
  if (!made) controllers.set(controller, (made = createExportController(controller)));
  return made;
}

export type ExportController = ReturnType<typeof createExportController>;

export function createExportController(controller: SettlementController) {
  const s = controller.state;
  const busy = signal(false);
  /** Null when idle, else the number of files built so far. */
  const progress = signal<number | null>(null);
  const plan = signal<PackagePlan | null>(null);
  const status = signal<StatusText | null>(null);
  /** The "문서 설정" sheet is open (the export bar shows it). */
  const settingsOpen = signal(false);
  let running: AbortController | null = null;

  const fallbackDocuments = signal<unknown>(null);
  const documents = controller.documents ?? {
    value: fallbackDocuments,
    set(next: unknown) {
      fallbackDocuments.value = next;
      return null;
    },
  };

  function documentSettings(): DocumentSettings {
    return documentSettingsOf(documents.value.peek());
  }

  async function bridge(): Promise<SaveBridge> {
    return (await controller.bridge()) as unknown as SaveBridge;
  }

  /** Re-reads what the package would hold (after every settlement change). */
  async function refreshPlan() {
    if (!s.file.peek() || s.computeError.peek()) {
      plan.value = null;
      return;
    }
    try {
      plan.value = await controller.withSession((session) => session.call('packagePlan', {}));
    } catch {
      plan.value = null;
    }
  }

  /** Builds the package and saves it; a second export waits for the first to end. */
  async function generate(kind: 'all' | 'final' = 'all', { hideProfit = false } = {}) {
    if (busy.peek() || !s.file.peek() || s.computeError.peek()) return;
    if (kind === 'final' && !s.payout.peek()) return;
    if (s.problem.peek()) {
      status.value = { text: `받을 파일을 만들지 않았어요. ${s.problem.peek()}`, tone: 'bad' };
      return;
    }
    const abort = new AbortController();
    running = abort;
    busy.value = true;
    status.value = null;
    progress.value = 0;
    try {
      const documentSettings = documents.value.peek();
      const zip = await controller.withSession((session) =>
        session.exportPackage(
          {
            kind,
            hideProfit,
            ...(documentSettings && typeof documentSettings === 'object'
              ? { documentSettings: documentSettings as Record<string, unknown> }
              : {}),
          },
          { signal: abort.signal, onProgress: ({ built }) => (progress.value = built) },
        ),
      );
      progress.value = zip.paths.length;
      // The worker's Blob goes to the bridge as it is: the page's thread never copies the ZIP.
      const saved = await (await bridge()).saveZip(zip.zipName, zip.blob);
      status.value = saved
        ? { text: `${zip.paths.length}개 파일을 저장했어요`, tone: 'ok' }
        : { text: SAVE_CANCELLED, tone: 'muted' };
    } catch (error) {
      const { code, message } = engineFailure(error);
      if (code === 'cancelled' || abort.signal.aborted) status.value = { text: STOPPED, tone: 'muted' };
      else if (code === 'file-unusable') status.value = { text: message, tone: 'bad' };
      else status.value = { text: `저장하지 못했어요. 원래 오류: ${message}`, tone: 'bad' };
    } finally {
      if (running === abort) running = null;
      busy.value = false;
      progress.value = null;
    }
  }

  /** Stops the export being built; nothing is saved. */
  function cancel() {
    running?.abort();
  }

  async function saveBytes(name: string, bytes: SaveBytes, type: FileTypeDescriptor): Promise<boolean> {
    return (await bridge()).saveFile(name, bytes, type);
  }

  /**
   * Compares the operator's own ledger with the settlement. A file that is
   * not a ledger answers its sentence and changes nothing; the settlement is
   * never changed by this.
   */
  async function crossCheck(ledger: PickedFile) {
    try {
      const checked = await controller.withSession((session) => session.crossCheck(ledger));
      return { checked, error: null };
    } catch (error) {
      const { code, message } = engineFailure(error);
      return { checked: null, error: code === 'internal' ? `파일을 읽지 못했어요. ${message}` : message };
    }
  }

  /** Saves the cross-check workbook of a comparison through the bridge. */
  async function saveCrossCheck(workbookName: string, workbook: Blob): Promise<StatusText> {
    try {
      const saved = await saveBytes(workbookName, workbook, WORKBOOK_FILE);
      return saved ? { text: '대조표를 저장했어요.', tone: 'ok' } : { text: SAVE_CANCELLED, tone: 'muted' };
    } catch (error) {
      return { text: `대조표를 저장하지 못했어요. 원래 오류: ${errorText(error)}`, tone: 'bad' };
    }
  }

  return {
    busy,
    progress,
    plan,
    status,
    documents,
    documentSettings,
    refreshPlan,
    generate,
    cancel,
    settingsOpen,
    crossCheck,
    saveCrossCheck,
    zipType: ZIP_FILE,
  };
}
