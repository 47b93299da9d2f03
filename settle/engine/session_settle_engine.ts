// The settlement screen's engine: one session of the engine worker
// (session/web/client.ts) per workspace. Each method is one or two calls;
// the answers are reshaped for the screen, nothing is computed here.

import type { EngineClient, Session } from '../../session/web/client';
import type {
  ImportAnswer as SessionImportAnswer,
  ScreenFacts,
  SettlementAnswer,
} from '../../session/web/session_types';
import type { DonationFile, ImportAnswer, SettleEngine, StateAnswer } from '../engine_client';
import { warmUpEngine } from './engine_warm_up';
import type { PayoutState } from '../types';

const utf8 = new TextEncoder();

/**
 * A file's bytes as the session reads them (the engine decodes every text
 * itself). A copy: the bytes are transferred to the worker, and the caller
 * keeps its files (they move to the next workspace's screen).
 */
function bytesOf(file: DonationFile): Uint8Array {
  return file.bytes ? file.bytes.slice() : utf8.encode(file.text ?? '');
}

export function sessionSettleEngine(client: EngineClient, today?: string): SettleEngine {
  let opened: Promise<Session> | null = null;
  const session = () => (opened ??= client.openSession(today ? { today } : {}));
  let state: PayoutState | null = null;

  // What the editors show about the file changes only with the file, the
  // platform's unit or the fee rules: other changes reuse the last answer.
  let lastFacts: ScreenFacts | null = null;
  async function facts(): Promise<ScreenFacts> {
    lastFacts = await (await session()).call('screenFacts', {});
    return lastFacts;
  }
  async function factsAfter(config: Record<string, unknown> | undefined): Promise<ScreenFacts> {
    const touchesFacts = !config || ['sourceFees', 'unitKrw', 'platform'].some((key) => key in config);
    return lastFacts && !touchesFacts ? lastFacts : facts();
  }

  async function importAnswer(answer: SessionImportAnswer): Promise<ImportAnswer> {
    const f = await facts();
    return {
      file: answer.file,
      imported: answer.imported,
      cards: answer.cards,
      computed: answer.computed,
      computeError: answer.computeError,
      problem: answer.problem?.problem ?? null,
      fileSeason: answer.fileSeason,
      sources: f.sources,
      unassignedWon: f.unassignedWon,
      displayUnitKrw: f.displayUnitKrw,
      result: answer.settlement.result,
    };
  }

  async function stateAnswer(answer: SettlementAnswer, config?: Record<string, unknown>): Promise<StateAnswer> {
    if (answer.state !== undefined) state = JSON.parse(answer.state) as PayoutState;
    const f = await factsAfter(config);
    return { state: state!, result: answer.result, sources: f.sources, displayUnitKrw: f.displayUnitKrw };
  }

  return {
    presets: async () => (await client.call('platformPresets', {})).presets,
    setState: async (saved) => {
      const text = typeof saved === 'string' ? saved : JSON.stringify(saved ?? {});
      const cleaned = (await client.call('cleanState', { state: text })).state;
      state = JSON.parse(cleaned) as PayoutState;
      const answer = await stateAnswer(await (await session()).call('setPayoutState', { state: cleaned }));
      warmUpEngine(client);
      return answer;
    },
    acceptFiles: async (files) =>
      importAnswer(await (await session()).acceptFiles(files.map((f) => ({ name: f.name, bytes: bytesOf(f) })))),
    forgetFile: async () => importAnswer(await (await session()).call('forgetFile', {})),
    setImportOptions: async (change) => importAnswer(await (await session()).call('setImportOptions', change)),
    setMapping: async (mapping) => importAnswer(await (await session()).call('setMapping', { mapping })),
    reassignColumn: (mapping, header, role) => client.call('reassignColumn', { mapping, header, role }),
    assignDonation: async (key, name) => importAnswer(await (await session()).call('assignDonation', { key, name })),
    setRank: async (round, name, rank) => {
      const s = await session();
      await s.call('setRank', { round, name, rank });
      return importAnswer(await s.call('setImportOptions', {}));
    },
    changeState: async (change) => {
      const set: Record<string, unknown> = {};
      if (change.enabled !== undefined) set.enabled = change.enabled;
      if (change.answered !== undefined) set.answered = change.answered;
      return stateAnswer(
        await (
          await session()
        ).call('changePayoutState', {
          ...(change.config ? { config: change.config } : {}),
          ...(change.rules ? { rules: change.rules } : {}),
          ...(Object.keys(set).length > 0 ? { set } : {}),
        }),
        change.config ?? {},
      );
    },
    choosePlatform: async (platform) => {
      const answer = await (await session()).call('choosePlatform', { platform: platform as 'panda' });
      state = JSON.parse(answer.state) as PayoutState;
      return { changed: answer.changed, state, imported: await importAnswer(answer.imported) };
    },
    applyDefaultRate: async (names) => stateAnswer(await (await session()).call('applyDefaultRate', { names })),
    setSourceDeduction: async (source, pct) =>
      stateAnswer(await (await session()).call('setSourceDeduction', { source, pct })),
    carryOver: async () => (await (await session()).call('carryOver', {})).carryOver,
    clearForNewSeason: async () => stateAnswer(await (await session()).call('clearForNewSeason', {})),
    previewPayout: async (rules, config) => (await (await session()).call('previewPayout', { rules, config })).result,
    session,
    stateAnswerOf: (answer) => stateAnswer(answer),
    close: async () => {
      if (opened) await (await opened).close();
      opened = null;
    },
  };
}
