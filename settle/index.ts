// The settlement screen and its controller, as the shell uses them: one
// controller per open workspace, the screen in the "정산" tab.

export { createSettlementController } from './controller/controller';
export type { SettlementController, SettlementDeps, PresetStore } from './controller/controller';
export { SettleScreen } from './screen/SettleScreen';
export { sessionSettleEngine } from './engine/session_settle_engine';
export type { SettleEngine } from './engine_client';
