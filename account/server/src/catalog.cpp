/*
 * Reads which tables, views and functions the schema `public` offers, and turns that into maps
 * searched by name. kCatalogQuery yields three text columns per object, and catalogFromRows parses
 * the third as JSON. Lookups return pointers into the Catalog's own storage, or null for an
 * unknown name, so a pointer must not outlive the catalog it came from.
 */
#include "account/server/src/catalog.h"

#include <set>

#include <nlohmann/json.hpp>

namespace moasem::account {

const ColumnInfo* TableInfo::column(const std::string& wanted) const {
  for (const ColumnInfo& c : columns) {
    if (c.name == wanted) return &c;
  }
  return nullptr;
}

const TableInfo* Catalog::table(const std::string& name) const {
  auto it = tables.find(name);
  return it == tables.end() ? nullptr : &it->second;
}

const FunctionInfo* Catalog::function(const std::string& name) const {
  auto it = functions.find(name);
  return it == functions.end() ? nullptr : &it->second;
}

// Tables, views and partitioned tables count as tables; system and dropped columns are left out.
// Key columns follow the order of the index, and a view gets an empty key. PostgreSQL leaves
// proallargtypes and proargmodes null when a function has only plain input arguments, hence the
// fallbacks to proargtypes and to 'i' for each argument. The modes kept are in, inout and
// variadic.
const char* const kCatalogQuery = R"SQL(
select 'table', c.relname,
  json_build_object(
    'columns', (select json_agg(json_build_array(a.attname, format_type(a.atttypid, a.atttypmod)) order by a.attnum)
                from pg_attribute a where a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped),
    'key', coalesce((select json_agg(a.attname order by k.ord)
                from pg_index i cross join unnest(i.indkey) with ordinality as k(attnum, ord)
                join pg_attribute a on a.attrelid = c.oid and a.attnum = k.attnum
                where i.indrelid = c.oid and i.indisprimary), '[]'::json))::text
from pg_class c join pg_namespace n on n.oid = c.relnamespace
where n.nspname = 'public' and c.relkind in ('r', 'v', 'p')
union all
select 'function', p.proname,
  json_build_object(
    'set', p.proretset,
    'defaults', p.pronargdefaults,
    'args', coalesce((select json_agg(json_build_array(a.n, format_type(a.t, null)) order by a.o)
       from unnest(coalesce(p.proallargtypes, p.proargtypes::oid[]), p.proargnames,
                   coalesce(p.proargmodes, array_fill('i'::"char", array[p.pronargs::int])))
            with ordinality as a(t, n, m, o)
       where a.m in ('i', 'b', 'v')), '[]'::json))::text
from pg_proc p join pg_namespace n on n.oid = p.pronamespace
where n.nspname = 'public' and p.prokind = 'f'
)SQL";

Catalog catalogFromRows(const std::vector<std::vector<std::string>>& rows) {
  Catalog catalog;
  std::set<std::string> overloaded;
  for (const auto& row : rows) {
    if (row.size() != 3) continue;
    // With exceptions off, bad JSON gives a discarded value, which is no object, so the row is
    // skipped.
    nlohmann::json detail = nlohmann::json::parse(row[2], nullptr, false);
    if (!detail.is_object()) continue;
    if (row[0] == "table") {
      TableInfo table;
      table.name = row[1];
      // json_agg over no rows is null, so a table without columns arrives with null here and keeps
      // an empty list.
      if (detail["columns"].is_array()) {
        for (const auto& c : detail["columns"]) table.columns.push_back({c[0].get<std::string>(), c[1].get<std::string>()});
      }
      for (const auto& k : detail["key"]) table.primaryKey.push_back(k.get<std::string>());
      catalog.tables[table.name] = std::move(table);
    } else if (row[0] == "function") {
      if (catalog.functions.count(row[1])) overloaded.insert(row[1]);
      FunctionInfo fn;
      fn.name = row[1];
      fn.returnsSet = detail["set"].get<bool>();
      fn.defaults = detail["defaults"].get<int>();
      for (const auto& a : detail["args"]) {
        if (!a[0].is_string()) {
          overloaded.insert(row[1]);  // unnamed arguments cannot be called by name
          break;
        }
        fn.args.push_back({a[0].get<std::string>(), a[1].get<std::string>()});
      }
      catalog.functions[fn.name] = std::move(fn);
    }
  }
  // Erased only after the last row: dropping a name at its second row would let a third overload
  // pass as the first.
  for (const std::string& name : overloaded) catalog.functions.erase(name);
  return catalog;
}

}  // namespace moasem::account
