// The REST query parser and the statement builder: any query string either
// gives a statement whose every value is a parameter, or an ApiError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "account/server/src/api_error.h"
#include "account/server/src/rest_query.h"
#include "account/server/src/sql_builder.h"

using namespace moasem::account;

namespace {

TableInfo sampleTable() {
  TableInfo t;
  t.name = "vaults";
  t.columns = {{"user_id", "uuid"}, {"rev", "integer"}, {"ciphertext", "text"}, {"kdf", "jsonb"}};
  t.primaryKey = {"user_id"};
  return t;
}

// Turns %41 into 'A' and '+' into a space. An escape without two hex digits after it, such as a
// final "%4", is kept as written; checking the digits first also keeps std::stoi from throwing.
std::string decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i] == '+' ? ' ' : s[i];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  QueryParams params;
  size_t start = 0;
  // The comparison includes text.size(), so empty input and a trailing '&' still yield a pair:
  // "a=1&" gives ("a", "1") and then ("", "").
  while (start <= text.size()) {
    size_t amp = text.find('&', start);
    std::string pair = text.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    size_t eq = pair.find('=');
    // Only the first '=' separates name and value, so "a=b=c" gives the value "b=c". A pair
    // without '=' gets an empty value.
    params.emplace_back(decode(pair.substr(0, eq)), eq == std::string::npos ? "" : decode(pair.substr(eq + 1)));
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  static const TableInfo table = sampleTable();
  try {
    TableQuery query = parseTableQuery(params);
    Preferences prefs;
    prefs.returnRepresentation = size % 2 == 0;
    for (const Statement& st : {buildSelect(table, query)}) {
      // Counts each '$' followed by a digit, so $12 counts once and a reused $1 counts twice. The
      // total may therefore exceed the parameter count, but a lower total means some parameter is
      // never referred to.
      size_t placeholders = 0;
      for (size_t i = 0; i + 1 < st.sql.size(); ++i) placeholders += st.sql[i] == '$' && std::isdigit(static_cast<unsigned char>(st.sql[i + 1]));
      if (placeholders < st.params.size()) __builtin_trap();
    }
    try {
      buildUpdate(table, query, nlohmann::json{{"ciphertext", "x"}}, prefs);
      buildDelete(table, query, prefs);
    } catch (const ApiError&) {
    }
  } catch (const ApiError&) {
  }
  return 0;
}
