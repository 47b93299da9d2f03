#pragma once
#include <map>
#include <mutex>
#include <string>

#include "account/server/src/caller.h"
#include "account/server/src/catalog.h"
#include "account/server/src/db.h"
#include "account/server/src/rest_query.h"

namespace moasem::account {

struct RestRequest {
  std::string method;  // GET, POST, PATCH, DELETE
  std::string target;  // "vaults" or "rpc/get_share"
  QueryParams params;
  std::string apikey;
  std::string authorization;
  std::string prefer;
  std::string accept;
  std::string body;
  std::string clientAddress;
};

struct RestResponse {
  int status = 200;
  std::string body;
  std::map<std::string, std::string> headers;
};

// The REST interface over the schema: each request runs in one transaction
// under the caller's role with its claims set, so the database's row rules,
// grants, triggers and functions decide everything.
class RestService {
 public:
  RestService(DbPool& pool, Catalog catalog, ApiKeys keys, int anonCallsPerMinute);
  RestResponse handle(const RestRequest& request);

 private:
  RestResponse run(const RestRequest& request);
  bool allowAnonymousCall(const std::string& address);

  DbPool& pool_;
  Catalog catalog_;
  ApiKeys keys_;
  int anonCallsPerMinute_;
  std::mutex rateMutex_;
  std::map<std::string, std::pair<int64_t, int>> anonCalls_;
};

// The error body {code, details, hint, message}; empty fields become null.
std::string errorBody(const std::string& code, const std::string& message, const std::string& details, const std::string& hint);
// The HTTP status the hosted server gives a database error code.
int statusForSqlState(const std::string& sqlstate, bool anonymous);

}  // namespace moasem::account
