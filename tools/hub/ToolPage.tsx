// "/tools/{tool}": the frame around one tool — where it sits, what it does,
// the tool itself (loaded when asked for) and three tools that go with it.

import type { FunctionComponent } from 'preact';
import { Suspense, lazy } from 'preact/compat';
import { groupById, relatedTools, toolById } from '../registry';
import { Breadcrumb } from './Breadcrumb';
import { ToolCardList } from './ToolCard';
import { ToolsFooter } from './ToolsFooter';
import { toolBodies } from './toolBodies';
import { toolPageDescription, usePageHead } from './pageHead';

const lazyBodies = new Map<string, FunctionComponent>();
function bodyOf(id: string): FunctionComponent | null {
  const load = toolBodies[id];
  if (!load) return null;
  if (!lazyBodies.has(id)) lazyBodies.set(id, lazy(load) as FunctionComponent);
  return lazyBodies.get(id)!;
}

function NotReady() {
  return (
    <div class="card hub-tool-placeholder">
      <span class="badge">준비 중</span>
      <p>이 도구는 준비 중이에요. 곧 가입 없이 무료로 쓸 수 있어요.</p>
    </div>
  );
}

export function ToolPage({ id }: { id: string }) {
  const tool = toolById(id)!;
  const group = groupById(tool.group)!;
  usePageHead(
    `${tool.name} · 무료 도구 · 모아셈`,
    toolPageDescription(tool.name, tool.description),
    `/tools/${tool.id}`,
  );
  const Body = bodyOf(tool.id);
  return (
    <section class="hub" aria-labelledby="tool-heading">
      <Breadcrumb
        crumbs={[
          { label: '무료 도구', href: '/tools' },
          { label: group.label, href: `/tools/${group.id}` },
          { label: tool.name },
        ]}
      />
      <header class="hub-head">
        <h1 id="tool-heading" tabIndex={-1} data-view-heading>
          {tool.name}
        </h1>
        <p class="hub-lede">{tool.description}</p>
        {tool.group === 'files' && <p class="secondary-text">파일은 이 기기에서만 처리돼요</p>}
      </header>
      <div class="hub-tool">
        {Body ? (
          <Suspense
            fallback={
              <p class="hub-tool-waiting" role="status">
                도구를 불러오는 중이에요…
              </p>
            }
          >
            <Body key={tool.id} />
          </Suspense>
        ) : (
          <NotReady />
        )}
      </div>
      <section class="hub-related" aria-labelledby="related-heading">
        <h2 id="related-heading">같이 쓰면 좋은 도구</h2>
        <ToolCardList tools={relatedTools(tool.id)} />
      </section>
      <ToolsFooter />
    </section>
  );
}
