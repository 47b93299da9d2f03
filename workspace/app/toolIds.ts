// The free tools as far as the shell needs them: to route "/tools/{id}" and
// to title the page. The list itself lives with the tools hub.

import { TOOL_GROUPS, TOOLS, groupById, toolById } from '../../tools/registry';

export { TOOL_GROUPS, TOOLS };

export interface ToolCatalogue {
  isGroup(id: string): boolean;
  isTool(id: string): boolean;
}

export const toolCatalogue: ToolCatalogue = {
  isGroup: (id) => groupById(id) !== undefined,
  isTool: (id) => toolById(id) !== undefined,
};

export function toolName(id: string): string | null {
  return toolById(id)?.name ?? groupById(id)?.label ?? null;
}
