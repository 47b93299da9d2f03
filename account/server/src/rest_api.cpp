/*
 * Turns one REST request into one database transaction and its HTTP answer. A request's caller and
 * headers are resolved first, then its target picks either a function call or a table statement,
 * which the SQL builders produce from catalog entries. That statement runs on a leased pool
 * connection under the caller's role and claims. Failures travel as exceptions and become JSON
 * error bodies in one place. The service's mutable state is the per-address call counter, guarded
 * by its own mutex.
 */
#include "account/server/src/rest_api.h"

#include <chrono>

#include "account/server/src/api_error.h"
#include "account/server/src/sql_builder.h"

namespace moasem::account {
namespace {

int64_t nowSeconds() { return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count(); }

// Scalars such as 5 or "x" are valid JSON but are refused, because the builders expect an object
// or an array. An empty body counts as {} only when the caller allows it, so a function without
// arguments can be called with no body.
nlohmann::json parseBody(const std::string& body, bool emptyIsObject) {
  if (body.empty() && emptyIsObject) return nlohmann::json::object();
  // The nesting check comes before the parse, so a deeply nested body is turned away before a tree
  // is built for it.
  if (!jsonNestingWithin(body, 32)) throw ApiError(400, "PGRST102", "Empty or invalid json", "nested too deeply");
  // With exceptions switched off, bad input comes back as a discarded value, which the next check
  // turns into a 400.
  nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !(parsed.is_object() || parsed.is_array())) {
    throw ApiError(400, "PGRST102", "Empty or invalid json");
  }
  return parsed;
}

}  // namespace

std::string errorBody(const std::string& code, const std::string& message, const std::string& details, const std::string& hint) {
  nlohmann::json body = {{"code", code},
                         {"details", details.empty() ? nlohmann::json() : nlohmann::json(details)},
                         {"hint", hint.empty() ? nlohmann::json() : nlohmann::json(hint)},
                         {"message", message}};
  // The replace handler substitutes invalid UTF-8 bytes; the default handler would throw while the
  // error answer is being built.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Order matters: exact codes are tested before class prefixes. 23505 gives 409, while 23502 falls
// through to the "23" prefix and gives 400. A denied privilege (42501) is 401 for an anonymous
// caller, who could still sign in, and 403 for one with another role.
int statusForSqlState(const std::string& s, bool anonymous) {
  if (s == "23505" || s == "23503" || s == "40001" || s == "40P01") return 409;
  if (s == "42501") return anonymous ? 401 : 403;
  if (s == "P0001" || s == "21000" || s == "42703" || s == "42P10" || s == "42804" || s == "42883") return 400;
  if (s.rfind("22", 0) == 0 || s.rfind("23", 0) == 0) return 400;
  if (s == "53300" || s == "57P03" || s.rfind("08", 0) == 0) return 503;
  if (s == "57014") return 504;
  return 500;
}

// The pool is held by reference and must outlive the service; the catalog and keys are moved in
// and owned.
RestService::RestService(DbPool& pool, Catalog catalog, ApiKeys keys, int anonCallsPerMinute)
    : pool_(pool), catalog_(std::move(catalog)), keys_(std::move(keys)), anonCallsPerMinute_(anonCallsPerMinute) {}

// Counts calls per address in fixed clock minutes. With a limit of 3, the first three calls in a
// minute pass and the fourth is refused; refused calls are counted too.
bool RestService::allowAnonymousCall(const std::string& address) {
  int64_t minute = nowSeconds() / 60;
  std::lock_guard<std::mutex> lock(rateMutex_);
  // Bounds the map's memory; clearing it also restarts the count of every address.
  if (anonCalls_.size() > 100000) anonCalls_.clear();
  auto& [window, count] = anonCalls_[address];
  // A new entry starts with window 0, which differs from the current minute, so new and stale
  // entries take the same reset.
  if (window != minute) {
    window = minute;
    count = 0;
  }
  return ++count <= anonCallsPerMinute_;
}

RestResponse RestService::handle(const RestRequest& request) {
  try {
    return run(request);
  } catch (const ApiError& e) {
    RestResponse response;
    response.status = e.status;
    response.body = errorBody(e.code, e.what(), e.details, e.hint);
    // A DbError raised while the statement runs is already converted inside run, so what arrives
    // here comes from outside that block, such as acquiring a connection.
    return response;
  } catch (const DbError& e) {
    RestResponse response;
    response.status = 503;
    response.body = errorBody(e.sqlstate, "The database is not reachable right now", "", "");
    return response;
  }
}

RestResponse RestService::run(const RestRequest& request) {
  Caller caller = resolveCaller(request.apikey, request.authorization, keys_, nowSeconds());
  bool anonymous = caller.role == "anon";
  Preferences prefs = parsePrefer(request.prefer);
  bool single = wantsSingleObject(request.accept);

  Statement statement;
  int successStatus = 200;
  if (request.target.rfind("rpc/", 0) == 0) {
    std::string name = request.target.substr(4);
    if (request.method != "POST") throw ApiError(405, "PGRST101", "Only POST is offered for functions");
    const FunctionInfo* function = isPlainIdentifier(name) ? catalog_.function(name) : nullptr;
    if (!function) {
      throw ApiError(404, "PGRST202", "Could not find the function public." + name.substr(0, 63) + " in the schema cache");
    }
    // Checked after the lookup, so calls to unknown functions don't use up the allowance, and
    // before the body is parsed.
    if (anonymous && !allowAnonymousCall(request.clientAddress)) {
      throw ApiError(429, "PGRST429", "Too many requests", "", "Try again in a minute.");
    }
    statement = buildCall(*function, parseBody(request.body, true));
  } else {
    const TableInfo* table = isPlainIdentifier(request.target) ? catalog_.table(request.target) : nullptr;
    if (!table) {
      throw ApiError(404, "PGRST205", "Could not find the table 'public." + request.target.substr(0, 63) + "' in the schema cache");
    }
    TableQuery query = parseTableQuery(request.params);
    if (request.method == "GET") {
      statement = buildSelect(*table, query);
    } else if (request.method == "POST") {
      statement = buildInsert(*table, query, parseBody(request.body, false), prefs);
      successStatus = 201;
    } else if (request.method == "PATCH") {
      statement = buildUpdate(*table, query, parseBody(request.body, false), prefs);
    } else if (request.method == "DELETE") {
      statement = buildDelete(*table, query, prefs);
    } else {
      throw ApiError(405, "PGRST101", "Unsupported HTTP method");
    }
    // A write that returns no rows answers 201 for POST and 204 otherwise; PATCH or DELETE with a
    // representation keeps 200.
    if (request.method != "GET" && !statement.returnsJson) successStatus = request.method == "POST" ? 201 : 204;
  }

  // Taken only once the statement is built, so a request refused earlier never occupies a
  // connection.
  DbLease lease = pool_.acquire();
  RestResponse response;
  // The third argument, true, limits each setting to the current transaction. It must therefore
  // run after begin, and the role doesn't carry over to the connection's next user. The timeout is
  // in milliseconds, so 10 seconds.
  const std::string setCaller =
      "select set_config('role', $1, true), set_config('request.jwt.claims', $2, true), "
      "set_config('statement_timeout', '10000', true)";
  DbParams callerParams{caller.role, caller.claims.dump()};
  bool singleWrite = single && request.method != "GET";
  try {
    DbResult result;
    if (!singleWrite) {
      // One round trip: the whole transaction goes out at once.
      auto results = lease->pipeline({{"begin", {}}, {setCaller, callerParams}, {statement.sql, statement.params}, {"commit", {}}});
      // Results follow the order sent: begin is 0, the caller settings 1, the statement 2.
      result = std::move(results[2]);
    } else {
      // A write that must hit exactly one row is decided before it commits.
      lease->exec("begin");
      lease->exec(setCaller, callerParams);
      result = lease->exec(statement.sql, statement.params);
      // A JSON answer is one row with the array text in column 0 and the row count in column 1.
      long count = statement.returnsJson ? std::stol(result.text(0, 1)) : result.affected;
      if (count != 1) {
        lease->recover();
        throw ApiError(406, "PGRST116", "JSON object requested, multiple (or no) rows returned",
                       "The result contains " + std::to_string(count) + " rows");
      }
      lease->exec("commit");
    }
    if (statement.returnsJson) {
      long count = std::stol(result.text(0, 1));
      std::string json = result.text(0, 0);
      if (single) {
        if (count != 1) {
          throw ApiError(406, "PGRST116", "JSON object requested, multiple (or no) rows returned",
                         "The result contains " + std::to_string(count) + " rows");
        }
        // The ordered variant keeps the column order the database wrote; plain json would sort the
        // keys.
        nlohmann::ordered_json rows = nlohmann::ordered_json::parse(json);
        json = rows.is_array() ? rows[0].dump() : rows.dump();
      }
      response.body = json;
      if (request.method == "GET") {
        response.headers["Content-Range"] = count ? "0-" + std::to_string(count - 1) + "/*" : "*/*";
      }
    } else if (single && result.affected != 1) {
      throw ApiError(406, "PGRST116", "JSON object requested, multiple (or no) rows returned",
                     "The result contains " + std::to_string(result.affected) + " rows");
    }
  } catch (const DbError& e) {
    // The connection is recovered before the error is rethrown, because the lease ends when this
    // function is left.
    lease->recover();
    std::string message = e.what();
    throw ApiError(statusForSqlState(e.sqlstate, anonymous), e.sqlstate, message, e.detail, e.hint);
  }
  response.status = successStatus;
  if (successStatus == 204 || (successStatus == 201 && !statement.returnsJson)) response.body.clear();
  return response;
}

}  // namespace moasem::account
