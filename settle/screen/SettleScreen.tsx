// The settlement screen: the question flow or the overview, with the side
// list of questions beside it.

import { useEffect, useState } from 'preact/hooks';
import type { SettlementController } from '../controller/controller';
import { flowFacts } from '../flow/facts';
import { applicable, openingMode, type Move, type QuestionId } from '../flow/questions';
import { StatusLine } from '../ui/kit';
import { droppedFiles, readDropped } from './FilePanel';
import { LaterEditor } from './QuestionEditor';
import { QuestionFlow } from './QuestionFlow';
import { Overview, type OverviewProps } from '../overview/Overview';
import { SideList } from './SideList';
import '../settle.css';

const OVERVIEW_KEY = 'moasem:settle-overview';

type Mode = { kind: 'flow'; at: QuestionId } | { kind: 'overview' };

function readOverviewKey(): string | null {
  try {
    return sessionStorage.getItem(OVERVIEW_KEY);
  } catch {
    return null;
  }
}

function writeOverviewKey(name: string | null) {
  try {
    if (name) sessionStorage.setItem(OVERVIEW_KEY, name);
    else sessionStorage.removeItem(OVERVIEW_KEY);
  } catch {
    // Window storage unavailable: the overview is simply not remembered.
  }
}

/** What the window knows that the overview shows: the account, the role, the device word, the print entry. */
export type OverviewSettings = Pick<OverviewProps, 'account' | 'canSeeProfit' | 'deviceWord' | 'onPrint' | 'bridge'>;

export function SettleScreen({
  controller,
  overview,
}: {
  controller: SettlementController;
  overview?: OverviewSettings;
}) {
  const s = controller.state;
  const ready = s.ready.value;
  const [mode, setMode] = useState<Mode | null>(null);
  const [editRequest, setEditRequest] = useState<{ id: QuestionId; serial: number } | null>(null);
  const fileName = s.file.value?.name ?? null;

  // The later questions' editors, fetched once this screen has painted.
  useEffect(() => void LaterEditor.preload(), []);

  useEffect(() => {
    if (!ready || mode) return;
    const opening = openingMode(flowFacts(controller), readOverviewKey(), fileName);
    setMode('to' in opening ? { kind: 'flow', at: opening.to } : { kind: 'overview' });
  }, [ready]);

  // The per-window key holds the file's name while its overview is shown.
  useEffect(() => {
    writeOverviewKey(mode?.kind === 'overview' && fileName ? fileName : null);
  }, [mode, fileName]);

  // Forgetting the file while the overview is shown goes back to the file question.
  useEffect(() => {
    if (mode?.kind === 'overview' && !fileName) setMode({ kind: 'flow', at: 'file' });
  }, [fileName]);

  // Before a file is loaded, files dropped anywhere on the screen are taken
  // (the shell's replace question covers the other case).
  const onDragOver = (e: DragEvent) => {
    if (!s.file.peek() && e.dataTransfer?.types.includes('Files')) e.preventDefault();
  };
  const onDrop = (e: DragEvent) => {
    if (s.file.peek()) return;
    const files = droppedFiles(e);
    if (files.length === 0) return;
    e.preventDefault();
    void readDropped(files).then((read) => controller.acceptFiles(read));
  };
  const heading = (
    <h1 id="settle-heading" class="visually-hidden" tabIndex={-1} data-view-heading>
      정산
    </h1>
  );

  if (!ready || !mode) {
    return (
      <div class="settle" onDragOver={onDragOver} onDrop={onDrop}>
        {heading}
        {s.message.value ? (
          <StatusLine tone="bad">{s.message.value}</StatusLine>
        ) : (
          <StatusLine tone="busy">정산 화면을 여는 중이에요</StatusLine>
        )}
      </div>
    );
  }

  function move(next: Move) {
    if ('to' in next) setMode({ kind: 'flow', at: next.to });
    else setMode(s.file.peek() ? { kind: 'overview' } : { kind: 'flow', at: 'file' });
  }

  const wide = typeof window !== 'undefined' && window.innerWidth >= 1100;
  const facts = flowFacts(controller);
  const openRows =
    mode.kind === 'overview' && wide
      ? applicable(facts).filter((id) => id !== 'file' && !controller.isAnswered(id))
      : [];

  return (
    <div class={`settle ${mode.kind}`} onDragOver={onDragOver} onDrop={onDrop}>
      {heading}
      {s.message.value && <StatusLine tone="muted">{s.message.value}</StatusLine>}
      {s.storageError.value && <StatusLine tone="bad">{s.storageError.value}</StatusLine>}
      <div class="settle-columns">
        <main class="settle-main" id="settle-main">
          {mode.kind === 'flow' ? (
            <QuestionFlow controller={controller} at={mode.at} onMove={move} />
          ) : (
            <>
              <div class="overview-head">
                <h1>한눈에 보기</h1>
              </div>
              <Overview
                {...overview}
                controller={controller}
                onEditQuestion={(id) =>
                  setEditRequest({ id: id as QuestionId, serial: (editRequest?.serial ?? 0) + 1 })
                }
                onRestart={() => setMode({ kind: 'flow', at: 'platform' })}
              />
            </>
          )}
        </main>
        <SideList key={mode.kind} controller={controller} initiallyOpen={openRows} openRequest={editRequest} />
      </div>
    </div>
  );
}
