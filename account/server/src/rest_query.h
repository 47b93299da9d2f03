#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace moasem::account {

// The query string of one REST request in the PostgREST syntax the client
// library writes: `select=a,b`, `order=a.desc`, `limit=`, `offset=`,
// `on_conflict=a,b`, `columns=` and filters `column=op.value`.
// Only names are parsed here; whether they exist is the catalog's question.

enum class FilterOp { eq, neq, gt, gte, lt, lte, like, ilike, in, is };

struct Filter {
  std::string column;
  FilterOp op = FilterOp::eq;
  bool negated = false;
  std::vector<std::string> values;  // one value, several for `in`, a keyword for `is`
};

struct OrderTerm {
  std::string column;
  bool descending = false;
  std::optional<bool> nullsFirst;
};

struct TableQuery {
  bool selectAll = true;
  std::vector<std::string> select;
  std::vector<Filter> filters;
  std::vector<OrderTerm> order;
  std::optional<long long> limit;
  std::optional<long long> offset;
  std::vector<std::string> onConflict;
  std::vector<std::string> columns;
};

using QueryParams = std::vector<std::pair<std::string, std::string>>;

// Throws ApiError 400 (PGRST100) for anything outside the supported syntax.
TableQuery parseTableQuery(const QueryParams& params);

// A bare SQL identifier of at most 63 characters.
bool isPlainIdentifier(const std::string& name);

// Headers that shape the answer.
struct Preferences {
  bool returnRepresentation = false;
  bool mergeDuplicates = false;
  bool ignoreDuplicates = false;
  bool countExact = false;
};
Preferences parsePrefer(const std::string& header);
bool wantsSingleObject(const std::string& acceptHeader);
// The token of "Bearer {token}", empty when the header has another form.
std::string bearerToken(const std::string& authorizationHeader);

}  // namespace moasem::account
