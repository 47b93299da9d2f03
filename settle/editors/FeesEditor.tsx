// `fees`: the deduction of each donation source of the file, the share
// basis, and the rule editor in a sheet.

import { useState } from 'preact/hooks';
import type { SettlementController } from '../controller/controller';
import { countText, wonText } from '../flow/format';
import type { SourceFee } from '../types';
import { Button, ChipGroup, MoneyInput, PercentInput, Sheet, TextField } from '../ui/kit';
import { BasisBadge } from './BasisBadge';
import type { EditorProps } from './editor_props';

function randomId(): string {
  let id = '';
  for (let i = 0; i < 6; i++) id += Math.floor(Math.random() * 36).toString(36);
  return `fee-${id}`;
}

function presetNoteFor(controller: SettlementController, rule: SourceFee | undefined) {
  if (!rule) return null;
  const cfg = controller.state.payoutState.value!.config;
  const preset = controller.state.presets.value.find((p) => p.id === cfg.platform);
  const base = preset?.sourceFees.find((f) => f.id === rule.id);
  const note = preset?.feeNotes[rule.id];
  if (!base || !note || base.deductPct !== rule.deductPct || base.perCountKrw !== rule.perCountKrw) return null;
  return note;
}

export function FeesEditor({ controller }: EditorProps) {
  const s = controller.state;
  const cfg = s.payoutState.value!.config;
  const [open, setOpen] = useState(false);
  const computed = s.computed.value;
  return (
    <div class="editor">
      {computed ? (
        <>
          <h3>후원 종류별 빼는 비율</h3>
          <ul class="bj-rows">
            {s.sources.value.map((source) => {
              const rule = source.ruleIndex !== null ? cfg.sourceFees[source.ruleIndex] : undefined;
              const name = source.source || '(종류 없음)';
              const note = presetNoteFor(controller, rule);
              return (
                <li key={source.source} class="bj-row wrap">
                  <span class="bj-name">{name}</span>
                  <span class="bj-amount">
                    {countText(source.count)}건 · {wonText(source.krw)}
                    {rule && rule.label !== source.source ? ` · ${rule.label} 규칙` : ''}
                  </span>
                  <PercentInput
                    aria-label={`${name} 빼는 비율`}
                    value={rule?.deductPct ?? 0}
                    onChange={(pct) => void controller.setSourceDeduction(source.source, pct ?? 0)}
                  />
                  {note && <BasisBadge note={note} />}
                </li>
              );
            })}
          </ul>
        </>
      ) : (
        <p class="muted">후원 파일을 올리면 파일에 나온 후원 종류마다 금액과 빼는 비율을 보여 줘요.</p>
      )}
      <span class="field-label">지급률을 곱할 금액</span>
      <ChipGroup
        label="지급률을 곱할 금액"
        options={[
          { value: 'net', text: '수수료 뺀 금액' },
          { value: 'gross', text: '총 후원액' },
        ]}
        value={cfg.shareBasis}
        onChange={(basis) => void controller.setSeasonConfig({ shareBasis: basis })}
      />
      <button type="button" class="link" onClick={() => setOpen(true)}>
        규칙 자세히 고치기 (찾는 말 · 1건마다 빼는 금액)
      </button>
      {open && (
        <Sheet title="후원 출처별 수수료" onClose={() => setOpen(false)}>
          <FeeRuleEditor controller={controller} />
          <div class="sheet-done">
            <Button variant="primary" onClick={() => setOpen(false)}>
              완료
            </Button>
          </div>
        </Sheet>
      )}
    </div>
  );
}

function FeeRuleEditor({ controller }: { controller: SettlementController }) {
  const s = controller.state;
  const cfg = s.payoutState.value!.config;
  const computed = s.computed.value;
  const fees = cfg.sourceFees;
  const setFees = (next: SourceFee[]) => void controller.setSeasonConfig({ sourceFees: next });
  const update = (index: number, patch: Partial<SourceFee>) =>
    setFees(fees.map((f, i) => (i === index ? { ...f, ...patch } : f)));
  const noSourceColumn = computed !== null && !Object.values(computed.mapping).includes('source');
  const unmatched = s.sources.value.filter((x) => x.ruleIndex === null);
  return (
    <div class="editor">
      <p class="muted">
        출처 칸(계좌 · 투네이션 등)에 찾는 말이 들어 있으면 그 규칙으로 빼요. 찾는 말이 빈 규칙이 나머지 출처를 모두
        받아요. 수수료에 붙는 부가세까지 합친 비율을 넣어 주세요.
      </p>
      {computed && fees.length > 0 && noSourceColumn && (
        <p class="field-hint warn">
          이 파일에는 출처 칸이 지정되지 않았어요. 「후원 파일」의 「열 인식 바꾸기」에서 출처 칸을 고르지 않으면 모든
          후원이 나머지 규칙으로 계산돼요.
        </p>
      )}
      {fees.length === 0 && (
        <p class="muted">출처별로 빼는 수수료가 없어요. 팬더티비 · SOOP처럼 총 후원액으로 계산할 때는 비워 두세요.</p>
      )}
      {fees.map((fee, index) => {
        const matched = s.sources.value.filter((x) => x.ruleIndex === index);
        const count = matched.reduce((n, x) => n + x.count, 0);
        const krw = matched.reduce((n, x) => n + x.krw, 0);
        const names =
          matched
            .slice(0, 3)
            .map((x) => x.source || '(종류 없음)')
            .join(', ') + (matched.length > 3 ? ' 외' : '');
        const name = fee.label || `규칙 ${index + 1}`;
        return (
          <fieldset key={fee.id} class="rule card-inset">
            <legend class="visually-hidden">{name}</legend>
            <div class="rule-head">
              <TextField
                aria-label={`${name} 이름`}
                value={fee.label}
                placeholder="예: 계좌 후원"
                onChange={(label) => update(index, { label })}
              />
              <Button
                variant="ghost"
                aria-label={`${name} 규칙 지우기`}
                onClick={() => setFees(fees.filter((_, i) => i !== index))}
              >
                지우기
              </Button>
            </div>
            <label class="field">
              <span class="field-label">출처 칸에서 찾는 말</span>
              <TextField
                value={fee.keywords.join(', ')}
                placeholder="비우면 나머지 출처 전부"
                onChange={(text) =>
                  update(index, {
                    keywords: text
                      .split(/[,，]/u)
                      .map((k) => k.trim())
                      .filter(Boolean),
                  })
                }
              />
            </label>
            <div class="field-pair">
              <label class="field">
                <span class="field-label">빼는 비율</span>
                <PercentInput
                  aria-label={`${name} 빼는 비율`}
                  value={fee.deductPct}
                  onChange={(pct) => update(index, { deductPct: pct ?? 0 })}
                />
              </label>
              <label class="field">
                <span class="field-label">1건마다 빼는 금액</span>
                <MoneyInput
                  aria-label={`${name} 1건마다 빼는 금액`}
                  value={fee.perCountKrw}
                  onChange={(won) => update(index, { perCountKrw: won })}
                />
              </label>
            </div>
            {computed && (
              <p class="field-hint">
                {matched.length > 0
                  ? `이 파일 ${countText(count)}건 · ${wonText(krw)} (${names})`
                  : '이 파일에는 해당 후원이 없어요'}
              </p>
            )}
          </fieldset>
        );
      })}
      {computed && fees.length > 0 && unmatched.length > 0 && (
        <p class="field-hint">
          어느 규칙에도 맞지 않아 차감 없이 계산한 후원 {countText(unmatched.reduce((n, x) => n + x.count, 0))}건 ·{' '}
          {wonText(unmatched.reduce((n, x) => n + x.krw, 0))}
        </p>
      )}
      <Button
        variant="outline"
        onClick={() => setFees([...fees, { id: randomId(), label: '', keywords: [], deductPct: 0, perCountKrw: 0 }])}
      >
        규칙 추가
      </Button>
    </div>
  );
}
