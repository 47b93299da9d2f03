// "다른 기기로 옮기기": export every workspace into one password-sealed file,
// or replace them with the workspaces of such a file.

import { useEffect, useState } from 'preact/hooks';
import { getBridge } from '../../desktop/bridge/bridge';
import type { WorkspaceBundle } from '../store/bundle';
import {
  exportLead,
  exportSavedMessage,
  importConfirmText,
  importDoneText,
  openSettingsFile,
  PASSWORD_LABEL,
  passwordReady,
  passwordWarning,
  pickSettingsFile,
  SAVE_CANCELLED,
  sealSettingsFile,
  SETTINGS_FILE_TYPE,
  settingsFileName,
  SettingsFileError,
  type SettingsFilePick,
} from '../store/settingsFile';
import { errorText } from '../store/storeTexts';
import type { WorkspaceStore } from '../store/workspaceStore';
import { Button, Download, FolderOpen, Lock, StatusLine, type Tone } from '../ui';

interface Status {
  tone: Tone;
  text: string;
}

function ExportForm({ store, onDone }: { store: WorkspaceStore; onDone: (status: Status) => void }) {
  const [password, setPassword] = useState('');
  const [again, setAgain] = useState('');
  const [working, setWorking] = useState(false);
  const [status, setStatus] = useState<Status | null>(null);
  const warning = passwordWarning(password, again);
  const ready = passwordReady(password, again);
  async function save() {
    setWorking(true);
    setStatus(null);
    try {
      const text = await sealSettingsFile(store.buildBundle(), password);
      const name = settingsFileName(new Date());
      const saved = await (await getBridge()).saveFile(name, new TextEncoder().encode(text), SETTINGS_FILE_TYPE);
      const next: Status = saved ? { tone: 'ok', text: exportSavedMessage(name) } : { tone: 'muted', text: SAVE_CANCELLED };
      setStatus(next);
      if (saved) onDone(next);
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
      <p>{exportLead(store.meta.value.list.length)}</p>
      <label class="field">
        <span class="field-label">{PASSWORD_LABEL}</span>
        <input class="input" type="password" autoComplete="new-password" value={password} data-autofocus onInput={(e) => setPassword(e.currentTarget.value)} />
      </label>
      <label class="field">
        <span class="field-label">한 번 더</span>
        <input class="input" type="password" autoComplete="new-password" value={again} onInput={(e) => setAgain(e.currentTarget.value)} />
      </label>
      {warning && (
        <p class="field-hint warn" role="status">
          {warning}
        </p>
      )}
      <Button type="submit" variant="primary" icon={Lock} disabled={!ready || working}>
        {working ? '잠그는 중' : '잠가서 저장'}
      </Button>
      {status && <StatusLine tone={status.tone}>{status.text}</StatusLine>}
    </form>
  );
}

function ImportForm({ store, onDone }: { store: WorkspaceStore; onDone: (status: Status) => void }) {
  const [file, setFile] = useState<{ name: string; text: string; pick: SettingsFilePick } | null>(null);
  const [password, setPassword] = useState('');
  const [working, setWorking] = useState(false);
  const [status, setStatus] = useState<Status | null>(null);
  const [pending, setPending] = useState<WorkspaceBundle | null>(null);

  async function onPick(event: Event) {
    const input = event.currentTarget as HTMLInputElement;
    const picked = input.files?.[0];
    input.value = '';
    if (!picked) return;
    const text = await picked.text();
    setFile({ name: picked.name, text, pick: pickSettingsFile(picked.name, text) });
    setStatus(null);
    setPending(null);
  }

  async function open() {
    if (!file) return;
    setWorking(true);
    setStatus(null);
    try {
      setPending(await openSettingsFile(file.text, password, !navigator.onLine));
    } catch (error) {
      setStatus({ tone: 'bad', text: error instanceof SettingsFileError ? error.message : `파일을 읽지 못했어요. 원래 오류: ${errorText(error)}` });
    } finally {
      setWorking(false);
    }
  }

  if (pending) {
    return (
      <div class="confirm-strip" role="alertdialog" aria-label="작업공간 바꾸기 확인">
        <p>{importConfirmText(store.meta.value.list.length, pending)}</p>
        <div class="confirm-actions">
          <Button
            variant="primary"
            size="small"
            data-autofocus
            onClick={() => {
              store.applyBundle(pending);
              setPending(null);
              onDone({ tone: 'ok', text: importDoneText(pending.list.length) });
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
        <input class="visually-hidden" type="file" accept=".json,application/json" data-autofocus onChange={(event) => void onPick(event)} />
      </label>
      {file?.pick.ok && (
        <>
          <label class="field">
            <span class="field-label">파일 비밀번호</span>
            <input class="input" type="password" autoComplete="current-password" value={password} onInput={(e) => setPassword(e.currentTarget.value)} />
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

export function SettingsFileSection({ store, onFormChange }: { store: WorkspaceStore; onFormChange: (open: boolean) => void }) {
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
        <Button variant="secondary" icon={FolderOpen} aria-expanded={form === 'import'} onClick={() => toggle('import')}>
          파일에서 가져오기
        </Button>
      </div>
      {form === 'export' && (
        <ExportForm
          store={store}
          onDone={(status) => {
            setDone(status);
          }}
        />
      )}
      {form === 'import' && (
        <ImportForm
          store={store}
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
