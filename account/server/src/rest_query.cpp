/*
 * Parses the query string and the shaping headers of a REST request into plain structures for the
 * SQL builders. Each query key is either a reserved word with its own small parser or a column
 * name whose value is a filter. Names must pass the identifier check, while filter values stay
 * untouched text, to be bound later as parameters. Syntax errors in the query string leave through
 * one throwing helper as a 400, whereas unrecognised header preferences are skipped. The functions
 * share no state.
 */
#include "account/server/src/rest_query.h"

#include <cctype>

#include "account/server/src/api_error.h"

namespace moasem::account {
namespace {

// Being noreturn, it lets callers go on after a failed check without a return. Callers cut the
// echoed text to a fixed length to keep messages short.
[[noreturn]] void parseError(const std::string& what, const std::string& details = "") {
  throw ApiError(400, "PGRST100", "\"failed to parse " + what + "\"", details);
}

// "a, b" gives a and b. An empty piece fails the identifier check, so "a,,b", "a," and an empty
// text are refused and the result always holds at least one name.
std::vector<std::string> splitNames(const std::string& text, const std::string& what) {
  std::vector<std::string> out;
  std::string current;
  auto flush = [&] {
    if (!isPlainIdentifier(current)) parseError(what + " (" + text.substr(0, 200) + ")");
    out.push_back(current);
    current.clear();
  };
  for (char c : text) {
    if (c == ',') flush();
    else if (c != ' ') current += c;
  }
  // The last name has no comma after it and needs its own flush.
  flush();
  return out;
}

// Accepts digits only, so a sign or a space is refused. Nine digits at most means 999999999 is the
// largest result and the multiplication can't overflow.
long long parseCount(const std::string& text, const std::string& what) {
  if (text.empty() || text.size() > 9) parseError(what);
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') parseError(what);
    value = value * 10 + (c - '0');
  }
  return value;
}

// `(a,"b,c",d)`: values separated by commas; double quotes keep commas and
// take backslash escapes.
std::vector<std::string> parseList(const std::string& text, const std::string& filter) {
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') parseError("filter (" + filter + ")");
  std::vector<std::string> values;
  std::string inner = text.substr(1, text.size() - 2);
  // "()" is a valid empty list, kept apart from "(,)", which yields two empty strings.
  if (inner.empty()) return values;
  std::string current;
  bool quoted = false;
  // Remembers that the current value had quotes after they close. This refuses stray text as in
  // "a"b, and still lets "" stand for an empty value.
  bool wasQuoted = false;
  for (size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    if (quoted) {
      // A backslash takes the next character literally, so an escaped quote doesn't end the value.
      // A backslash at the very end has nothing to escape and is kept, but the list is then
      // refused as unclosed.
      if (c == '\\' && i + 1 < inner.size()) current += inner[++i];
      else if (c == '"') quoted = false;
      else current += c;
    } else if (c == '"') {
      // A quote may only open a value, so a"b is refused.
      if (!current.empty() || wasQuoted) parseError("filter (" + filter + ")");
      quoted = wasQuoted = true;
    } else if (c == ',') {
      values.push_back(current);
      current.clear();
      wasQuoted = false;
    } else {
      if (wasQuoted) parseError("filter (" + filter + ")");
      current += c;
    }
  }
  if (quoted) parseError("filter (" + filter + ")");
  values.push_back(current);
  if (values.size() > 200) parseError("filter (" + filter + ")", "at most 200 values");
  return values;
}

// Reads [not.]op.value: "not.gte.5" becomes a negated gte with the value "5". Only one "not." is
// removed, so "not.not.eq.5" fails with "not" as an unknown operator.
Filter parseFilter(const std::string& column, const std::string& text) {
  if (!isPlainIdentifier(column)) parseError("filter (" + column.substr(0, 80) + ")");
  Filter filter;
  filter.column = column;
  std::string rest = text;
  if (rest.rfind("not.", 0) == 0) {
    filter.negated = true;
    rest = rest.substr(4);
  }
  size_t dot = rest.find('.');
  if (dot == std::string::npos) parseError("filter (" + text.substr(0, 80) + ")");
  std::string op = rest.substr(0, dot);
  // Only the first dot separates, so "eq.1.5" keeps the value "1.5".
  std::string value = rest.substr(dot + 1);
  static const std::pair<const char*, FilterOp> ops[] = {
      {"eq", FilterOp::eq},   {"neq", FilterOp::neq},   {"gt", FilterOp::gt},       {"gte", FilterOp::gte}, {"lt", FilterOp::lt},
      {"lte", FilterOp::lte}, {"like", FilterOp::like}, {"ilike", FilterOp::ilike}, {"in", FilterOp::in},   {"is", FilterOp::is},
  };
  bool known = false;
  for (const auto& [name, code] : ops) {
    if (op == name) {
      filter.op = code;
      known = true;
    }
  }
  if (!known) parseError("filter (" + text.substr(0, 80) + ")", "unknown operator");
  if (filter.op == FilterOp::in) {
    filter.values = parseList(value, text.substr(0, 80));
  } else if (filter.op == FilterOp::is) {
    // The builder writes these keywords into the SQL as text instead of binding them, so only this
    // fixed set may pass.
    if (value != "null" && value != "true" && value != "false" && value != "unknown") {
      parseError("filter (" + text.substr(0, 80) + ")");
    }
    filter.values = {value};
  } else {
    filter.values = {value};
  }
  return filter;
}

// Reads terms such as "name.desc.nullslast,id". If modifiers of one kind repeat, the later one
// wins; without a nulls modifier nullsFirst stays unset and the database's default placement
// applies.
std::vector<OrderTerm> parseOrder(const std::string& text) {
  std::vector<OrderTerm> terms;
  size_t start = 0;
  // The <= lets the loop run once more after a trailing comma or on an empty text. The empty item
  // then fails the identifier check instead of being dropped silently.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    OrderTerm term;
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
      size_t dot = item.find('.', from);
      parts.push_back(item.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
      if (dot == std::string::npos) break;
      from = dot + 1;
    }
    if (parts.empty() || parts.size() > 3 || !isPlainIdentifier(parts[0])) parseError("order (" + text.substr(0, 80) + ")");
    term.column = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) {
      if (parts[i] == "asc") term.descending = false;
      else if (parts[i] == "desc") term.descending = true;
      else if (parts[i] == "nullsfirst") term.nullsFirst = true;
      else if (parts[i] == "nullslast") term.nullsFirst = false;
      else parseError("order (" + text.substr(0, 80) + ")");
    }
    terms.push_back(term);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (terms.size() > 8) parseError("order", "at most 8 terms");
  return terms;
}

std::string lowerCopy(const std::string& text) {
  std::string out;
  // The cast is needed because tolower is undefined for negative char values, which bytes above
  // 127 can be.
  for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool isPlainIdentifier(const std::string& name) {
  // 63 is PostgreSQL's default identifier length; it would cut a longer name short and could then
  // match a different one.
  if (name.empty() || name.size() > 63) return false;
  if (!(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
  for (char c : name) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

// Filters add up across keys, and the same column may appear several times, as in a range. A
// repeated order, limit or offset replaces the earlier one, while a second select is refused.
TableQuery parseTableQuery(const QueryParams& params) {
  TableQuery query;
  bool seenSelect = false;
  for (const auto& [key, value] : params) {
    if (key == "select") {
      if (seenSelect) parseError("select", "given twice");
      seenSelect = true;
      std::string compact;
      for (char c : value) {
        if (c != ' ') compact += c;
      }
      // An empty select means all columns, like "*". A star mixed with names isn't supported and
      // fails in splitNames.
      if (compact == "*" || compact.empty()) {
        query.selectAll = true;
      } else {
        query.selectAll = false;
        query.select = splitNames(compact, "select");
        if (query.select.size() > 64) parseError("select", "too many columns");
      }
    } else if (key == "order") {
      query.order = parseOrder(value);
    } else if (key == "limit") {
      query.limit = parseCount(value, "limit");
    } else if (key == "offset") {
      query.offset = parseCount(value, "offset");
    } else if (key == "on_conflict") {
      query.onConflict = splitNames(value, "on_conflict");
    } else if (key == "columns") {
      std::string compact;
      for (char c : value) {
        // Quotes around the names are dropped, so "a","b" reads the same as a,b.
        if (c != '"' && c != ' ') compact += c;
      }
      query.columns = splitNames(compact, "columns");
    } else if (key == "or" || key == "and" || key.find('.') != std::string::npos) {
      parseError("filter (" + key.substr(0, 80) + ")", "logic trees and embedded filters are not offered");
    } else {
      // Any key not reserved above is taken as a column name, so a column called limit or order
      // can't be filtered on.
      query.filters.push_back(parseFilter(key, value));
      if (query.filters.size() > 32) parseError("filter", "at most 32 filters");
    }
  }
  return query;
}

// Tokens are compared without blanks and in lower case, and unknown ones are ignored. The last
// return= wins, but both resolution flags can end up set; the insert builder then lets
// ignore-duplicates prevail.
Preferences parsePrefer(const std::string& header) {
  Preferences prefs;
  size_t start = 0;
  while (start < header.size()) {
    size_t comma = header.find(',', start);
    std::string token = header.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    std::string trimmed;
    for (char c : token) {
      if (c != ' ' && c != '\t') trimmed += c;
    }
    trimmed = lowerCopy(trimmed);
    if (trimmed == "return=representation") prefs.returnRepresentation = true;
    else if (trimmed == "return=minimal") prefs.returnRepresentation = false;
    else if (trimmed == "resolution=merge-duplicates") prefs.mergeDuplicates = true;
    else if (trimmed == "resolution=ignore-duplicates") prefs.ignoreDuplicates = true;
    else if (trimmed == "count=exact") prefs.countExact = true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return prefs;
}

bool wantsSingleObject(const std::string& acceptHeader) {
  // A substring search, so the media type is also found within a longer list or with parameters
  // after it.
  return lowerCopy(acceptHeader).find("application/vnd.pgrst.object+json") != std::string::npos;
}

std::string bearerToken(const std::string& header) {
  // "bearer " takes seven characters, so a shorter header can't hold a token. "Bearer  abc " gives
  // "abc".
  if (header.size() < 8) return "";
  if (lowerCopy(header.substr(0, 7)) != "bearer ") return "";
  size_t start = 7;
  while (start < header.size() && header[start] == ' ') ++start;
  std::string token = header.substr(start);
  while (!token.empty() && token.back() == ' ') token.pop_back();
  return token;
}

}  // namespace moasem::account
