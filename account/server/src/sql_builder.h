#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/server/src/catalog.h"
#include "account/server/src/rest_query.h"

namespace moasem::account {

// One statement of a REST request: identifiers only from the catalog, every
// value a bind parameter. With `returnsJson` its single row holds the answer
// as JSON text and the row count; otherwise only the affected-row count matters.
struct Statement {
  std::string sql;
  std::vector<std::optional<std::string>> params;
  bool returnsJson = true;
};

Statement buildSelect(const TableInfo& table, const TableQuery& query);
Statement buildInsert(const TableInfo& table, const TableQuery& query, const nlohmann::json& body, const Preferences& prefs);
Statement buildUpdate(const TableInfo& table, const TableQuery& query, const nlohmann::json& body, const Preferences& prefs);
Statement buildDelete(const TableInfo& table, const TableQuery& query, const Preferences& prefs);
// `args` must be a JSON object of named arguments.
Statement buildCall(const FunctionInfo& function, const nlohmann::json& args);

std::string quoteIdentifier(const std::string& name);

}  // namespace moasem::account
