// The result side of a calculator: the big number, a copy button and the rows.

import type { ComponentChildren } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { moneyText } from '../../workspace/ui/numberFields';

export interface ResultRow {
  label: string;
  krw: number;
  minus?: boolean;
  sub?: boolean;
  total?: boolean;
}

const grouped = (value: number) => moneyText(value);

async function copyDigits(text: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.appendChild(area);
    area.select();
    try {
      return document.execCommand('copy');
    } catch {
      return false;
    } finally {
      area.remove();
    }
  }
}

function CopyButton({ digits }: { digits: string }) {
  const [said, setSaid] = useState<string | null>(null);
  useEffect(() => {
    if (said === null) return;
    const timer = setTimeout(() => setSaid(null), 1600);
    return () => clearTimeout(timer);
  }, [said]);
  return (
    <button
      type="button"
      class="btn btn-outline btn-small"
      onClick={async () => setSaid((await copyDigits(digits)) ? '복사했어요' : '복사하지 못했어요')}
    >
      {said ?? '숫자 복사'}
      <span class="visually-hidden" role="status">
        {said ?? ''}
      </span>
    </button>
  );
}

export function ResultBlock(props: {
  label: string;
  value: number;
  unit: string;
  extra?: string;
  rows: readonly ResultRow[];
  note?: ComponentChildren;
}) {
  return (
    <div class="calc-result" aria-live="polite">
      <p class="calc-result-label">{props.label}</p>
      <p class="calc-result-value">
        <strong>{grouped(props.value)}</strong>
        <span class="calc-result-unit">{props.unit}</span>
        {props.extra && <span class="calc-result-extra">{props.extra}</span>}
      </p>
      <CopyButton digits={String(props.value)} />
      <dl class="calc-rows">
        {props.rows.map((row) => (
          <div key={row.label} class={`calc-row${row.sub ? ' calc-row-sub' : ''}${row.total ? ' calc-row-total' : ''}`}>
            <dt>{row.label}</dt>
            <dd>
              {row.minus && row.krw > 0 ? '−' : ''}
              {grouped(row.krw)}원
            </dd>
          </div>
        ))}
      </dl>
      {props.note && <p class="calc-note">{props.note}</p>}
    </div>
  );
}

export function wonWords(value: number): string {
  return `${grouped(value)}원`;
}
