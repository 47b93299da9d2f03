// The export bar: what the package holds, "엑셀 받기", its progress and cancel;
// the document settings sheet when opened (from the copy and print card).

import { useEffect } from 'preact/hooks';
import { Button, Download, StatusLine } from '../../workspace/ui';
import type { SettlementController } from '../controller/controller';
import { DocumentSettingsSheet } from './DocumentSettingsSheet';
import { exportBarText, exportControllerFor } from './export_controller';
import './export.css';

export function ExportBar({
  controller,
  hideProfit = false,
  checkCount = 0,
  onChecks,
  rateUnset = false,
}: {
  controller: SettlementController;
  hideProfit?: boolean;
  /** "확인 필요 {n}건", which takes the user to the check list. */
  checkCount?: number;
  onChecks?: () => void;
  /** While a rate is unset "엑셀 받기" is not the primary action. */
  rateUnset?: boolean;
}) {
  const s = controller.state;
  const exporter = exportControllerFor(controller);
  const payout = s.payout.value;
  const computed = s.computed.value;

  useEffect(() => {
    void exporter.refreshPlan();
  }, [payout, computed, s.file.value]);

  if (!s.file.value || !computed) return null;
  const plan = exporter.plan.value;
  const busy = exporter.busy.value;
  const built = exporter.progress.value;
  const status = exporter.status.value;
  const count = plan?.fileCount ?? 0;

  return (
    <section class="card export-bar" aria-labelledby="export-bar-title">
      <div class="export-bar-row">
        <div class="export-bar-text">
          <h2 id="export-bar-title">받을 파일</h2>
          <p title={plan?.tooltip} aria-live="polite">
            {plan ? exportBarText(count, built) : '받을 파일을 세는 중이에요'}
          </p>
          {built !== null && (
            <progress max={Math.max(count, 1)} value={Math.min(built, count)} aria-label="파일 만드는 중" />
          )}
        </div>
        <div class="export-bar-actions">
          {checkCount > 0 && onChecks && (
            <Button variant="ghost" onClick={onChecks}>
              확인 필요 {checkCount}건
            </Button>
          )}
          {busy ? (
            <>
              <Button variant="primary" disabled>
                만드는 중…
              </Button>
              <Button variant="outline" onClick={() => exporter.cancel()}>
                멈추기
              </Button>
            </>
          ) : (
            <Button
              variant={rateUnset ? 'outline' : 'primary'}
              icon={Download}
              title={plan?.tooltip}
              disabled={!plan}
              onClick={() => void exporter.generate('all', { hideProfit })}
            >
              엑셀 받기
            </Button>
          )}
        </div>
      </div>
      {status && <StatusLine tone={status.tone}>{status.text}</StatusLine>}
      {exporter.settingsOpen.value && (
        <DocumentSettingsSheet controller={controller} onClose={() => (exporter.settingsOpen.value = false)} />
      )}
    </section>
  );
}
