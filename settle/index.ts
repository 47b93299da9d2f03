// The settlement screen's seam with the shell: `createSettlementController(deps)`
// and `SettleScreen({ controller })`. Until the settlement screen is built
// this stand-in keeps the received files (so the shell's file label, the
// incoming-file question and the workspace switch work) and says honestly
// that the calculation screen is on its way.

import { signal } from '@preact/signals';
import { h } from 'preact';
import { readBrowserFiles } from '../desktop/bridge/browserFiles';
import type { DonationFile, PlatformBridge } from '../desktop/bridge/platform';
import { Button, StatusLine, Upload } from '../workspace/ui';

export interface SettlementDeps {
  /** The engine session client. */
  engine: unknown;
  workspaceId: string;
  /** The workspace's PayoutState as JSON. */
  loadState(): unknown;
  saveState(next: unknown): void;
  bridge: PlatformBridge;
}

export interface SettlementController {
  /** Files dropped, chosen or handed over by the operating system. */
  acceptFiles(files: DonationFile[]): Promise<void>;
  openFile(): Promise<void>;
  forgetFile(): void;
  /** The shell's file label parts; null when no file is loaded (reads signals). */
  loadedFile(): { name: string; seasonName: string; rounds: readonly string[]; rowCount: number } | null;
  /** The loaded files, handed to the next workspace's controller. */
  loadedFiles(): DonationFile[] | null;
  dispose(): void;
}

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

interface PlaceholderController extends SettlementController {
  files: ReturnType<typeof signal<DonationFile[] | null>>;
  importError: ReturnType<typeof signal<string>>;
}

export function createSettlementController(deps: SettlementDeps): SettlementController {
  const files = signal<DonationFile[] | null>(null);
  const importError = signal('');
  const controller: PlaceholderController = {
    files,
    importError,
    async acceptFiles(next) {
      if (next.length === 0) return;
      files.value = next;
      importError.value = '';
    },
    async openFile() {
      try {
        const opened = await deps.bridge.openFiles();
        if (opened) await controller.acceptFiles(opened);
      } catch (error) {
        importError.value = `파일을 열지 못했어요. 원래 오류: ${errorText(error)}`;
      }
    },
    forgetFile() {
      files.value = null;
    },
    loadedFile() {
      const list = files.value;
      return list && list.length > 0 ? { name: list[0]!.name, seasonName: '', rounds: [], rowCount: 0 } : null;
    },
    loadedFiles: () => files.peek(),
    dispose() {},
  };
  return controller;
}

const sizeText = (file: DonationFile) => `${file.bytes.length.toLocaleString('ko-KR')}바이트`;

function onDrop(controller: SettlementController, event: DragEvent) {
  event.preventDefault();
  const dropped = Array.from(event.dataTransfer?.files ?? []);
  if (dropped.length > 0) void readBrowserFiles(dropped).then((read) => controller.acceptFiles(read));
}

export function SettleScreen({ controller }: { controller: SettlementController }) {
  const { files, importError } = controller as PlaceholderController;
  const list = files.value;
  return h(
    'section',
    { class: 'settle-placeholder', 'aria-labelledby': 'settle-heading' },
    h('h1', { id: 'settle-heading', tabIndex: -1, 'data-view-heading': true }, '정산'),
    h(
      'div',
      { class: 'card drop-zone', onDragOver: (event: DragEvent) => event.preventDefault(), onDrop: (event: DragEvent) => onDrop(controller, event) },
      h(Upload, { 'aria-hidden': 'true', class: 'drop-icon' }),
      h('p', { class: 'drop-title' }, '후원 파일(CSV · TXT · XLSX)을 여기에 끌어 놓으세요'),
      h(Button, { variant: 'primary', onClick: () => void controller.openFile() }, '파일 고르기'),
    ),
    importError.value ? h(StatusLine, { tone: 'bad' }, importError.value) : null,
    list
      ? h(
          'div',
          { class: 'card' },
          h('h2', { class: 'card-title' }, '받은 파일'),
          h(
            'ul',
            { class: 'file-list' },
            list.map((file, index) =>
              h('li', { key: index }, h('span', { class: 'file-name' }, file.name), h('span', { class: 'file-size secondary-text' }, sizeText(file))),
            ),
          ),
        )
      : null,
    h(StatusLine, { tone: 'muted' }, '정산 계산 화면은 준비 중이에요. 받은 파일은 이 창에만 두고, 계산과 서류 만들기는 곧 이 자리에서 돼요.'),
  );
}
