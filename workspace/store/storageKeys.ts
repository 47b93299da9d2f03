// The keys the workspace store keeps its records under (the same names the
// C++ records use in workspace/records/storage_keys.h). Keys scoped to an
// account are stored as the key followed by "@" and the account id.

export const PAYOUT_STATE_KEY = 'moasem:payout:v1';
export const WORKSPACES_KEY = 'moasem:workspaces:v1';
export const PRESETS_KEY = 'moasem:presets';
export const DOC_SETTINGS_KEY = 'moasem:doc-settings';
export const NOTEBOOK_KEY = 'moasem:notebook:v1';
export const BJ_SEASON_TOOL_KEY = 'mo.tools.bj-season.v1';
export const QUOTE_SUPPLIER_TOOL_KEY = 'mo.tools.quote.supplier.v1';
export const SLIP_PAYER_TOOL_KEY = 'mo.tools.slip.payer.v1';

/** The eight keys stored per account, and migrated from their unscoped form. */
export const ACCOUNT_SCOPED_KEYS = [
  PAYOUT_STATE_KEY,
  WORKSPACES_KEY,
  PRESETS_KEY,
  DOC_SETTINGS_KEY,
  NOTEBOOK_KEY,
  BJ_SEASON_TOOL_KEY,
  QUOTE_SUPPLIER_TOOL_KEY,
  SLIP_PAYER_TOOL_KEY,
] as const;

export type AccountScopedKey = (typeof ACCOUNT_SCOPED_KEYS)[number];

export const VAULT_KEY_PREFIX = 'moasem:vault-key:';
export const VAULT_DIRTY_PREFIX = 'moasem:vault-dirty:';
export const OVERVIEW_VIEW_KEY = 'moasem:overview-view';
export const RANK_WON_KEY = 'moasem:rank-won';
export const OLD_PERSIST_FLAG_KEY = 'moasem:persist';
export const SETTLE_OVERVIEW_KEY = 'moasem:settle-overview';
export const JOIN_KEY = 'moasem:join';
export const LOGIN_RETURN_KEY = 'mo-login-return';

export function accountScopedKey(key: string, accountId: string): string {
  return `${key}@${accountId}`;
}
