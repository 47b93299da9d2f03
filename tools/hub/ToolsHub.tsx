// "/tools": every tool by group, with a search that keeps the address current.

import { useEffect, useRef, useState } from 'preact/hooks';
import { Link, navigate } from '../../workspace/app/navigation';
import { groupsWithTools, toolsOfGroup } from '../registry';
import { toolMatches } from '../search';
import { ToolCardList } from './ToolCard';
import { ToolsFooter } from './ToolsFooter';
import { usePageHead } from './pageHead';

const HUB_DESCRIPTION =
  '스트리머 방송 수익 · 3.3% 세금 계산, PDF 합치기 · 나누기, 엑셀 ↔ CSV 변환, 숫자 → 한글 금액까지 가입 없이 바로 쓰는 무료 도구';

/** The address for a search: the path kept, `q` the trimmed text, no parameter when empty. */
export function searchAddress(pathname: string, text: string): string {
  const q = text.trim();
  return q ? `${pathname}?q=${encodeURIComponent(q)}` : pathname;
}

export function ToolsHub({ q, missing }: { q: string; missing?: string }) {
  const [text, setText] = useState(q);
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => {
    // Back/forward or a link may bring another query: the field follows the address.
    if (q.trim() !== text.trim()) setText(q);
  }, [q]);
  usePageHead('무료 도구 · 모아셈', HUB_DESCRIPTION, '/tools');

  const change = (next: string) => {
    setText(next);
    navigate(searchAddress(location.pathname, next), true);
  };
  const groups = groupsWithTools()
    .map((group) => ({ group, tools: toolsOfGroup(group.id).filter((tool) => toolMatches(tool, text)) }))
    .filter((entry) => entry.tools.length > 0);

  return (
    <section class="hub" aria-labelledby="tools-heading">
      <header class="hub-head">
        <h1 id="tools-heading" tabIndex={-1} data-view-heading>
          무료 도구
        </h1>
        <p class="hub-lede">스트리머 방송 수익 계산부터 PDF · 엑셀 변환, 사무 계산까지 가입 없이 바로 써요.</p>
        {missing !== undefined && (
          <p class="notice-bad" role="status">
            찾는 도구가 없어요. 아래 목록에서 골라 주세요.
          </p>
        )}
        <label class="hub-search">
          <span class="hub-search-label">도구 찾기</span>
          <input
            ref={field}
            type="search"
            class="input"
            value={text}
            placeholder="예: PDF, 3.3%, 한글 금액"
            onInput={(event) => change(event.currentTarget.value)}
            onKeyDown={(event) => {
              if (event.key === 'Escape' && text !== '') {
                event.preventDefault();
                change('');
              }
            }}
          />
        </label>
      </header>
      {groups.length === 0 ? (
        <div class="card hub-empty" role="status">
          <p>「{text.trim()}」에 맞는 도구가 없어요</p>
          <button
            type="button"
            class="btn btn-outline"
            onClick={() => {
              change('');
              field.current?.focus();
            }}
          >
            모두 보기
          </button>
        </div>
      ) : (
        groups.map(({ group, tools }) => (
          <section key={group.id} class="hub-group" aria-labelledby={`hub-group-${group.id}`}>
            <h2 id={`hub-group-${group.id}`} class="hub-group-title">
              <Link href={`/tools/${group.id}`}>{group.label}</Link>
            </h2>
            <p class="secondary-text">{group.description}</p>
            <ToolCardList tools={tools} />
          </section>
        ))
      )}
      <ToolsFooter />
    </section>
  );
}
