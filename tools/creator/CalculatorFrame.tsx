// A calculator's layout: inputs on one side, results on the other, the
// "결과 보기" skip link and the link to the tool that goes with it.

import type { ComponentChildren } from 'preact';
import { Link } from '../../workspace/app/navigation';
import './creator.css';

export function CalculatorFrame(props: {
  inputs: ComponentChildren;
  result: ComponentChildren | null;
  empty: string;
  failed: boolean;
  link?: { href: string; text: string };
}) {
  return (
    <div class="calc">
      <a
        class="calc-skip"
        href="#calc-result"
        onClick={(event) => {
          event.preventDefault();
          document.getElementById('calc-result')?.focus();
        }}
      >
        결과 보기
      </a>
      <div class="card calc-inputs">{props.inputs}</div>
      <section id="calc-result" class="card calc-side" tabIndex={-1} aria-label="계산 결과">
        {props.failed ? (
          <p class="notice-bad" role="alert">
            계산하지 못했어요. 페이지를 새로 고쳐 주세요.
          </p>
        ) : (
          (props.result ?? <p class="secondary-text">{props.empty}</p>)
        )}
      </section>
      {props.link && (
        <p class="calc-link">
          <Link href={props.link.href}>{props.link.text}</Link>
        </p>
      )}
    </div>
  );
}

export function Field({ label, hint, children }: { label: string; hint?: string; children: ComponentChildren }) {
  return (
    <label class="calc-field">
      <span class="calc-field-label">{label}</span>
      {children}
      {hint && <span class="secondary-text calc-field-hint">{hint}</span>}
    </label>
  );
}
