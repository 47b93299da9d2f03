// `p2p`: whether P2P-site donations carry an agency fee, their exchange
// code, and which donor sites count as P2P.

import { useState } from 'preact/hooks';
import { countText, pctText, wonText } from '../flow/format';
import { ChipGroup, PercentInput } from '../ui/kit';
import type { EditorProps } from './editor_props';

export function P2pEditor({ controller }: EditorProps) {
  const s = controller.state;
  const cfg = s.payoutState.value!.config;
  const p2p = s.payout.value?.summary.p2p;
  const rows = s.payout.value?.rows ?? [];
  const [expanded, setExpanded] = useState(false);
  if (!p2p) return <p class="muted">P2P 사이트 후원이 없어요.</p>;
  const separate = cfg.p2pSeparate === true;
  const unconfirmed = new Set(p2p.unconfirmed);
  const sites = [
    ...p2p.sites.filter((x) => unconfirmed.has(x.site)),
    ...p2p.sites.filter((x) => !unconfirmed.has(x.site)),
  ];
  const limit = Math.max(8, unconfirmed.size);
  const shownSites = expanded ? sites : sites.slice(0, limit);

  function choose(site: string, kind: string, choice: 'p2p' | 'normal') {
    const rules = { ...(cfg.p2pSiteRules ?? {}) };
    const builtIn = kind === 'kakao' ? 'normal' : kind === 'p2p' ? 'p2p' : null;
    if (builtIn === choice) delete rules[site];
    else rules[site] = choice;
    void controller.setSeasonConfig({ p2pSiteRules: Object.keys(rules).length > 0 ? rules : null });
  }

  const top = rows.filter((r) => r.p2pKrw > 0).sort((a, b) => b.p2pKrw - a.p2pKrw);
  const throughAgency = top.filter((r) => r.payee !== r.name).length;
  return (
    <div class="editor">
      <ChipGroup
        label="P2P 사이트 후원 엔터피"
        options={[
          { value: 'on', text: '엔터피 안 줌' },
          { value: 'off', text: '일반 후원과 같이' },
        ]}
        value={separate ? 'on' : 'off'}
        onChange={(v) => void controller.setSeasonConfig({ p2pSeparate: v === 'on' ? true : null })}
      />
      {separate && (
        <label class="field">
          <span class="field-label">P2P 사이트 후원 환전율</span>
          <PercentInput
            value={cfg.p2pCodePct ?? 60}
            onChange={(pct) => void controller.setSeasonConfig({ p2pCodePct: pct ?? 0 })}
          />
          <span class="field-hint">
            플랫폼이 회사에 주는 비율이에요. 엔터 · BJ 코드가 더 낮으면 그 코드로 계산해요.
          </span>
        </label>
      )}
      <p>
        P2P 로 세는 후원: 전체의 {pctText(p2p.sharePct)} · {countText(p2p.count)}건 · {wonText(p2p.krw)}
        {separate && p2p.agencyFeeSavedKrw > 0 ? ` · 엔터피 ${wonText(p2p.agencyFeeSavedKrw)} 덜 나가요` : ''}
      </p>
      <h3>
        아이디 끝 「@사이트」별 {unconfirmed.size > 0 && <span class="badge warn">확인 필요 {unconfirmed.size}곳</span>}
      </h3>
      <ul class="bj-rows">
        {shownSites.map((site) => (
          <li key={site.site} class="bj-row wrap">
            <span class="bj-name">
              {site.label}
              {site.label !== site.site ? ` @${site.site}` : ''}
            </span>
            <span class="bj-amount">
              {wonText(site.krw)} · {countText(site.count)}건
            </span>
            <ChipGroup
              label={`${site.label} P2P 여부`}
              options={[
                { value: 'p2p', text: 'P2P' },
                { value: 'normal', text: '일반' },
              ]}
              value={site.p2p ? 'p2p' : 'normal'}
              onChange={(v) => choose(site.site, site.kind, v)}
            />
            {site.kind === 'kakao' && <span class="field-hint">카카오 가입이라 기본은 일반 후원이에요</span>}
            {unconfirmed.has(site.site) && (
              <span class="field-hint warn">처음 보는 사이트예요. 지금은 P2P 로 세요. 맞는지 골라 주세요</span>
            )}
          </li>
        ))}
      </ul>
      {sites.length > limit && (
        <button type="button" class="link" aria-expanded={expanded} onClick={() => setExpanded(!expanded)}>
          {expanded ? '줄여 보기' : `사이트 ${sites.length - limit}곳 더 보기`}
        </button>
      )}
      {top.length > 0 && (
        <>
          <h3>BJ별 P2P 후원{throughAgency > 0 ? ` (엔터 소속 ${throughAgency}명)` : ''}</h3>
          <ul class="bj-rows">
            {top.slice(0, 8).map((r) => (
              <li key={r.name} class="bj-row">
                <span class="bj-name">{r.name}</span>
                <span class="bj-amount">
                  {wonText(r.p2pKrw)}
                  {r.payee !== r.name ? ` · ${r.payee}${separate ? ' · 엔터피 없음' : ''}` : ''}
                </span>
              </li>
            ))}
          </ul>
          {top.length > 8 && <p class="muted">외 {top.length - 8}명</p>}
        </>
      )}
    </div>
  );
}
