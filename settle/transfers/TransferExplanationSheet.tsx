// "{name} 이체액 계산": the steps, from the engine, that make up one transfer.

import type { TransferExplanation } from '../../session/web/session_types';
import { Sheet } from '../ui/kit';

export function TransferExplanationSheet({
  explanation: e,
  onClose,
}: {
  explanation: TransferExplanation;
  onClose(): void;
}) {
  return (
    <Sheet title={e.title} onClose={onClose}>
      <div class="explanation">
        <p class="explanation-beside muted">{e.beside}</p>
        <div class="explanation-top">
          <span class="explanation-label">이체액</span>
          <strong class={e.transferKrw < 0 ? 'explanation-amount negative' : 'explanation-amount'}>
            {e.amountText}
          </strong>
        </div>
        {e.holdText && <p class="badge badge-warn">{e.holdText}</p>}
        <p class="explanation-reason">{e.reason}</p>
        {e.onlyNote ? (
          <p class="muted">{e.onlyNote}</p>
        ) : (
          <ol class="explanation-steps">
            {e.steps.map((step, i) => (
              <li key={i} class={`step step-${step.kind}`}>
                <span class="step-label">
                  {step.label}
                  {step.note && <span class="step-note">{step.note}</span>}
                </span>
                <span class={step.amountKrw < 0 ? 'step-value negative' : 'step-value'}>{step.value}</span>
              </li>
            ))}
          </ol>
        )}
        <p class="explanation-footer muted">{e.footer}</p>
      </div>
    </Sheet>
  );
}
