// What the columns were recognised as, in one sentence, with the totals.

import type { SettlementController } from '../controller/controller';
import { countText, groupedNumber } from '../flow/format';
import { eulReul, gwaWa } from '../../workspace/ui/particle';

export function DetectionCard({ controller, onEdit }: { controller: SettlementController; onEdit: () => void }) {
  const s = controller.state;
  const computed = s.computed.value!;
  const problem = s.problem.value;
  const headerOf = (role: string) => Object.entries(computed.mapping).find(([, r]) => r === role)?.[0];
  const group = headerOf('group');
  const amount = headerOf('amount') ?? '금액';
  const amount2 = headerOf('amount2');
  const source = headerOf('source');
  const amounts = amount2 ? `${gwaWa(amount)} ${amount2}` : amount;
  const sentence =
    (group ? `「${group}」별로 나눠서, ` : '') +
    `후원자마다 ${eulReul(amounts)} 집계해요.` +
    (source ? ` 「${source}」 칸으로 계좌 · 투네이션 같은 출처도 나눠요.` : '');
  const totals = computed.result.totals;
  const unit = s.displayUnitKrw.value === 1 ? '원' : '개';
  return (
    <section class="detect-card" aria-labelledby="detect-title">
      <h3 id="detect-title">
        {problem ? '알아본 칸' : <>✓ {s.mappingOverride.value ? '직접 지정한 열 인식' : '자동 인식 완료'}</>}
      </h3>
      <p>{sentence}</p>
      {!problem && (
        <p class="detect-totals">
          <span>{countText(totals.groupCount)}개 그룹</span>
          <span>{countText(totals.uniqueSubjects)}명</span>
          <span>
            총 {groupedNumber(totals.totalAmount)}
            {unit}
          </span>
        </p>
      )}
      <button type="button" class="link" onClick={onEdit}>
        열 인식 바꾸기
      </button>
    </section>
  );
}
