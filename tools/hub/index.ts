import './hub.css';

export { ToolsHub } from './ToolsHub';
export { ToolGroupPage } from './ToolGroupPage';
export { ToolPage } from './ToolPage';
export { ToolCard, ToolCardList } from './ToolCard';
