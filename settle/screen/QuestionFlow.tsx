// The question flow: one question at a time with its count, hint, editor
// and the footer that moves on.

import { useEffect, useRef } from 'preact/hooks';
import type { SettlementController } from '../controller/controller';
import { fileBlocker } from '../flow/blocker';
import { flowFacts } from '../flow/facts';
import {
  hintText,
  laterMove,
  nextMove,
  previousQuestion,
  primaryLabel,
  progress,
  questionText,
  resolve,
  type Move,
  type QuestionId,
} from '../flow/questions';
import { Button } from '../ui/kit';
import { QuestionEditor } from './QuestionEditor';

export interface QuestionFlowProps {
  controller: SettlementController;
  at: QuestionId;
  onMove: (move: Move) => void;
}

export function QuestionFlow({ controller, at, onMove }: QuestionFlowProps) {
  const facts = flowFacts(controller);
  const heading = useRef<HTMLHeadingElement>(null);
  // Each move to a new question scrolls to the top and puts the focus on it;
  // when the screen first shows, the focus stays where the shell put it.
  const first = useRef(true);
  useEffect(() => {
    if (first.current) {
      first.current = false;
      return;
    }
    window.scrollTo({ top: 0 });
    heading.current?.focus();
  }, [at]);

  const { n, total } = progress(at, facts);
  const previous = previousQuestion(at, facts);
  const blocker = at === 'file' ? fileBlocker(controller) : null;
  const hasFile = controller.state.file.value !== null;

  function next() {
    void controller.markAnswered(at);
    // The question just marked counts as answered for the next move.
    const after = flowFacts(controller);
    onMove(nextMove(at, { ...after, isAnswered: (id) => id === at || after.isAnswered(id) }));
  }

  /** The editor's own move (the platform choice): resolved like every other move. */
  function editorMove(move: Move) {
    onMove('to' in move ? resolve(move.to, flowFacts(controller), at) : move);
  }

  return (
    <section class="flow card" aria-labelledby="flow-question">
      <div class="flow-top">
        {at !== 'platform' ? (
          <div class="flow-progress">
            <div
              class="progress-bar"
              role="progressbar"
              aria-label="질문 진행"
              aria-valuemin={1}
              aria-valuemax={total}
              aria-valuenow={n}
            >
              <span style={{ width: `${(n / Math.max(1, total)) * 100}%` }} />
            </div>
            <span class="flow-count">
              {n} / {total}
            </span>
          </div>
        ) : (
          <span />
        )}
        {hasFile && (
          <button type="button" class="link" onClick={() => onMove({ leave: true })}>
            한눈에 보기
          </button>
        )}
      </div>
      <h2 id="flow-question" class="flow-question" tabIndex={-1} ref={heading}>
        {questionText(at, facts)}
      </h2>
      <p class="flow-hint">{hintText(at, facts)}</p>
      <div class="flow-editor">
        <QuestionEditor id={at} controller={controller} onMove={editorMove} inFlow />
      </div>
      <footer class="flow-foot">
        {previous && (
          <Button variant="ghost" onClick={() => onMove({ to: previous })}>
            이전
          </Button>
        )}
        <span class="flow-foot-gap" />
        {at !== 'platform' && at !== 'file' && (
          <Button variant="outline" onClick={() => onMove(laterMove(at, facts))}>
            나중에 할게요
          </Button>
        )}
        {at !== 'platform' && (
          <>
            {blocker && (
              <p class="flow-blocker" id="flow-blocker" role="status">
                {blocker}
              </p>
            )}
            <Button
              variant="primary"
              disabled={blocker !== null}
              aria-describedby={blocker ? 'flow-blocker' : undefined}
              onClick={next}
            >
              {primaryLabel(at, facts)}
            </Button>
          </>
        )}
      </footer>
    </section>
  );
}
