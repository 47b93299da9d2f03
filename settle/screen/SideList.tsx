// The side list "입력": every applicable question with its summary; a row
// opens its editor in place.

import { useEffect, useState } from 'preact/hooks';
import type { SettlementController } from '../controller/controller';
import { flowFacts } from '../flow/facts';
import { applicable, LABELS, type QuestionId } from '../flow/questions';
import { summaryOf } from '../flow/summaries';
import { Button } from '../ui/kit';
import { QuestionEditor } from './QuestionEditor';

export interface SideListProps {
  controller: SettlementController;
  /** Rows open at first (the overview opens unanswered ones on wide windows). */
  initiallyOpen?: QuestionId[];
  /** A fix of the overview: expand that row, scroll it up and focus it (a new serial each time). */
  openRequest?: { id: QuestionId; serial: number } | null;
}

export function SideList({ controller, initiallyOpen = [], openRequest = null }: SideListProps) {
  const facts = flowFacts(controller);
  const [open, setOpen] = useState<QuestionId[]>(initiallyOpen);
  const [collapsed, setCollapsed] = useState(false);
  const toggle = (id: QuestionId) =>
    setOpen((list) => (list.includes(id) ? list.filter((x) => x !== id) : [...list, id]));
  useEffect(() => {
    if (!openRequest) return;
    const { id } = openRequest;
    setCollapsed(false);
    setOpen((list) => (list.includes(id) ? list : [...list, id]));
    requestAnimationFrame(() => {
      const row = document.getElementById(`side-${id}`);
      row?.scrollIntoView({ behavior: 'smooth', block: 'start' });
      row?.querySelector<HTMLElement>('.side-row-head')?.focus({ preventScroll: true });
    });
  }, [openRequest?.serial]);
  const enabled = controller.state.payoutState.value?.enabled === true;
  const platform = controller.state.payoutState.value?.config.platform;

  return (
    <aside class="side card" aria-labelledby="side-title">
      <div class="side-head">
        <h2 id="side-title">입력</h2>
        <button
          type="button"
          class="link side-collapse"
          aria-expanded={!collapsed}
          onClick={() => setCollapsed(!collapsed)}
        >
          {collapsed ? '펼치기' : '접기'}
        </button>
      </div>
      {!collapsed && (
        <ul class="side-list">
          {applicable(facts).map((id) => {
            const expanded = open.includes(id);
            const unanswered = id !== 'file' && !controller.isAnswered(id);
            return (
              <li key={id} class={expanded ? 'side-row open' : 'side-row'} id={`side-${id}`}>
                <button
                  type="button"
                  class="side-row-head"
                  aria-expanded={expanded}
                  aria-controls={`side-editor-${id}`}
                  onClick={() => toggle(id)}
                >
                  <span class="side-label">
                    {LABELS[id]}
                    {unanswered && <span class="badge">확인 필요</span>}
                  </span>
                  <span class="side-summary">
                    {id === 'platform' && enabled && platform && (
                      <span class={`logo logo-${platform}`} aria-hidden="true" />
                    )}
                    {summaryOf(id, controller)}
                  </span>
                </button>
                {expanded && (
                  <div class="side-editor" id={`side-editor-${id}`}>
                    <QuestionEditor id={id} controller={controller} onMove={() => undefined} inFlow={false} />
                    {unanswered && (
                      <Button
                        variant="outline"
                        aria-label={`${LABELS[id]} 확인했어요`}
                        onClick={() => {
                          void controller.markAnswered(id);
                          toggle(id);
                        }}
                      >
                        확인했어요
                      </Button>
                    )}
                  </div>
                )}
              </li>
            );
          })}
        </ul>
      )}
    </aside>
  );
}
