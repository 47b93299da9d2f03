// "/tools/{group}": one group's heading, description and tools.

import { groupById, toolsOfGroup } from '../registry';
import { Breadcrumb } from './Breadcrumb';
import { ToolCardList } from './ToolCard';
import { ToolsFooter } from './ToolsFooter';
import { toolPageDescription, usePageHead } from './pageHead';

export function ToolGroupPage({ id }: { id: string }) {
  const group = groupById(id)!;
  usePageHead(
    `${group.label} · 무료 도구 · 모아셈`,
    toolPageDescription(group.label, group.description),
    `/tools/${group.id}`,
  );
  return (
    <section class="hub" aria-labelledby="group-heading">
      <Breadcrumb crumbs={[{ label: '무료 도구', href: '/tools' }, { label: group.label }]} />
      <header class="hub-head">
        <h1 id="group-heading" tabIndex={-1} data-view-heading>
          {group.label}
        </h1>
        <p class="hub-lede">{group.description}</p>
      </header>
      <ToolCardList tools={toolsOfGroup(group.id)} />
      <ToolsFooter />
    </section>
  );
}
