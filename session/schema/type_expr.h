#pragma once
// The field types of the declarations (schema.h), parsed, and a JSON value
// checked against them.

#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace moasem::session::schema {

struct TypeExpr {
  enum class Kind { string, number, boolean, null, unknown, trueValue, literal, named, array, record, unionOf };
  Kind kind = Kind::unknown;
  std::string text;             // literal text, or the record name
  std::vector<TypeExpr> parts;  // array/record: the element; union: the members
};

// Throws std::invalid_argument for a type outside the subset.
TypeExpr parseTypeExpr(std::string_view text);

// Every place where `value` does not fit the declared type `typeName` (a
// declared record or alias), as "path: problem". Records are closed: a key
// that is not declared is a problem too.
std::vector<std::string> conformanceProblems(const Json& value, const std::string& typeName);

}  // namespace moasem::session::schema
