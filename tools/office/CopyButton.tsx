// A copy button: copies the given text and says so for 1.6 seconds.

import { useEffect, useState } from 'preact/hooks';

export async function copyText(text: string): Promise<boolean> {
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

export function CopyButton({ text, label, disabled }: { text: string; label: string; disabled?: boolean }) {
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
      aria-label={label}
      disabled={disabled}
      onClick={async () => setSaid((await copyText(text)) ? '복사했어요' : '복사하지 못했어요')}
    >
      {said ?? label}
      <span class="visually-hidden" role="status">
        {said ?? ''}
      </span>
    </button>
  );
}
