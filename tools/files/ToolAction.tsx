// The action of a file tool: its button (with the working label), the
// status line, and after a result its message with "다시 받기".

import { StatusLine, type Tone } from '../../workspace/ui/StatusLine';

export interface Outcome {
  tone: Tone;
  text: string;
  again?: () => void;
}

export function ToolAction(props: {
  label: string;
  workingLabel: string;
  working: boolean;
  disabled: boolean;
  status: string;
  outcome: Outcome | null;
  onRun: () => void;
}) {
  return (
    <div class="file-action">
      <button
        type="button"
        class="btn btn-primary btn-large"
        disabled={props.disabled || props.working}
        aria-busy={props.working}
        onClick={props.onRun}
      >
        {props.working ? props.workingLabel : props.label}
      </button>
      {props.status && <p class="secondary-text file-status">{props.status}</p>}
      {props.outcome && (
        <StatusLine tone={props.outcome.tone}>
          {props.outcome.text}
          {props.outcome.again && (
            <>
              {' '}
              <button type="button" class="link-button" onClick={props.outcome.again}>
                다시 받기
              </button>
            </>
          )}
        </StatusLine>
      )}
    </div>
  );
}
