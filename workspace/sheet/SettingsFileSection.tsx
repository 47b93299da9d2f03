// "다른 기기로 옮기기": export every workspace into one password-sealed file,
// or replace them with the workspaces of such a file. Sealing and opening run
// in the engine's worker (WebCrypto around the engine's file layout).

import { useEffect, useState } from 'preact/hooks';
import type { PlatformBridge } from '../../desktop/bridge/platform';
import type { EngineClient } from '../../session/web/client';
import { localDate } from '../store/records';
import { errorText } from '../store/storeTexts';
import type { WorkspaceStore } from '../store/workspaceStore';
import { Button, Download, FolderOpen, Lock, StatusLine, type Tone } from '../ui';
import {
  exportLead,
  exportSavedMessage,
  importConfirmText,
  importDoneText,
  openFailureText,
  PASSWORD_LABEL,
  passwordReady,
  passwordWarning,
  pickLabel,
  SAVE_CANCELLED,
  SETTINGS_FILE_TYPE,
  type SettingsFilePick,
} from './settingsTexts';

interface Status {
  tone: Tone;
  text: string;
}

export interface SettingsFileDeps {
  store: WorkspaceStore;
  engine: Pick<EngineClient, 'call'>;
  bridge: PlatformBridge;
}

function ExportForm({ store, engine, bridge }: SettingsFileDeps) {
  const [password, setPassword] = useState('');
  const [again, setAgain] = useState('');
  const [working, setWorking] = useState(false);
  const [status, setStatus] = useState<Status | null>(null);
  const warning = passwordWarning(password, again);
  const ready = passwordReady(password, again);
  async function save() {
    setWorking(true);
    setStatus({ tone: 'busy', text: '잠그는 중' });
    try {
      const bundle = await store.buildBundle();
      const now = new Date();
      const [{ text }, { text: name }] = await Promise.all([
        engine.call('sealSettings', { bundle, password, madeAt: now.toISOString() }),
        engine.call('settingsFileName', { date: localDate(now) }),
      ]);
      const saved = await bridge.saveFile(name, new TextEncoder().encode(text), SETTINGS_FILE_TYPE);
      setStatus(saved ? { tone: 'ok', text: exportSavedMessage(name) } : { tone: 'muted', text: SAVE_CANCELLED });
    } catch (error) {
      setStatus({ tone: 'bad', text: `설정 파일을 저장하지 못했어요. 원래 오류: ${errorText(error)}` });
    } finally {
      setWorking(false);
    }
  }
  return (
    <form
      class="settings-form"
      onSubmit={(event) => {
        event.preventDefault();
        if (ready && !working) void save();
      }}
    >
      <p>{exportLead(store.list.value.length)}</p>
      <label class="field">
        <span class="field-label">{PASSWORD_LABEL}</span>
        <input
          class="input"
          type="password"
          autoComplete="new-password"
          value={password}
          data-autofocus
          onInput={(e) => setPassword(e.currentTarget.value)}
        />
      </label>
      <label class="field">
        <span class="field-label">한 번 더</span>
        <input
          class="input"
          type="password"
          autoComplete="new-password"
          value={again}
          onInput={(e) => setAgain(e.currentTarget.value)}
        />
      </label>
      {warning && (
        <p class="field-hint warn" role="status">
          {warning}
        </p>
      )}
      <Button type="submit" variant="primary" icon={Lock} disabled={!ready || working}>
        {working ? '잠그는 중' : '잠가서 저장'}
      </Button>
      {status && status.tone !== 'busy' && <StatusLine tone={status.tone}>{status.text}</StatusLine>}
    </form>
  );
}

function ImportForm({ store, engine, onDone }: SettingsFileDeps & { onDone: (status: Status) => void }) {
  const [file, setFile] = useState<{ name: string; text: string; pick: SettingsFilePick } | null>(null);
  const [password, setPassword] = useState('');
  const [working, setWorking] = useState(false);
  const [status, setStatus] = useState<Status | null>(null);
  const [pending, setPending] = useState<{ bundle: string; names: string[] } | null>(null);

  async function onPick(event: Event) {
    const input = event.currentTarget as HTMLInputElement;
    const picked = input.files?.[0];
    input.value = '';
    if (!picked) return;
    const text = await picked.text();
    setFile({ name: picked.name, text, pick: pickLabel(picked.name, text) });
    setStatus(null);
    setPending(null);
  }

  async function open() {
    if (!file) return;
    setWorking(true);
    setStatus(null);
    try {
      const { text: bundle } = await engine.call('openSettings', { text: file.text, password });
      const summary = await engine.call('readBundle', { text: bundle });
      setPending({ bundle, names: summary.list.map((entry) => entry.name) });
    } catch (error) {
      const message = error instanceof Error ? error.message : String(error);
      const known =
        message.startsWith('파일을 읽지 못했어요.') ||
        message === '비밀번호가 맞지 않아요' ||
        message === '모아셈 설정 파일이 아니에요';
      setStatus({
        tone: 'bad',
        text: openFailureText(known ? message : `파일을 읽지 못했어요. 원래 오류: ${message}`, !navigator.onLine),
      });
    } finally {
      setWorking(false);
    }
  }

  if (pending) {
    return (
      <div class="confirm-strip" role="alertdialog" aria-label="작업공간 바꾸기 확인">
        <p>{importConfirmText(store.list.value.length, pending.names)}</p>
        <div class="confirm-actions">
          <Button
            variant="primary"
            size="small"
            data-autofocus
            onClick={() => {
              const chosen = pending;
              setPending(null);
              void store
                .applyBundle(chosen.bundle)
                .then(() => onDone({ tone: 'ok', text: importDoneText(chosen.names.length) }))
                .catch((error) =>
                  setStatus({ tone: 'bad', text: `파일을 읽지 못했어요. 원래 오류: ${errorText(error)}` }),
                );
            }}
          >
            바꾸기
          </Button>
          <Button variant="ghost" size="small" onClick={() => setPending(null)}>
            그만두기
          </Button>
        </div>
      </div>
    );
  }

  return (
    <form
      class="settings-form"
      onSubmit={(event) => {
        event.preventDefault();
        if (file?.pick.ok && !working) void open();
      }}
    >
      <label class="btn btn-outline file-pick">
        <FolderOpen aria-hidden="true" />
        <span>{file ? file.pick.label : '설정 파일 고르기'}</span>
        <input
          class="visually-hidden"
          type="file"
          accept=".json,application/json"
          data-autofocus
          onChange={(event) => void onPick(event)}
        />
      </label>
      {file?.pick.ok && (
        <>
          <label class="field">
            <span class="field-label">파일 비밀번호</span>
            <input
              class="input"
              type="password"
              autoComplete="current-password"
              value={password}
              onInput={(e) => setPassword(e.currentTarget.value)}
            />
          </label>
          <Button type="submit" variant="primary" disabled={working || password === ''}>
            {working ? '여는 중' : '열기'}
          </Button>
        </>
      )}
      {file && !file.pick.ok && <StatusLine tone="bad">{file.pick.label}</StatusLine>}
      {status && <StatusLine tone={status.tone}>{status.text}</StatusLine>}
    </form>
  );
}

export function SettingsFileSection({
  onFormChange,
  ...deps
}: SettingsFileDeps & { onFormChange: (open: boolean) => void }) {
  const [form, setForm] = useState<'export' | 'import' | null>(null);
  const [done, setDone] = useState<Status | null>(null);
  useEffect(() => onFormChange(form !== null), [form]);
  const toggle = (next: 'export' | 'import') => {
    setDone(null);
    setForm(form === next ? null : next);
  };
  return (
    <section class="settings-file" aria-labelledby="settings-file-heading">
      <h3 id="settings-file-heading">다른 기기로 옮기기</h3>
      <div class="settings-buttons">
        <Button variant="secondary" icon={Download} aria-expanded={form === 'export'} onClick={() => toggle('export')}>
          파일로 내보내기
        </Button>
        <Button
          variant="secondary"
          icon={FolderOpen}
          aria-expanded={form === 'import'}
          onClick={() => toggle('import')}
        >
          파일에서 가져오기
        </Button>
      </div>
      {form === 'export' && <ExportForm {...deps} />}
      {form === 'import' && (
        <ImportForm
          {...deps}
          onDone={(status) => {
            setForm(null);
            setDone(status);
          }}
        />
      )}
      {done && form === null && <StatusLine tone={done.tone}>{done.text}</StatusLine>}
    </section>
  );
}
