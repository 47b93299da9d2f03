#pragma once
#include <map>
#include <string>
#include <vector>

namespace moasem::account {

// The allow-list of the REST interface: the tables, columns and functions of
// the schema `public`, read from the database's catalog at start.
struct ColumnInfo {
  std::string name;
  std::string type;  // format_type text, e.g. "timestamp with time zone"
};

struct TableInfo {
  std::string name;
  std::vector<ColumnInfo> columns;
  std::vector<std::string> primaryKey;
  const ColumnInfo* column(const std::string& name) const;
};

struct FunctionArg {
  std::string name;
  std::string type;
};

struct FunctionInfo {
  std::string name;
  std::vector<FunctionArg> args;  // input arguments in order
  int defaults = 0;               // how many trailing arguments have defaults
  bool returnsSet = false;
};

struct Catalog {
  std::map<std::string, TableInfo> tables;
  std::map<std::string, FunctionInfo> functions;
  const TableInfo* table(const std::string& name) const;
  const FunctionInfo* function(const std::string& name) const;
};

// The query whose rows (kind, name, detail JSON) describe the catalog.
extern const char* const kCatalogQuery;
// Builds the catalog from those rows; functions with overloads are left out.
Catalog catalogFromRows(const std::vector<std::vector<std::string>>& rows);

}  // namespace moasem::account
