// "지난 시즌 값이 남아 있어요": last season's one-off lines are still in.

import type { SettlementController } from '../controller/controller';
import { Button } from '../ui/kit';

export function CarryOverCard({ controller }: { controller: SettlementController }) {
  const carry = controller.state.carryOver.value;
  if (!carry) return null;
  const where = carry.season.trim() ? `「${carry.season.trim()}」` : '지난 정산';
  return (
    <section class="notice-card warn" aria-labelledby="carry-title">
      <h3 id="carry-title">지난 시즌 값이 남아 있어요</h3>
      <p>
        {where}의 지원금 · 공제 · 지출 {carry.lines}줄이 그대로 들어가 있어요. 새 시즌이면 비워 주세요.
      </p>
      <div class="actions">
        <Button variant="outline" onClick={() => void controller.clearCarryOver()}>
          새 시즌이라 비우기
        </Button>
        <Button variant="ghost" onClick={() => controller.keepCarryOver()}>
          같은 시즌이에요
        </Button>
      </div>
    </section>
  );
}
