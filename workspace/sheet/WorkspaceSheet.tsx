// The workspace sheet: the list (open, rename, remove with a confirmation
// strip), a new workspace, and moving everything to another device.

import { useState } from 'preact/hooks';
import type { PlatformBridge } from '../../desktop/bridge/platform';
import type { EngineClient } from '../../session/web/client';
import type { WorkspaceStore } from '../store/workspaceStore';
import { storeNote } from '../store/storeTexts';
import { Button, Check, Pencil, Plus, Sheet, StatusLine, Trash2 } from '../ui';
import { onLinkClick } from '../app/navigation';
import { SettingsFileSection } from './SettingsFileSection';

const LEAD = '엑셀(팀)마다 요율 · 계좌 · 엔터를 따로 둬요. 바꾸면 올린 후원 파일은 그대로 두고 설정만 바뀌어요.';

export function removeQuestion(name: string, isOpen: boolean): string {
  return `${name} 작업공간을 지우면 요율 · 계좌 · 엔터 · 시즌 확정 기록이 함께 지워져요${isOpen ? '. 다른 작업공간이 열려요' : ''}`;
}

interface Props {
  store: WorkspaceStore;
  engine: Pick<EngineClient, 'call'>;
  bridge: PlatformBridge;
  onClose: () => void;
}

function WorkspaceRow({
  store,
  id,
  name,
  isOpen,
  canRemove,
}: {
  store: WorkspaceStore;
  id: string;
  name: string;
  isOpen: boolean;
  canRemove: boolean;
}) {
  const [renaming, setRenaming] = useState(false);
  const [draft, setDraft] = useState(name);
  const [confirming, setConfirming] = useState(false);
  const inputId = `rename-${id}`;
  return (
    <li class={`ws-row${isOpen ? ' open' : ''}`}>
      {renaming ? (
        <form
          class="ws-rename"
          onSubmit={(event) => {
            event.preventDefault();
            void store.rename(id, draft);
            setRenaming(false);
          }}
        >
          <label class="visually-hidden" for={inputId}>
            {name} 새 이름
          </label>
          <input
            id={inputId}
            class="input"
            value={draft}
            data-autofocus
            onInput={(event) => setDraft(event.currentTarget.value)}
          />
          <Button type="submit" size="small" variant="outline" icon={Check}>
            저장
          </Button>
          <Button size="small" variant="ghost" onClick={() => setRenaming(false)}>
            취소
          </Button>
        </form>
      ) : (
        <div class="ws-line">
          <div class="ws-name">
            <strong>{name}</strong>
            {isOpen && <span class="badge badge-brand">지금 열린 작업공간</span>}
          </div>
          <div class="ws-actions">
            {!isOpen && (
              <Button
                size="small"
                variant="outline"
                aria-label={`${name} 열기`}
                onClick={() => void store.switchTo(id)}
              >
                열기
              </Button>
            )}
            <Button
              size="small"
              variant="ghost"
              icon={Pencil}
              aria-label={`${name} 이름 바꾸기`}
              onClick={() => {
                setDraft(name);
                setRenaming(true);
              }}
            >
              이름 바꾸기
            </Button>
            {canRemove && (
              <Button
                size="small"
                variant="ghost"
                icon={Trash2}
                aria-label={`${name} 지우기`}
                onClick={() => setConfirming(true)}
              >
                지우기
              </Button>
            )}
          </div>
        </div>
      )}
      {confirming && (
        <div class="confirm-strip" role="alertdialog" aria-label={`${name} 지우기 확인`}>
          <p>{removeQuestion(name, isOpen)}</p>
          <div class="confirm-actions">
            <Button size="small" variant="danger" data-autofocus onClick={() => void store.remove(id)}>
              지우기
            </Button>
            <Button size="small" variant="ghost" onClick={() => setConfirming(false)}>
              그만두기
            </Button>
          </div>
        </div>
      )}
    </li>
  );
}

export function WorkspaceSheet({ store, engine, bridge, onClose }: Props) {
  const list = store.list.value;
  const active = store.activeId.value;
  const [name, setName] = useState('');
  const [formOpen, setFormOpen] = useState(false);
  return (
    <Sheet title="작업공간" onClose={onClose}>
      <p class="sheet-lead">{LEAD}</p>
      <ul class="ws-list" aria-label="작업공간 목록">
        {list.map((entry) => (
          <WorkspaceRow
            key={entry.id}
            store={store}
            id={entry.id}
            name={entry.name}
            isOpen={entry.id === active}
            canRemove={list.length > 1}
          />
        ))}
      </ul>
      <form
        class="ws-new"
        onSubmit={(event) => {
          event.preventDefault();
          void store.add(name).then((added) => {
            if (added) {
              setName('');
              onClose();
            }
          });
        }}
      >
        <label class="field-label" for="ws-new-name">
          새 작업공간
        </label>
        <div class="ws-new-row">
          <input
            id="ws-new-name"
            class="input"
            placeholder="예: A팀"
            value={name}
            onInput={(event) => setName(event.currentTarget.value)}
          />
          <Button type="submit" variant={formOpen ? 'outline' : 'primary'} icon={Plus}>
            만들고 열기
          </Button>
        </div>
      </form>
      <SettingsFileSection store={store} engine={engine} bridge={bridge} onFormChange={setFormOpen} />
      <div class="sheet-note">
        <StatusLine tone="muted">
          {storeNote(store.signedIn.value, store.place)}
          {!store.signedIn.value && (
            <>
              {' '}
              <a
                href="/login"
                onClick={(event) => {
                  onLinkClick(event, '/login');
                  if (event.defaultPrevented) onClose();
                }}
              >
                로그인
              </a>
            </>
          )}
        </StatusLine>
        {store.saveError.value && <StatusLine tone="bad">{store.saveError.value}</StatusLine>}
        {store.operationError.value && <StatusLine tone="bad">{store.operationError.value}</StatusLine>}
      </div>
    </Sheet>
  );
}
