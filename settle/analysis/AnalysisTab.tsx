// The "고급 분석" tab: seasons compared, company costs, this file's donations.

import { useEffect, useMemo, useState } from 'preact/hooks';
import type { SettlementController } from '../controller/controller';
import { StatusLine } from '../ui/kit';
import { createAnalysisController, type AnalysisWorkspaces } from './analysis_controller';
import { CompanyCostCard } from './CompanyCostCard';
import { ComparisonCard } from './ComparisonCard';
import { DonationShareCard, IssueCountsCard, TopDonorsCard } from './DonationCards';
import { SeasonsSection } from './SeasonsSection';
import './analysis.css';

const WIDE = '(min-width: 900px)';

function useWide(): boolean {
  const [wide, setWide] = useState(() => typeof matchMedia === 'function' && matchMedia(WIDE).matches);
  useEffect(() => {
    if (typeof matchMedia !== 'function') return;
    const query = matchMedia(WIDE);
    const onChange = () => setWide(query.matches);
    query.addEventListener('change', onChange);
    return () => query.removeEventListener('change', onChange);
  }, []);
  return wide;
}

export interface AnalysisTabProps {
  controller: SettlementController;
  /** The workspace list (other workspaces' seasons, the company record); without it only this workspace is shown. */
  workspaces?: AnalysisWorkspaces;
  /** False for 실무자: the cross-season part and the company costs are hidden. */
  canSeeProfit?: boolean;
}

export function AnalysisTab({ controller, workspaces, canSeeProfit = true }: AnalysisTabProps) {
  const analysis = useMemo(() => createAnalysisController(controller, workspaces), [controller, workspaces]);
  const s = controller.state;
  const wide = useWide();
  // Asked again whenever the settlement tab's state or the workspace list moves.
  const payout = s.payout.value;
  const computed = s.computed.value;
  const payoutState = s.payoutState.value;
  const meta = workspaces?.metaText.value;
  useEffect(() => {
    void analysis.refresh();
  }, [analysis, payout, computed, payoutState, meta]);

  const answer = analysis.answer.value;
  return (
    <div class="analysis">
      <h1 class="analysis-title" tabIndex={-1}>
        고급 분석
      </h1>
      {analysis.failure.value && <StatusLine tone="bad">{analysis.failure.value}</StatusLine>}
      {!answer ? (
        !analysis.failure.value && <StatusLine tone="busy">분석을 불러오는 중이에요</StatusLine>
      ) : (
        <>
          {canSeeProfit && (
            <SeasonsSection
              answer={answer}
              wide={wide}
              companyCard={
                <CompanyCostCard
                  answer={answer}
                  editable={analysis.canEditCompany}
                  onSave={(company) => analysis.setCompany(company)}
                />
              }
            />
          )}
          {answer.comparable && <ComparisonCard comparison={answer.comparison} />}
          <div class="analysis-columns">
            <DonationShareCard donations={answer.donations} />
            <div class="analysis-side">
              <TopDonorsCard donors={answer.topDonors} amountLabel={answer.amountLabel} />
              <IssueCountsCard counts={answer.issueCounts} />
            </div>
          </div>
        </>
      )}
    </div>
  );
}
