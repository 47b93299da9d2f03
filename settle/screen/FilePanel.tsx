// The file question's editor: the drop zone, then the loaded file with the
// auto-analysis reveal, the import report, the carry-over card and the
// column recognition.

import { useState } from 'preact/hooks';
import type { SettlementController } from '../controller/controller';
import type { DonationFile } from '../engine_client';
import { countText } from '../flow/format';
import { euroRo } from '../../workspace/ui/particle';
import { Button, StatusLine } from '../ui/kit';
import { AnalysisReveal, useReveal } from './AnalysisReveal';
import { CarryOverCard } from './CarryOverCard';
import { ColumnEditor } from './ColumnEditor';
import { DetectionCard } from './DetectionCard';
import { ImportReport, showsImportReport } from './ImportReport';

export function droppedFiles(event: DragEvent): File[] {
  return Array.from(event.dataTransfer?.files ?? []);
}

/** Dropped files as their bytes: the engine decodes every text itself. */
export function readDropped(files: File[]): Promise<DonationFile[]> {
  return Promise.all(files.map(async (file) => ({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) })));
}

export function FilePanel({ controller }: { controller: SettlementController }) {
  const s = controller.state;
  if (!s.file.value) return <DropZone controller={controller} />;
  return <LoadedFile controller={controller} />;
}

/** While files are read: the status and a running bar (the worker reads; the page keeps drawing). */
function Reading() {
  return (
    <div class="drop-busy">
      <StatusLine tone="busy">자동 분석 중 · 파일 읽는 중</StatusLine>
      <div class="progress-bar indeterminate" role="progressbar" aria-label="파일 읽는 중">
        <span />
      </div>
    </div>
  );
}

function DropZone({ controller }: { controller: SettlementController }) {
  const s = controller.state;
  const [dragging, setDragging] = useState(false);
  return (
    <div class="file-panel">
      <div
        class={dragging ? 'drop-zone dragging' : 'drop-zone'}
        onClick={() => void controller.openFile()}
        onDragOver={(e) => {
          e.preventDefault();
          setDragging(true);
        }}
        onDragLeave={() => setDragging(false)}
        onDrop={(e) => {
          e.preventDefault();
          e.stopPropagation();
          setDragging(false);
          const files = droppedFiles(e);
          if (files.length > 0) void readDropped(files).then((read) => controller.acceptFiles(read));
        }}
      >
        <p class="drop-text">여기로 끌어다 놓거나 골라 주세요</p>
        {s.importing.value ? <Reading /> : null}
        <Button
          variant="primary"
          disabled={s.importing.value}
          onClick={(e: MouseEvent) => {
            e.stopPropagation();
            void controller.openFile();
          }}
        >
          {s.importing.value ? '불러오는 중…' : '파일 선택'}
        </Button>
      </div>
      {s.importError.value && (
        <div class="import-failure" role="alert">
          <strong>파일을 읽지 못했어요</strong>
          <p>{s.importError.value}</p>
        </div>
      )}
    </div>
  );
}

function LoadedFile({ controller }: { controller: SettlementController }) {
  const s = controller.state;
  const [editing, setEditing] = useState(false);
  const computed = s.computed.value;
  const problem = s.problem.value;
  const lines = computed ? computed.readCount + computed.skipped : 0;
  const revealing = useReveal(controller);
  const auto = s.autoPlatform.value;
  const label = (id: string) => s.presets.value.find((p) => p.id === id)?.label ?? id;
  const behindReveal = computed !== null && !s.computeError.value;

  return (
    <div class="file-panel">
      <div class="file-line">
        <span class="file-name">{s.file.value!.name}</span>
        <span class="file-count">
          {problem ? `· ${countText(lines)}줄` : computed ? `· 후원 ${countText(computed.rowCount)}건` : ''}
        </span>
        <Button variant="outline" size="small" disabled={s.importing.value} onClick={() => void controller.openFile()}>
          {s.importing.value ? '불러오는 중…' : '다른 파일'}
        </Button>
      </div>
      {s.importing.value && <Reading />}
      {behindReveal && revealing ? (
        <AnalysisReveal controller={controller} />
      ) : (
        <>
          {behindReveal && (
            <p class="reveal-done" role="status">
              {problem
                ? `파일 ${countText(lines)}줄을 읽었지만 후원 내역으로 알아보지 못했어요`
                : `자동 분석 완료 · 후원 ${countText(computed!.rowCount)}건 · BJ ${countText(computed!.result.totals.groupCount)}명`}
            </p>
          )}
          {auto && (
            <StatusLine tone="muted">
              스트림 도네이트 파일이 {label(auto.to)} 후원이라 플랫폼을 {euroRo(label(auto.to))} 바꿨어요
              {auto.from ? ` (전에는 ${label(auto.from)})` : ''}. 플랫폼마다 설정은 따로 기억해요
            </StatusLine>
          )}
          {(showsImportReport(controller) || s.importError.value) && <ImportReport controller={controller} />}
          <CarryOverCard controller={controller} />
          {computed &&
            (editing ? (
              <ColumnEditor controller={controller} onClose={() => setEditing(false)} />
            ) : (
              <DetectionCard controller={controller} onEdit={() => setEditing(true)} />
            ))}
        </>
      )}
      {computed && !problem && (
        <div class="checks">
          <label class="check">
            <input
              type="checkbox"
              checked={s.includeRepresentative.value}
              onChange={(e) => void controller.setIncludeRepresentative(e.currentTarget.checked)}
            />
            대표 계정 포함
          </label>
          <label class="check">
            <input
              type="checkbox"
              checked={s.includeUnassigned.value}
              onChange={(e) => void controller.setIncludeUnassigned(e.currentTarget.checked)}
            />
            주인 없는 후원 포함
          </label>
        </div>
      )}
    </div>
  );
}
