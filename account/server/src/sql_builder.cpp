/*
 * Builds parameterised SQL for table reads, writes and function calls from parsed queries, JSON
 * bodies and catalog entries. Caller-supplied names are checked against the catalog before they
 * are quoted into the text, and filter values and bodies are bound as parameters. Helpers append
 * to the Statement being built, so its parameter list and placeholder numbers grow together.
 * Statements that answer with data yield one row holding JSON text and a row count; other writes
 * are marked as returning no JSON. Bad input is thrown as an ApiError before any database work.
 */
#include "account/server/src/sql_builder.h"

#include <set>

#include "account/server/src/api_error.h"

namespace moasem::account {
namespace {

// Caps both the rows one read returns and the objects one insert accepts.
constexpr long long kMaxRows = 1000;

// Uses PostgreSQL's own code for an undefined column, so clients see the same code whether this
// check or the database finds the problem.
[[noreturn]] void unknownColumn(const TableInfo& table, const std::string& column) {
  throw ApiError(400, "42703", "column " + table.name + "." + column + " does not exist");
}

const ColumnInfo& requireColumn(const TableInfo& table, const std::string& name) {
  const ColumnInfo* column = table.column(name);
  if (!column) unknownColumn(table, name);
  return *column;
}

std::string tableRef(const TableInfo& table) { return "\"public\"." + quoteIdentifier(table.name); }

// The number is taken after the push because placeholders count from 1: the first call returns
// "$1". The returned text must go into the SQL of this same statement, or the parameter list and
// the placeholders no longer match.
std::string param(Statement& st, std::optional<std::string> value) {
  st.params.push_back(std::move(value));
  return "$" + std::to_string(st.params.size());
}

// Columns are spelled out instead of using a star, so the answer holds just those the catalog
// knows. The alias is required where a second source has the same column names, as in an update.
std::string selectList(const TableInfo& table, const TableQuery& query, const std::string& alias) {
  std::string out;
  if (query.selectAll) {
    for (const ColumnInfo& c : table.columns) {
      if (!out.empty()) out += ", ";
      out += alias + "." + quoteIdentifier(c.name);
    }
    return out;
  }
  std::set<std::string> seen;
  for (const std::string& name : query.select) {
    requireColumn(table, name);
    // Repeats are dropped, so "id,name,id" selects id and name; otherwise the JSON objects would
    // carry the same key twice.
    if (!seen.insert(name).second) continue;
    if (!out.empty()) out += ", ";
    out += alias + "." + quoteIdentifier(name);
  }
  return out;
}

// The star stands in for % in the URL syntax: "ab*" becomes "ab%". A % or _ already in the value
// keeps its meaning as a wildcard.
std::string likePattern(const std::string& value) {
  std::string out;
  for (char c : value) out += c == '*' ? '%' : c;
  return out;
}

// Joins the filters with "and". On an empty statement, age=gte.18 and name=not.eq.Bob give: where
// _t."age" >= $1 and not (_t."name" = $2). Numbering continues from parameters already present.
// Apart from "in", each operator relies on the parser having stored exactly one value.
std::string whereClause(Statement& st, const TableInfo& table, const TableQuery& query, const std::string& alias) {
  std::string out;
  for (const Filter& f : query.filters) {
    requireColumn(table, f.column);
    std::string column = alias + "." + quoteIdentifier(f.column);
    std::string condition;
    switch (f.op) {
      case FilterOp::eq: condition = column + " = " + param(st, f.values[0]); break;
      case FilterOp::neq: condition = column + " <> " + param(st, f.values[0]); break;
      case FilterOp::gt: condition = column + " > " + param(st, f.values[0]); break;
      case FilterOp::gte: condition = column + " >= " + param(st, f.values[0]); break;
      case FilterOp::lt: condition = column + " < " + param(st, f.values[0]); break;
      case FilterOp::lte: condition = column + " <= " + param(st, f.values[0]); break;
      case FilterOp::like: condition = column + "::text like " + param(st, likePattern(f.values[0])); break;
      case FilterOp::ilike: condition = column + "::text ilike " + param(st, likePattern(f.values[0])); break;
      case FilterOp::in: {
        // SQL has no empty "in ()", so an empty list becomes false and matches no row; negated, it
        // is true for every row.
        if (f.values.empty()) {
          condition = "false";
          break;
        }
        condition = column + " in (";
        for (size_t i = 0; i < f.values.size(); ++i) {
          if (i) condition += ", ";
          condition += param(st, f.values[i]);
        }
        condition += ")";
        break;
      }
      case FilterOp::is: {
        // Keywords from the parser's fixed list, never the caller's text.
        const std::string& v = f.values[0];
        condition = column + (v == "null" ? " is null" : v == "true" ? " is true" : v == "false" ? " is false" : " is unknown");
        break;
      }
    }
    // The parentheses make not cover the whole condition. A null column still yields null rather
    // than true under a negated comparison, so such rows stay out.
    if (f.negated) condition = "not (" + condition + ")";
    out += out.empty() ? " where " : " and ";
    out += condition;
  }
  return out;
}

// The body's column names, checked against the table; every object of an
// array body must carry the same keys.
std::vector<std::string> bodyColumns(const TableInfo& table, const nlohmann::json& rows) {
  std::vector<std::string> names;
  bool first = true;
  for (const auto& row : rows) {
    if (!row.is_object()) throw ApiError(400, "PGRST102", "All object keys must match");
    std::vector<std::string> keys;
    // These JSON objects iterate in sorted key order, so {"b":1,"a":2} and {"a":3,"b":4} give
    // equal lists and the comparison below ignores the order in the text.
    for (auto it = row.begin(); it != row.end(); ++it) keys.push_back(it.key());
    // Only the first row's keys are looked up in the table, since later rows must match them
    // exactly. An empty first object gives an empty list, which callers handle separately.
    if (first) {
      for (const std::string& key : keys) {
        if (!table.column(key)) {
          throw ApiError(400, "PGRST204", "Could not find the '" + key.substr(0, 80) + "' column of '" + table.name + "' in the schema cache");
        }
      }
      names = keys;
      first = false;
    } else if (keys != names) {
      throw ApiError(400, "PGRST102", "All object keys must match");
    }
  }
  return names;
}

// Yields the row shape the request handler reads: array text first, count second. json_agg gives
// null over zero rows, hence the fallback to '[]'. The source may be a CTE name or a subquery in
// parentheses.
std::string jsonAnswer(const std::string& cte) { return " select coalesce(json_agg(_w), '[]'::json)::text, count(*) from " + cte + " as _w"; }

// Rejects these options instead of ignoring them, so a caller can't believe that a limit narrowed
// the write.
void refuseRowLimitsOnWrite(const TableQuery& query) {
  if (query.limit || query.offset || !query.order.empty()) {
    throw ApiError(400, "PGRST100", "\"failed to parse limit\"", "limit, offset and order apply to reads only");
  }
}

// The verb only goes into the message. Code 21000 matches what statusForSqlState maps to 400.
void requireFilters(const TableQuery& query, const char* verb) {
  // As the hosted platform's safe-update guard: no write without a filter.
  if (query.filters.empty()) throw ApiError(400, "21000", std::string(verb) + " requires a WHERE clause");
}

}  // namespace

// Doubles embedded quotes, so a"b becomes "a""b" and can't end the identifier early.
std::string quoteIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Ordering, limit and offset all sit in the inner query, so they choose the rows before the outer
// query gathers them into one JSON array.
Statement buildSelect(const TableInfo& table, const TableQuery& query) {
  Statement st;
  std::string inner = "select " + selectList(table, query, "_t") + " from " + tableRef(table) + " as _t";
  inner += whereClause(st, table, query, "_t");
  if (!query.order.empty()) {
    inner += " order by ";
    for (size_t i = 0; i < query.order.size(); ++i) {
      const OrderTerm& term = query.order[i];
      requireColumn(table, term.column);
      if (i) inner += ", ";
      inner += "_t." + quoteIdentifier(term.column) + (term.descending ? " desc" : " asc");
      if (term.nullsFirst) inner += *term.nullsFirst ? " nulls first" : " nulls last";
    }
  }
  // A missing limit means 1000, 5000 is cut to 1000, and 0 stays 0.
  long long limit = query.limit ? std::min(*query.limit, kMaxRows) : kMaxRows;
  inner += " limit " + std::to_string(limit);
  // Limit and offset go in as text, which works because parseCount produces only non-negative
  // numbers.
  if (query.offset) inner += " offset " + std::to_string(*query.offset);
  st.sql = jsonAnswer("(" + inner + ")");
  return st;
}

// Inserts one object or an array of objects in a single statement, so either all rows go in or
// none. The column list comes from the body's keys; the names in query.columns are only checked
// for existence.
Statement buildInsert(const TableInfo& table, const TableQuery& query, const nlohmann::json& body, const Preferences& prefs) {
  refuseRowLimitsOnWrite(query);
  if (!query.filters.empty()) throw ApiError(400, "PGRST100", "\"failed to parse filter\"", "inserts take no filters");
  // A single object is wrapped in an array so both body forms share the code below.
  nlohmann::json rows = body.is_array() ? body : nlohmann::json::array({body});
  if (rows.empty()) throw ApiError(400, "PGRST102", "Empty or invalid json");
  if (rows.size() > kMaxRows) throw ApiError(400, "PGRST102", "Too many rows");
  std::vector<std::string> columns = bodyColumns(table, rows);
  if (!query.columns.empty()) {
    for (const std::string& c : query.columns) requireColumn(table, c);
  }
  Statement st;
  std::string insert = "insert into " + tableRef(table) + " as _t";
  if (columns.empty()) {
    // "default values" inserts exactly one row, so an array of several empty objects can't be
    // expressed this way.
    if (rows.size() != 1) throw ApiError(400, "PGRST102", "Empty or invalid json");
    insert += " default values";
  } else {
    std::string list;
    for (const std::string& c : columns) list += (list.empty() ? "" : ", ") + quoteIdentifier(c);
    // The whole body is one parameter, and PostgreSQL converts each field to the table's column
    // type. Naming only the body's columns leaves the others to their defaults;
    // json_populate_recordset would supply null for them.
    insert += " (" + list + ") select " + list + " from json_populate_recordset(null::" + tableRef(table) + ", " + param(st, rows.dump()) + "::json)";
  }
  if (prefs.mergeDuplicates || prefs.ignoreDuplicates) {
    // Without on_conflict the primary key is the conflict target; a table that has none needs the
    // target spelled out.
    std::vector<std::string> target = query.onConflict.empty() ? table.primaryKey : query.onConflict;
    if (target.empty()) throw ApiError(400, "PGRST100", "\"failed to parse on_conflict\"");
    std::string targetList;
    for (const std::string& c : target) {
      requireColumn(table, c);
      targetList += (targetList.empty() ? "" : ", ") + quoteIdentifier(c);
    }
    insert += " on conflict (" + targetList + ")";
    // With no columns there is nothing to set, so a merge of an empty object also does nothing on
    // conflict.
    if (prefs.ignoreDuplicates || columns.empty()) {
      insert += " do nothing";
    } else {
      insert += " do update set ";
      for (size_t i = 0; i < columns.size(); ++i) {
        if (i) insert += ", ";
        insert += quoteIdentifier(columns[i]) + " = excluded." + quoteIdentifier(columns[i]);
      }
    }
  } else if (!query.onConflict.empty()) {
    for (const std::string& c : query.onConflict) requireColumn(table, c);
  }
  if (prefs.returnRepresentation) {
    // The insert runs inside a CTE so its returned rows can be gathered into the same JSON answer
    // that reads give.
    st.sql = "with _r as (" + insert + " returning " + selectList(table, query, "_t") + ")" + jsonAnswer("_r");
  } else {
    st.sql = insert;
    st.returnsJson = false;
  }
  return st;
}

// Takes one object and applies it to each row the filters match. For {"name":"x"} with id=eq.7 the
// body is $1 and the 7 is $2: set "name" = _b."name" ... where _t."id" = $2.
Statement buildUpdate(const TableInfo& table, const TableQuery& query, const nlohmann::json& body, const Preferences& prefs) {
  refuseRowLimitsOnWrite(query);
  requireFilters(query, "UPDATE");
  if (!body.is_object()) throw ApiError(400, "PGRST102", "Empty or invalid json");
  std::vector<std::string> columns = bodyColumns(table, nlohmann::json::array({body}));
  Statement st;
  std::string update;
  if (columns.empty()) {
    // Nothing to change: answer with the matching rows' absence of change.
    update = "select " + selectList(table, query, "_t") + " from " + tableRef(table) + " as _t where false";
    st.sql = prefs.returnRepresentation ? "with _r as (" + update + ")" + jsonAnswer("_r") : update;
    // The flag must follow the chosen form, since the plain select has no count column for the
    // handler to read.
    st.returnsJson = prefs.returnRepresentation;
    return st;
  }
  update = "update " + tableRef(table) + " as _t set ";
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) update += ", ";
    // The target column stays unqualified because PostgreSQL allows no table alias there; the
    // value needs _b, as both sources have a column of that name.
    update += quoteIdentifier(columns[i]) + " = _b." + quoteIdentifier(columns[i]);
  }
  // json_populate_record gives exactly one row, so joining it doesn't multiply the rows updated.
  update += " from json_populate_record(null::" + tableRef(table) + ", " + param(st, body.dump()) + "::json) as _b";
  std::string where = whereClause(st, table, query, "_t");
  update += where;
  if (prefs.returnRepresentation) {
    st.sql = "with _r as (" + update + " returning " + selectList(table, query, "_t") + ")" + jsonAnswer("_r");
  } else {
    st.sql = update;
    st.returnsJson = false;
  }
  return st;
}

// The filters are mandatory here as for updates. With a representation, "returning" hands back the
// deleted rows, which could no longer be read afterwards.
Statement buildDelete(const TableInfo& table, const TableQuery& query, const Preferences& prefs) {
  refuseRowLimitsOnWrite(query);
  requireFilters(query, "DELETE");
  Statement st;
  std::string del = "delete from " + tableRef(table) + " as _t" + whereClause(st, table, query, "_t");
  if (prefs.returnRepresentation) {
    st.sql = "with _r as (" + del + " returning " + selectList(table, query, "_t") + ")" + jsonAnswer("_r");
  } else {
    st.sql = del;
    st.returnsJson = false;
  }
  return st;
}

// Builds a call in named notation, after matching the JSON keys against the function's declared
// arguments. An unknown key or a missing required argument is answered as 404, because no function
// with that signature exists.
Statement buildCall(const FunctionInfo& function, const nlohmann::json& args) {
  // Walks the keys of args, so it may be used only after the object check below.
  auto notFound = [&] {
    std::string names;
    for (auto it = args.begin(); it != args.end(); ++it) names += (names.empty() ? "" : ", ") + it.key().substr(0, 40);
    throw ApiError(404, "PGRST202", "Could not find the function public." + function.name + "(" + names + ") in the schema cache");
  };
  if (!args.is_object()) throw ApiError(400, "PGRST102", "Empty or invalid json");
  for (auto it = args.begin(); it != args.end(); ++it) {
    bool known = false;
    for (const FunctionArg& a : function.args) known = known || a.name == it.key();
    if (!known) notFound();
  }
  Statement st;
  std::string call = "\"public\"." + quoteIdentifier(function.name) + "(";
  std::string argsParam;
  // Arguments with defaults come last in PostgreSQL, so with three arguments and one default the
  // first two are required and index 2 may be left out. The subtraction relies on defaults never
  // exceeding the argument count.
  size_t required = function.args.size() - static_cast<size_t>(function.defaults);
  bool firstArg = true;
  for (size_t i = 0; i < function.args.size(); ++i) {
    const FunctionArg& a = function.args[i];
    if (!args.contains(a.name)) {
      if (i < required) notFound();
      continue;
    }
    // All arguments share one parameter holding the whole JSON object. It is added at the first
    // argument found, so a call without arguments binds nothing.
    if (argsParam.empty()) argsParam = param(st, args.dump());
    if (!firstArg) call += ", ";
    firstArg = false;
    bool jsonType = a.type == "json" || a.type == "jsonb";
    // JSON types use -> to keep the value as JSON; others use ->> to get text, which is then cast,
    // as in "n" => ($1::json->>'n')::integer. Named arguments let defaulted ones be skipped. Name
    // and type come from the catalog entry, not from the request.
    call += quoteIdentifier(a.name) + " => (" + argsParam + "::json" + (jsonType ? "->" : "->>") + "'" + a.name + "')::" + a.type;
  }
  call += ")";
  if (function.returnsSet) {
    st.sql = "with _r as (select * from " + call + " as _f)" + jsonAnswer("_r");
  } else {
    // A single value is not wrapped in an array. The constant 1 fills the count column, so the
    // single-object check passes, and a null result becomes the JSON text null.
    st.sql = "select coalesce(to_json(" + call + "), 'null'::json)::text, 1";
  }
  return st;
}

}  // namespace moasem::account
