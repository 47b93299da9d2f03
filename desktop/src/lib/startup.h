#pragma once
#include "desktop/src/lib/app_config.h"
#include "desktop/src/lib/asset_table.h"
#include "desktop/src/lib/content_policy.h"

namespace moasem {

// The constant tables the host runs on, built once before anything else.
struct StartupTables {
  AppConfig config;
  ContentPolicy policy;
  const AssetTable* assets = nullptr;
};

// Builds the tables on a separate thread with an 8 MiB stack and waits for
// it; exceptions from building come back to the caller.
StartupTables buildStartupTables(const AssetTable& assets);

}  // namespace moasem
