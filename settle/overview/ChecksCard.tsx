// "확인이 필요해요 {n}건": what needs attention, each with its fixes.

import type { CheckFix, OverviewCheckItem } from '../../session/web/session_types';
import { Button } from '../ui/kit';

export function ChecksCard({ items, onFix }: { items: OverviewCheckItem[]; onFix: (fix: CheckFix) => void }) {
  if (items.length === 0) return null;
  return (
    <section class="card overview-card checks-card" aria-labelledby="overview-checks-title" id="overview-checks">
      <h2 id="overview-checks-title" tabIndex={-1}>
        확인이 필요해요 {items.length}건
      </h2>
      <ul class="check-items">
        {items.map((item, index) => (
          <li key={`${item.type}-${index}`} class={`check-item tone-${item.tone}`}>
            <div class="check-body">
              <span class="check-type">{item.label}</span>
              <p class="check-text">
                {item.name && <strong>{item.name} </strong>}
                {item.text}
              </p>
            </div>
            {item.fixes.length > 0 && (
              <div class={item.fixes.length > 1 ? 'check-fixes stacked' : 'check-fixes'}>
                {item.fixes.map((fix) => (
                  <Button
                    key={fix.label}
                    size="small"
                    variant="outline"
                    aria-label={`${item.label}${item.name ? ` ${item.name}` : ''} ${fix.label}`}
                    onClick={() => onFix(fix)}
                  >
                    {fix.label}
                  </Button>
                ))}
              </div>
            )}
          </li>
        ))}
      </ul>
    </section>
  );
}
