// One tool's card: icon, name and description, linking to its page.

import { Link } from '../../workspace/app/navigation';
import type { Tool } from '../registry';
import { toolIcon } from './toolIcons';

export function ToolCard({ tool }: { tool: Tool }) {
  const Icon = toolIcon(tool);
  return (
    <Link href={`/tools/${tool.id}`} class="card hub-card">
      <span class="hub-card-icon" aria-hidden="true">
        <Icon />
      </span>
      <span class="hub-card-name">{tool.name}</span>
      <span class="hub-card-text">{tool.description}</span>
    </Link>
  );
}

export function ToolCardList({ tools, label }: { tools: readonly Tool[]; label?: string }) {
  return (
    <ul class="hub-cards" aria-label={label}>
      {tools.map((tool) => (
        <li key={tool.id}>
          <ToolCard tool={tool} />
        </li>
      ))}
    </ul>
  );
}
