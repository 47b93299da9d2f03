// `company`: the season's exchange code, and the codes of agencies and
// broadcasters that differ.

import { useState } from 'preact/hooks';
import { pctText } from '../flow/format';
import { Button, Chip, PercentInput, Sheet } from '../ui/kit';
import type { EditorProps } from './editor_props';
import { BasisBadge } from './BasisBadge';

export function CompanyEditor({ controller }: EditorProps) {
  const s = controller.state;
  const state = s.payoutState.value!;
  const cfg = state.config;
  const preset = s.presets.value.find((p) => p.id === cfg.platform);
  const groups = s.payout.value?.summary.codeGroups ?? [];
  const [open, setOpen] = useState(false);
  return (
    <div class="editor">
      {preset && preset.codes.length > 0 && (
        <>
          <div class="chip-row" role="group" aria-label="환전 코드 고르기">
            {preset.codes.map((code) => (
              <Chip
                key={code}
                selected={cfg.companyNetPct === code}
                onSelect={() => void controller.setSeasonConfig({ companyNetPct: code })}
              >
                {code}코드{preset.codeNotes[String(code)] ? ` · ${preset.codeNotes[String(code)]}` : ''}
              </Chip>
            ))}
          </div>
          {preset.codesNote && <BasisBadge note={preset.codesNote} />}
        </>
      )}
      <label class="field">
        <span class="field-label">환전율</span>
        <PercentInput
          value={cfg.companyNetPct}
          onChange={(pct) => void controller.setSeasonConfig({ companyNetPct: pct ?? 0 })}
        />
      </label>
      <button type="button" class="link" onClick={() => setOpen(true)}>
        엔터 · BJ 마다 코드가 다르면
        {groups.length > 0 ? ` (${groups.map((g) => `${pctText(g.pct)} ${g.names.length}명`).join(' · ')})` : ''}
      </button>
      {open && (
        <Sheet title="엔터 · BJ 마다 다른 코드" onClose={() => setOpen(false)}>
          <CodeSheetBody controller={controller} />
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

function CodeSheetBody({ controller }: Pick<EditorProps, 'controller'>) {
  const s = controller.state;
  const state = s.payoutState.value!;
  const cfg = state.config;
  const season = pctText(cfg.companyNetPct);
  // The fields show "%" after them: their placeholders are the bare numbers.
  const bare = (pct: number) => String(Math.round(pct * 100) / 100);
  const rows = (s.payout.value?.rows ?? []).filter((r) => !r.isMcOnly && !r.isUnassigned);
  const agencies = cfg.agencies.filter((a) => a.name.trim());
  const setAgencyCode = (index: number, pct: number | null) => {
    const next = cfg.agencies.map((a, i) => {
      if (i !== index) return a;
      const { codePct: _drop, ...rest } = a;
      return pct === null ? rest : { ...rest, codePct: pct };
    });
    void controller.setSeasonConfig({ agencies: next });
  };
  return (
    <div class="editor">
      <p class="muted">
        비워 두면 시즌 코드 {season}를 써요. 그 엔터 · BJ 후원의 회사 수령액만 그 코드로 계산하고, BJ 지급액은 바뀌지
        않아요.
      </p>
      <h3>엔터 (소속 BJ 모두)</h3>
      <ul class="bj-rows">
        {agencies.map((a) => {
          const index = cfg.agencies.indexOf(a);
          const members = Object.values(state.rules).filter((r) => r.agency.trim() === a.name.trim()).length;
          return (
            <li key={index} class="bj-row">
              <span class="bj-name">{a.name}</span>
              <span class="bj-amount">소속 {members}명</span>
              <PercentInput
                aria-label={`${a.name} 코드`}
                value={a.codePct ?? null}
                clearable
                placeholder={bare(cfg.companyNetPct)}
                onChange={(pct) => setAgencyCode(index, pct)}
              />
            </li>
          );
        })}
      </ul>
      <h3>BJ 한 명만</h3>
      <ul class="bj-rows">
        {rows.map((r) => {
          const own = state.rules[r.name]?.codePct;
          const agency = cfg.agencies.find(
            (a) => a.name.trim() && a.name.trim() === (state.rules[r.name]?.agency ?? '').trim(),
          );
          const from =
            agency?.codePct != null ? `${agency.name} 코드 ${pctText(agency.codePct)}` : `시즌 코드 ${season}`;
          return (
            <li key={r.name} class="bj-row">
              <span class="bj-name">{r.name}</span>
              <span class="bj-amount">{own == null ? from : ''}</span>
              <PercentInput
                aria-label={`${r.name} 코드`}
                value={own ?? null}
                clearable
                placeholder={bare(agency?.codePct ?? cfg.companyNetPct)}
                onChange={(pct) => void controller.setRule(r.name, { codePct: pct })}
              />
            </li>
          );
        })}
      </ul>
    </div>
  );
}
