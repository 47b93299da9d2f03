// The "고급 분석" tab's controller: asks the workspace's engine session for
// the analysis over the same state as the settlement tab (and the stored
// states of the other workspaces), and keeps the crew's company record in
// the workspace list. Nothing is computed here.

import { signal, type ReadonlySignal } from '@preact/signals';
import type { AnalysisAnswer, CompanyRecord } from '../../session/web/session_types';
import type { SettlementController } from '../controller/controller';
import { errorText } from '../controller/failure_text';

/** Where the workspace list lives: the store in the app, memory on the dev page. */
export interface AnalysisWorkspaces {
  /** The stored WorkspaceMeta text ("" = the default). */
  metaText: ReadonlySignal<string>;
  /** Stores the company record (null removes it); resolves when it is in. */
  setCompany(company: CompanyRecord | null): Promise<unknown>;
}

export function createAnalysisController(controller: SettlementController, workspaces?: AnalysisWorkspaces) {
  const answer = signal<AnalysisAnswer | null>(null);
  const failure = signal('');
  let asked = 0;

  async function refresh() {
    const serial = ++asked;
    const meta = workspaces?.metaText.peek() ?? '';
    try {
      const next = await controller.withSession((session) => session.call('analysis', { meta }));
      if (serial !== asked) return;
      answer.value = next;
      failure.value = '';
    } catch (error) {
      if (serial === asked) failure.value = `분석을 불러오지 못했어요. 원래 오류: ${errorText(error)}`;
    }
  }

  /** The tab asks again when the list's text moves (setting an unchanged record changes nothing). */
  async function setCompany(company: CompanyRecord | null) {
    if (!workspaces) return;
    await workspaces.setCompany(company);
  }

  return { answer, failure, refresh, setCompany, canEditCompany: workspaces !== undefined };
}

export type AnalysisController = ReturnType<typeof createAnalysisController>;

/** A new id: a letter ("s" staff, "f" fixed cost, "i" income), the time in base 36 and four random base-36 characters. */
export function newCompanyId(letter: 's' | 'f' | 'i', now = Date.now()): string {
  const random = Array.from(crypto.getRandomValues(new Uint8Array(4)), (b) => (b % 36).toString(36)).join('');
  return `${letter}${now.toString(36)}${random}`;
}
