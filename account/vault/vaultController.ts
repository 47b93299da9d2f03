// The signed-in user's encrypted vault: loading, creating, unlocking,
// recovering and resetting it, and keeping it in step with the local store.

import { effect, signal } from '@preact/signals';
import type { SupabaseClient } from '@supabase/supabase-js';
import type { AccountController } from '../session/controller';
import { VAULT_DIRTY_PREFIX, VAULT_KEY_PREFIX } from '../session/controller';
import { composeError, messageOf, SESSION_LOST, USER_CHANGED } from '../session/errors';
import type { AccountPhase, SyncStatus } from '../session/phase';
import {
  checkKeySetting,
  fromBase64,
  newKeySetting,
  normaliseRecoveryKey,
  open,
  openText,
  passwordKey,
  randomBytes,
  recoveryKeyText,
  recoveryWrappingKey,
  seal,
  sealText,
  toBase64,
  type KeySetting,
} from './crypto';
import { createSyncEngine, type EngineStatus, type SaveAnswer, type SyncEngine } from './syncEngine';
import { lostTeamNotice, openTeamKeys, teamFormatMessage, type TeamKeys } from '../team/teamKeys';
import {
  fetchMembership,
  fetchTeamPrivate,
  fetchTeamRow,
  saveTeamPrivate,
  saveTeamText,
  type Membership,
  type TeamRole,
} from '../team/teamRows';
import { combinedStatus, createTeamSplitter, type TeamParts, type TeamSplitter } from '../team/teamSync';

const ROW_COLUMNS = 'rev,format,kdf,key_by_pass,key_by_recovery,ciphertext,updated_at';
export const PASSWORD_MINIMUM = 10;

export interface VaultRow {
  rev: number;
  format: number;
  kdf: KeySetting;
  key_by_pass: string;
  key_by_recovery: string;
  ciphertext: string;
  updated_at: string;
}

/** What the vault needs of the window's workspace store. */
export interface VaultStore {
  buildBundle(): Promise<string>;
  applyBundle(text: string): Promise<void>;
  /** The engine's team split of a store text, and the merge of a member's texts. */
  splitTeam(text: string): Promise<TeamParts>;
  mergeTeam(team: string, owner: string | null): Promise<string>;
  /** Reading it subscribes an effect to every change of the workspaces. */
  changes(): unknown;
}

export type Decision = 'take-server' | 'push-local' | 'conflict';

export interface TeamRef {
  id: string;
  role: TeamRole;
}

export const LEFT_TEAM_NOTICE = '팀에서 빠져서 팀에 들어가기 전 설정으로 돌아왔어요';

/** Opening could not finish for a reason of the server's: the phase becomes "load-failed", never "locked". */
export class LoadFailure extends Error {}

export function decide(dirtyRev: number | null, local: string, server: string, serverRev: number): Decision {
  if (dirtyRev === null || local === server) return 'take-server';
  if (dirtyRev === serverRev) return 'push-local';
  return 'conflict';
}

/**
 * The same rule over a team's two rows: unsaved edits of either part keep the
 * local store when each marker names its own row's revision. With edits of the
 * owner-only part alone, the local team part must still be the server's, so
 * that pushing never reverts what another member saved meanwhile.
 */
export function decideTeam(
  dirty: { team: number | null; owner: number | null },
  local: string,
  server: string,
  revs: { team: number; owner: number | null },
  localTeamPartIsServer: () => Promise<boolean>,
): Promise<Decision> | Decision {
  if ((dirty.team === null && dirty.owner === null) || local === server) return 'take-server';
  if (dirty.owner !== null && dirty.owner !== revs.owner) return 'conflict';
  if (dirty.team !== null) return dirty.team === revs.team ? 'push-local' : 'conflict';
  return localTeamPartIsServer().then((same) => (same ? 'push-local' : 'conflict'));
}

function storage(): Storage | null {
  try {
    return localStorage;
  } catch {
    return null;
  }
}

export function createVaultController(account: AccountController, store: VaultStore) {
  const status = signal<SyncStatus>('saved');
  const savedAt = signal<string | null>(null);
  const saveError = signal<string | null>(null);
  const notice = signal<string | null>(null);
  const team = signal<TeamRef | null>(null);
  const lostTeam = signal<TeamRef | null>(null);
  let who: { id: string; email: string } | null = null;
  let row: VaultRow | null = null;
  let key: Uint8Array | null = null;
  let teamKeys: TeamKeys | null = null;
  let engine: SyncEngine | null = null;
  let splitter: TeamSplitter | null = null;
  let stopWatch: (() => void) | null = null;

  const keyName = (uid: string) => `${VAULT_KEY_PREFIX}${uid}`;
  const dirtyName = (uid: string) => `${VAULT_DIRTY_PREFIX}${uid}`;
  const teamDirtyName = (uid: string, teamId: string) => `${VAULT_DIRTY_PREFIX}${uid}:team:${teamId}`;
  // Unsaved edits of the owner-only part (expenses, summaries) survive a restart too.
  const ownerDirtyName = (uid: string, teamId: string) => `${teamDirtyName(uid, teamId)}:owner`;
  const readDirtyAt = (name: string) => {
    const text = storage()?.getItem(name);
    return text && /^\d+$/.test(text) ? Number(text) : null;
  };
  const writeDirtyAt = (name: string, rev: number | null) => {
    if (rev === null) storage()?.removeItem(name);
    else storage()?.setItem(name, String(rev));
  };
  const readDirty = (uid: string) => readDirtyAt(dirtyName(uid));
  const writeDirty = (uid: string, rev: number | null) => writeDirtyAt(dirtyName(uid), rev);

  const client = async (): Promise<SupabaseClient> => {
    const c = await account.client();
    if (!c) throw new Error(SESSION_LOST);
    return c;
  };

  const setReady = () => {
    if (who) account.phase.value = { kind: 'ready', email: who.email, status: status.peek() };
  };
  const setStatus = (next: SyncStatus) => {
    status.value = next;
    if (account.phase.peek().kind === 'ready') setReady();
  };

  const stopSync = () => {
    engine?.stop();
    engine = null;
    splitter?.stop();
    splitter = null;
    stopWatch?.();
    stopWatch = null;
  };

  /** Every later change of the workspaces is handed to `push` while `alive` holds. */
  const watchStore = (push: (text: string) => void, alive: () => boolean) => {
    let first = true;
    stopWatch = effect(() => {
      store.changes();
      if (first) {
        first = false;
        return;
      }
      void store.buildBundle().then((text) => {
        if (alive()) push(text);
      });
    });
  };

  const checkUser = (uid: string) => {
    if (who?.id !== uid) throw new Error(USER_CHANGED);
  };
  /** A server step of opening: its failure ends the opening in "load-failed". */
  const loadStep = async <T>(uid: string, step: () => Promise<T>): Promise<T> => {
    let answer: T;
    try {
      answer = await step();
    } catch (error) {
      throw new LoadFailure(messageOf(error));
    }
    checkUser(uid);
    return answer;
  };

  const fetchRow = async (uid: string): Promise<VaultRow | null> => {
    const { data, error } = await (await client()).from('vaults').select(ROW_COLUMNS).eq('user_id', uid).maybeSingle();
    if (error) throw new Error(error.message);
    return (data as VaultRow | null) ?? null;
  };

  const conditionalUpdate = async (
    uid: string,
    rev: number,
    changes: Partial<VaultRow>,
  ): Promise<{ rev: number; updated_at: string } | null> => {
    const { data, error } = await (
      await client()
    )
      .from('vaults')
      .update({ ...changes, rev: rev + 1 })
      .eq('user_id', uid)
      .eq('rev', rev)
      .select('rev,updated_at')
      .maybeSingle();
    if (error) throw new Error(error.message);
    return (data as { rev: number; updated_at: string } | null) ?? null;
  };

  /** Opens the row with the vault key; unreadable data is reported before anything is applied. */
  const openRow = async (uid: string, vaultKey: Uint8Array, opened: VaultRow, forceServer: boolean) => {
    const text = await openText(vaultKey, opened.ciphertext);
    if (opened.format !== 1 && opened.format !== 2) {
      throw new Error(`이 버전이 읽지 못하는 보관함 형식이에요 (형식 ${opened.format}). 앱을 새 버전으로 바꿔 주세요`);
    }
    let parsed: { v?: unknown };
    try {
      parsed = JSON.parse(text) as { v?: unknown };
    } catch {
      throw new Error('보관함 내용을 읽지 못했어요');
    }
    if (![1, 2, 3, 4].includes(parsed?.v as number)) {
      throw new Error(`이 버전이 읽지 못하는 보관함 내용이에요 (v${String(parsed?.v)}). 앱을 새 버전으로 바꿔 주세요`);
    }
    const membership = await loadStep(uid, async () => fetchMembership(await client()));
    let lost: TeamRef | null = null;
    if (membership) {
      const keys = await openTeamKeys(vaultKey, membership);
      if (keys) return openTeam(uid, vaultKey, opened, membership, keys, forceServer);
      lost = { id: membership.team_id, role: membership.role };
    }
    let personal = opened;
    let takeServer = forceServer;
    let left = false;
    if (opened.format === 2 && !membership) {
      // The team is gone (left, removed or deleted): back to the settings from before it.
      const saved = await loadStep(uid, () => conditionalUpdate(uid, opened.rev, { format: 1 }));
      if (!saved) throw new LoadFailure('다른 기기에서 방금 바뀌었어요. 다시 해 주세요');
      personal = { ...opened, format: 1, rev: saved.rev, updated_at: saved.updated_at };
      takeServer = true;
      left = true;
    }
    const local = await store.buildBundle();
    const decision = takeServer ? 'take-server' : decide(readDirty(uid), local, text, personal.rev);
    // The store is about to change under whatever synchronised it before: that must not save it.
    stopSync();
    if (decision === 'take-server') {
      if (local !== text) await store.applyBundle(text);
      writeDirty(uid, null);
    }
    checkUser(uid);
    row = personal;
    key = vaultKey;
    teamKeys = null;
    team.value = null;
    lostTeam.value = lost;
    if (lost) notice.value = lostTeamNotice(lost.role);
    else if (left) notice.value = LEFT_TEAM_NOTICE;
    startSync(uid, personal.rev, text);
    savedAt.value = personal.updated_at;
    status.value = 'saved';
    setReady();
    if (decision === 'push-local') engine?.push(local);
    if (decision === 'conflict') engine?.halt();
  };

  /** The team opened instead of the personal vault; its store replaces or meets the local one. */
  const openTeam = async (
    uid: string,
    vaultKey: Uint8Array,
    personal: VaultRow,
    membership: Membership,
    keys: TeamKeys,
    forceServer: boolean,
  ) => {
    const teamId = membership.team_id;
    const teamRow = await loadStep(uid, async () => fetchTeamRow(await client(), teamId));
    if (teamRow.format !== 1) throw new LoadFailure(teamFormatMessage(teamRow.format));
    const ownerRow = keys.owner ? await loadStep(uid, async () => fetchTeamPrivate(await client(), teamId)) : null;
    const { teamText, ownerText, merged } = await loadStep(uid, async () => {
      const teamText = await openText(keys.team, teamRow.team_ciphertext);
      const ownerText = ownerRow && keys.owner ? await openText(keys.owner, ownerRow.ciphertext) : null;
      return { teamText, ownerText, merged: await store.mergeTeam(teamText, ownerText) };
    });
    const dirtyKey = teamDirtyName(uid, teamId);
    const ownerDirtyKey = ownerDirtyName(uid, teamId);
    const dirty = { team: readDirtyAt(dirtyKey), owner: ownerRow ? readDirtyAt(ownerDirtyKey) : null };
    const local = await store.buildBundle();
    const decision = forceServer
      ? 'take-server'
      : await decideTeam(
          dirty,
          local,
          merged,
          { team: teamRow.rev, owner: ownerRow?.rev ?? null },
          async () => (await store.splitTeam(local)).team === teamText,
        );
    stopSync();
    if (decision === 'take-server') {
      if (local !== merged) await store.applyBundle(merged);
      writeDirtyAt(dirtyKey, null);
      writeDirtyAt(ownerDirtyKey, null);
    }
    checkUser(uid);
    row = personal;
    key = vaultKey;
    teamKeys = keys;
    team.value = { id: teamId, role: membership.role };
    lostTeam.value = null;
    const pair = startTeamSync(uid, teamId, keys, {
      team: { rev: teamRow.rev, text: teamText, at: teamRow.updated_at },
      owner: ownerRow && ownerText !== null ? { rev: ownerRow.rev, text: ownerText, at: ownerRow.updated_at } : null,
    });
    setReady();
    if (decision === 'push-local') await pair.pushNow(local);
    if (decision === 'conflict') pair.halt();
  };

  const startTeamSync = (
    uid: string,
    teamId: string,
    keys: TeamKeys,
    opened: {
      team: { rev: number; text: string; at: string };
      owner: { rev: number; text: string; at: string } | null;
    },
  ): TeamSplitter => {
    stopSync();
    let teamStatus: EngineStatus = { kind: 'saved', at: opened.team.at };
    let ownerStatus: EngineStatus | null = opened.owner ? { kind: 'saved', at: opened.owner.at } : null;
    const publish = () => {
      const next = combinedStatus(teamStatus, ownerStatus);
      if (next.kind === 'saved') savedAt.value = next.at;
      saveError.value = next.kind === 'error' ? next.error : null;
      setStatus(next.kind);
    };
    const sealedSave =
      (sealWith: Uint8Array, write: typeof saveTeamText) =>
      async (text: string, atRev: number): Promise<SaveAnswer> => {
        const saved = await write(await client(), teamId, atRev, await sealText(sealWith, text));
        if (who?.id !== uid) return { kind: 'error', error: USER_CHANGED };
        return saved ? { kind: 'saved', rev: saved.rev, at: saved.updated_at } : { kind: 'conflict' };
      };
    const teamEngine = createSyncEngine({
      rev: opened.team.rev,
      lastSaved: opened.team.text,
      save: sealedSave(keys.team, saveTeamText),
      onStatus: (next) => {
        teamStatus = next;
        publish();
      },
      onDirty: (rev) => writeDirtyAt(teamDirtyName(uid, teamId), rev),
    });
    const ownerEngine =
      opened.owner && keys.owner
        ? createSyncEngine({
            rev: opened.owner.rev,
            lastSaved: opened.owner.text,
            save: sealedSave(keys.owner, saveTeamPrivate),
            onStatus: (next) => {
              ownerStatus = next;
              publish();
            },
            onDirty: (rev) => writeDirtyAt(ownerDirtyName(uid, teamId), rev),
          })
        : null;
    const pair = createTeamSplitter({
      split: (text) => store.splitTeam(text),
      team: teamEngine,
      owner: ownerEngine,
      onSplitError: (error) => {
        teamStatus = { kind: 'error', error: messageOf(error) };
        publish();
      },
    });
    splitter = pair;
    publish();
    watchStore(
      (text) => pair.push(text),
      () => splitter === pair,
    );
    return pair;
  };

  const startSync = (uid: string, rev: number, lastSaved: string) => {
    stopSync();
    const current = createSyncEngine({
      rev,
      lastSaved,
      save: async (text, atRev): Promise<SaveAnswer> => {
        if (!key) return { kind: 'error', error: SESSION_LOST };
        const sealed = await sealText(key, text);
        const saved = await conditionalUpdate(uid, atRev, { ciphertext: sealed });
        if (who?.id !== uid) return { kind: 'error', error: USER_CHANGED };
        if (!saved) return { kind: 'conflict' };
        if (row) row = { ...row, rev: saved.rev, ciphertext: sealed, updated_at: saved.updated_at };
        return { kind: 'saved', rev: saved.rev, at: saved.updated_at };
      },
      onStatus: (next) => {
        if (next.kind === 'saved') savedAt.value = next.at;
        saveError.value = next.kind === 'error' ? next.error : null;
        setStatus(next.kind);
      },
      onDirty: (rev) => writeDirty(uid, rev),
    });
    engine = current;
    watchStore(
      (text) => current.push(text),
      () => engine === current,
    );
  };

  const load = async (user: { id: string; email: string }): Promise<AccountPhase> => {
    who = user;
    row = null;
    key = null;
    stopSync();
    const fetched = await fetchRow(user.id);
    if (who?.id !== user.id) throw new Error(USER_CHANGED);
    if (!fetched) return { kind: 'new', email: user.email };
    const deviceKey = await account.secrets.get(keyName(user.id)).catch(() => null);
    if (deviceKey) {
      try {
        await openRow(user.id, fromBase64(deviceKey), fetched, false);
        return { kind: 'ready', email: user.email, status: status.peek() };
      } catch (error) {
        // A stale or foreign device key falls through to the password; the server's failures do not.
        if (error instanceof LoadFailure || messageOf(error) === USER_CHANGED) throw error;
      }
    }
    row = fetched;
    return { kind: 'locked', email: user.email };
  };

  account.onSignedIn.value = load;
  account.onSignedOut.value = () => {
    stopSync();
    who = null;
    row = null;
    key = null;
    teamKeys = null;
    team.value = null;
    lostTeam.value = null;
    notice.value = null;
  };

  /** A load failure met while opening: the phase says so, with the retry. */
  const failLoad = (user: { id: string; email: string }, error: unknown): string => {
    const text = composeError('보관함을 불러오지 못했어요.', error);
    if (who?.id === user.id) account.phase.value = { kind: 'load-failed', email: user.email, error: text };
    return text;
  };

  // A device key that cannot be stored only costs the password on the next start.
  const storeDeviceKey = (uid: string, raw: Uint8Array) =>
    account.secrets.set(keyName(uid), toBase64(raw)).catch(() => {});

  /** The window's store written over both team rows, then the vault reopened from what was written. */
  const keepMineInTeam = async (user: { id: string; email: string }, teamId: string, keys: TeamKeys) => {
    try {
      const c = await client();
      const parts = await store.splitTeam(await store.buildBundle());
      const current = await fetchTeamRow(c, teamId);
      checkUser(user.id);
      if (!(await saveTeamText(c, teamId, current.rev, await sealText(keys.team, parts.team))))
        return '또 바뀌었어요. 다시 해 주세요';
      checkUser(user.id);
      if (keys.owner) {
        const owner = await fetchTeamPrivate(c, teamId);
        checkUser(user.id);
        if (!(await saveTeamPrivate(c, teamId, owner.rev, await sealText(keys.owner, parts.owner))))
          return '또 바뀌었어요. 다시 해 주세요';
        checkUser(user.id);
      }
      const fetched = await fetchRow(user.id);
      checkUser(user.id);
      if (!fetched || !key) return '계정에 보관함이 없어요';
      await openRow(user.id, key, fetched, true);
      return null;
    } catch (error) {
      if (error instanceof LoadFailure) return failLoad(user, error);
      return messageOf(error);
    }
  };

  return {
    status,
    savedAt,
    saveError,
    notice,
    team,
    lostTeam,
    async create(password: string): Promise<string | null> {
      const user = who;
      if (!user) return SESSION_LOST;
      try {
        const vaultKey = randomBytes(32);
        const setting = newKeySetting();
        const recovery = recoveryKeyText();
        const local = await store.buildBundle();
        const record = {
          user_id: user.id,
          rev: 1,
          format: 1,
          kdf: setting,
          key_by_pass: await seal(await passwordKey(password, setting), vaultKey),
          key_by_recovery: await seal(await recoveryWrappingKey(recovery), vaultKey),
          ciphertext: await sealText(vaultKey, local),
        };
        const { data, error } = await (await client()).from('vaults').insert(record).select('rev,updated_at').single();
        if (who?.id !== user.id) return USER_CHANGED;
        if (error) {
          if (error.code === '23505') {
            account.phase.value = await load(user).catch(
              (e: unknown) =>
                ({
                  kind: 'load-failed',
                  email: user.email,
                  error: composeError('보관함을 불러오지 못했어요.', e),
                }) as AccountPhase,
            );
            return '다른 기기에서 이미 보관함을 만들었어요. 그때 정한 보관 비밀번호로 열어 주세요';
          }
          return composeError('보관함을 만들지 못했어요.', error);
        }
        const saved = data as { rev: number; updated_at: string };
        account.recoveryKey.value = recovery;
        try {
          await openRow(user.id, vaultKey, { ...record, rev: saved.rev, updated_at: saved.updated_at }, true);
        } catch (error) {
          if (!(error instanceof LoadFailure)) throw error;
          await storeDeviceKey(user.id, vaultKey);
          return failLoad(user, error);
        }
        await storeDeviceKey(user.id, vaultKey);
        return null;
      } catch (error) {
        return composeError('보관함을 만들지 못했어요.', error);
      }
    },
    async unlock(password: string): Promise<string | null> {
      const user = who;
      if (!user || !row) return SESSION_LOST;
      let vaultKey: Uint8Array;
      try {
        const passKey = await passwordKey(password, checkKeySetting(row.kdf));
        try {
          vaultKey = await open(passKey, row.key_by_pass);
        } catch {
          return '보관 비밀번호가 맞지 않아요';
        }
      } catch (error) {
        return messageOf(error);
      }
      try {
        await openRow(user.id, vaultKey, row, false);
        await storeDeviceKey(user.id, vaultKey);
        return null;
      } catch (error) {
        if (messageOf(error) === USER_CHANGED) return USER_CHANGED;
        if (error instanceof LoadFailure) {
          // The password was right: the retry opens with the device key.
          await storeDeviceKey(user.id, vaultKey);
          return failLoad(user, error);
        }
        return composeError('보관함 내용을 열지 못했어요(망가졌을 수 있어요).', error);
      }
    },
    async recover(recoveryKey: string, password: string): Promise<string | null> {
      const user = who;
      const current = row;
      if (!user || !current) return SESSION_LOST;
      let updated = false;
      try {
        let vaultKey: Uint8Array;
        try {
          vaultKey = await open(await recoveryWrappingKey(normaliseRecoveryKey(recoveryKey)), current.key_by_recovery);
        } catch {
          return '복구 키가 맞지 않아요';
        }
        const setting = newKeySetting();
        const keyByPass = await seal(await passwordKey(password, setting), vaultKey);
        const saved = await conditionalUpdate(user.id, current.rev, { kdf: setting, key_by_pass: keyByPass });
        if (who?.id !== user.id) return USER_CHANGED;
        if (!saved) {
          account.phase.value = await load(user);
          return '다른 기기에서 방금 바뀌었어요. 다시 해 주세요';
        }
        updated = true;
        try {
          await openRow(
            user.id,
            vaultKey,
            { ...current, kdf: setting, key_by_pass: keyByPass, rev: saved.rev, updated_at: saved.updated_at },
            false,
          );
        } catch (error) {
          if (!(error instanceof LoadFailure)) throw error;
          await storeDeviceKey(user.id, vaultKey);
          return failLoad(user, error);
        }
        await storeDeviceKey(user.id, vaultKey);
        return null;
      } catch (error) {
        return composeError(
          updated ? '보관 비밀번호는 새로 바뀌었어요. 다만 보관함 내용을 열지 못했어요.' : '복구하지 못했어요.',
          error,
        );
      }
    },
    async resetVault(): Promise<string | null> {
      const user = who;
      if (!user) return SESSION_LOST;
      stopSync();
      try {
        const { error } = await (await client()).from('vaults').delete().eq('user_id', user.id);
        if (error) return composeError('보관함을 지우지 못했어요.', error);
      } catch (error) {
        return composeError('보관함을 지우지 못했어요.', error);
      }
      row = null;
      key = null;
      await account.secrets.remove(keyName(user.id)).catch(() => {});
      writeDirty(user.id, null);
      if (who?.id !== user.id) return USER_CHANGED;
      account.phase.value = { kind: 'new', email: user.email };
      return null;
    },
    async takeServer(): Promise<string | null> {
      const user = who;
      if (!user || !key) return '로그인이 풀렸어요';
      let fetched: VaultRow | null;
      try {
        fetched = await fetchRow(user.id);
      } catch (error) {
        return messageOf(error);
      }
      if (who?.id !== user.id) return USER_CHANGED;
      if (!fetched) return '계정에 보관함이 없어요';
      try {
        await openRow(user.id, key, fetched, true);
        return null;
      } catch (error) {
        if (messageOf(error) === USER_CHANGED) return USER_CHANGED;
        if (error instanceof LoadFailure) return failLoad(user, error);
        return composeError(
          '계정 보관함을 열지 못했어요. 다른 기기에서 새로 만들었다면 로그아웃 뒤 다시 로그인해 주세요.',
          error,
        );
      }
    },
    async keepMine(): Promise<string | null> {
      const user = who;
      if (!user || !key) return SESSION_LOST;
      if (team.peek() && teamKeys) return keepMineInTeam(user, team.peek()!.id, teamKeys);
      try {
        const fetched = await fetchRow(user.id);
        if (who?.id !== user.id) return USER_CHANGED;
        if (!fetched) return '계정에 보관함이 없어요';
        const local = await store.buildBundle();
        const saved = await conditionalUpdate(user.id, fetched.rev, { ciphertext: await sealText(key, local) });
        if (who?.id !== user.id) return USER_CHANGED;
        if (!saved) return '또 바뀌었어요. 다시 해 주세요';
        engine?.reset(saved.rev, local);
        savedAt.value = saved.updated_at;
        setStatus('saved');
        engine?.push(local);
        return null;
      } catch (error) {
        return messageOf(error);
      }
    },
    retry() {
      engine?.retry();
      splitter?.retry();
    },
    ackNotice() {
      notice.value = null;
    },
    ackRecoveryKey() {
      account.recoveryKey.value = null;
    },
  };
}

export type VaultController = ReturnType<typeof createVaultController>;
