// The printed documents, for the screens that offer them (the overview's
// copy and print card, the broadcaster detail, the export bar): each builds
// its document in the engine under the device's document settings and opens
// the system print dialog. A failure becomes the screen's message.

import type { SettlementController } from '../controller/controller';
import { engineFailure } from '../engine_client';
import { exportControllerFor } from './export_controller';
import { printHtml } from './print_layer';

export type PrintTarget =
  { kind: 'bj'; name: string } | { kind: 'agency'; name: string } | { kind: 'statements' } | { kind: 'all' };

const PRINT_FAILED = '인쇄 창을 열지 못했어요. 엑셀 받기로 받은 파일을 열어 인쇄해 주세요. 원래 오류: ';

/** Prints one target; resolves false (with the message shown) when it could not. */
export async function printDocument(
  controller: SettlementController,
  target: PrintTarget,
  { hideProfit = false } = {},
): Promise<boolean> {
  const documentSettings = exportControllerFor(controller).documents.value.peek();
  let html: string;
  try {
    const answer = await controller.withSession((session) =>
      session.call('printDocument', {
        target,
        hideProfit,
        ...(documentSettings && typeof documentSettings === 'object'
          ? { documentSettings: documentSettings as Record<string, unknown> }
          : {}),
      }),
    );
    html = answer.html;
  } catch (error) {
    controller.notify(`인쇄할 문서를 만들지 못했어요. 원래 오류: ${engineFailure(error).message}`);
    return false;
  }
  try {
    await printHtml(html);
    return true;
  } catch (error) {
    controller.notify(PRINT_FAILED + engineFailure(error).message);
    return false;
  }
}

/** "{name} 지급 명세서" of one broadcaster. */
export const printBroadcasterStatement = (controller: SettlementController, name: string) =>
  printDocument(controller, { kind: 'bj', name });

/** The statement of one agency recipient. */
export const printAgencyStatement = (controller: SettlementController, name: string) =>
  printDocument(controller, { kind: 'agency', name });

/** The cover, every broadcaster with an amount, every agency. */
export const printStatementBundle = (controller: SettlementController) =>
  printDocument(controller, { kind: 'statements' });

/** "{season} 정산 집계"; `hideProfit` for a member who may not see company figures. */
export const printSeasonTally = (controller: SettlementController, options: { hideProfit?: boolean } = {}) =>
  printDocument(controller, { kind: 'all' }, options);

/** Opens "문서 설정" (signature, watermark) over the screen. */
export function openDocumentSettings(controller: SettlementController) {
  exportControllerFor(controller).settingsOpen.value = true;
}

/** The overview's copy and print card: the tally, every statement, or the document settings. */
export function printFromOverview(
  controller: SettlementController,
  kind: 'tally' | 'statements' | 'settings',
  { hideProfit = false } = {},
) {
  if (kind === 'settings') openDocumentSettings(controller);
  else if (kind === 'tally') void printSeasonTally(controller, { hideProfit });
  else void printStatementBundle(controller);
}
