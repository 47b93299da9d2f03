/*
 * Turns the text of a declared field type into a small tree, then walks a JSON value against that
 * tree. The parser is recursive descent: a union is made of postfix types, a postfix type of a
 * primary one, and the first unreadable text throws. The check instead collects problems in a
 * shared list and carries on, so a caller sees them together. Field types are parsed again at each
 * visit, so a malformed declaration throws only once a value reaches it.
 */
#include "session/schema/type_expr.h"

#include <cctype>
#include <stdexcept>

#include "session/schema/schema.h"

namespace moasem::session::schema {
namespace {

// Holds a view of the text, not a copy, so it must not outlive the caller's string.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  TypeExpr parseAll() {
    TypeExpr out = parseUnion();
    skipBlanks();
    // Leftover text is an error: "string]" reads string, stops at position 6 of 7 and throws.
    if (pos_ != text_.size()) fail("unexpected text");
    return out;
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  // Skips blanks even when the token does not match, but moves past the token only on a match, so
  // callers can try one token after another.
  bool eat(std::string_view token) {
    skipBlanks();
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  [[noreturn]] void fail(const char* what) const { throw std::invalid_argument(std::string(what) + " in type '" + std::string(text_) + "'"); }

  TypeExpr parseUnion() {
    TypeExpr first = parsePostfix();
    // A lone member is returned as itself, so a unionOf node has at least two parts.
    if (!eat("|")) return first;
    TypeExpr out;
    out.kind = TypeExpr::Kind::unionOf;
    out.parts.push_back(std::move(first));
    do out.parts.push_back(parsePostfix());
    while (eat("|"));
    return out;
  }

  TypeExpr parsePostfix() {
    TypeExpr out = parsePrimary();
    // Each [] wraps what was read so far and binds tighter than |. "string | null[]" is text or a
    // list of nulls; a list of either needs "(string | null)[]".
    while (eat("[]")) {
      TypeExpr array;
      array.kind = TypeExpr::Kind::array;
      array.parts.push_back(std::move(out));
      out = std::move(array);
    }
    return out;
  }

  TypeExpr parsePrimary() {
    skipBlanks();
    if (eat("(")) {
      TypeExpr inner = parseUnion();
      if (!eat(")")) fail("missing )");
      return inner;
    }
    // Must come before the word scan, which would take Record as a type name and then stop at "<".
    if (eat("Record<string,")) {
      TypeExpr out;
      out.kind = TypeExpr::Kind::record;
      out.parts.push_back(parseUnion());
      if (!eat(">")) fail("missing >");
      return out;
    }
    // There are no escapes: the literal runs to the next quote, with blanks and bars inside it
    // kept.
    if (pos_ < text_.size() && text_[pos_] == '\'') {
      std::size_t end = text_.find('\'', pos_ + 1);
      if (end == std::string_view::npos) fail("unclosed literal");
      TypeExpr out;
      out.kind = TypeExpr::Kind::literal;
      out.text = std::string(text_.substr(pos_ + 1, end - pos_ - 1));
      pos_ = end + 1;
      return out;
    }
    std::size_t start = pos_;
    while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) ++pos_;
    std::string word(text_.substr(start, pos_ - start));
    if (word.empty()) fail("expected a type");
    TypeExpr out;
    if (word == "string") out.kind = TypeExpr::Kind::string;
    else if (word == "number") out.kind = TypeExpr::Kind::number;
    else if (word == "boolean") out.kind = TypeExpr::Kind::boolean;
    else if (word == "null") out.kind = TypeExpr::Kind::null;
    else if (word == "unknown") out.kind = TypeExpr::Kind::unknown;
    else if (word == "true") out.kind = TypeExpr::Kind::trueValue;
    else {
      // An unknown word is no parse error. A misspelt "strng" becomes a named type, and checkNamed
      // reports it as undeclared.
      out.kind = TypeExpr::Kind::named;
      out.text = std::move(word);
    }
    return out;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

void check(const Json& value, const TypeExpr& type, const std::string& path, std::vector<std::string>& problems);

void checkNamed(const Json& value, const std::string& name, const std::string& path, std::vector<std::string>& problems) {
  const TypeDecl* decl = findType(name);
  if (!decl) {
    problems.push_back(path + ": undeclared type " + name);
    return;
  }
  if (!decl->alias.empty()) {
    check(value, parseTypeExpr(decl->alias), path, problems);
    return;
  }
  if (!value.is_object()) {
    problems.push_back(path + ": " + name + " must be an object");
    return;
  }
  for (const auto& field : decl->fields) {
    // An optional field may be absent, but once present it is checked, so null passes only if the
    // type admits it.
    if (!value.contains(field.name)) {
      if (!field.optional) problems.push_back(path + "." + field.name + ": missing");
      continue;
    }
    check(value[field.name], parseTypeExpr(field.type), path + "." + field.name, problems);
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    bool declared = false;
    for (const auto& field : decl->fields) declared = declared || field.name == it.key();
    if (!declared) problems.push_back(path + "." + it.key() + ": not declared in " + name);
  }
}

void check(const Json& value, const TypeExpr& type, const std::string& path, std::vector<std::string>& problems) {
  using Kind = TypeExpr::Kind;
  switch (type.kind) {
    case Kind::string:
      if (!value.is_string()) problems.push_back(path + ": not a string");
      return;
    case Kind::number:
      if (!value.is_number()) problems.push_back(path + ": not a number");
      return;
    case Kind::boolean:
      if (!value.is_boolean()) problems.push_back(path + ": not a boolean");
      return;
    case Kind::null:
      if (!value.is_null()) problems.push_back(path + ": not null");
      return;
    case Kind::unknown: return;
    case Kind::trueValue:
      if (!value.is_boolean() || !value.get<bool>()) problems.push_back(path + ": not true");
      return;
    case Kind::literal:
      if (!value.is_string() || value.get<std::string>() != type.text) problems.push_back(path + ": not '" + type.text + "'");
      return;
    case Kind::named: checkNamed(value, type.text, path, problems); return;
    case Kind::array:
      if (!value.is_array()) {
        problems.push_back(path + ": not a list");
        return;
      }
      for (std::size_t i = 0; i < value.size(); ++i) check(value[i], type.parts[0], path + "[" + std::to_string(i) + "]", problems);
      return;
    case Kind::record:
      if (!value.is_object()) {
        problems.push_back(path + ": not an object");
        return;
      }
      for (auto it = value.begin(); it != value.end(); ++it) check(it.value(), type.parts[0], path + "." + it.key(), problems);
      return;
    case Kind::unionOf: {
      for (const auto& member : type.parts) {
        // Each member gets its own list, so the failures of members that do not fit stay out of
        // the answer. The number 5 against "string | null" yields one problem, at the union's own
        // path.
        std::vector<std::string> tried;
        check(value, member, path, tried);
        if (tried.empty()) return;
      }
      problems.push_back(path + ": fits none of the union's members");
      return;
    }
  }
}

}  // namespace

TypeExpr parseTypeExpr(std::string_view text) { return Parser(text).parseAll(); }

std::vector<std::string> conformanceProblems(const Json& value, const std::string& typeName) {
  std::vector<std::string> problems;
  // The type name doubles as the root of the paths, as in "TeamParts.team: not a string".
  checkNamed(value, typeName, typeName, problems);
  return problems;
}

}  // namespace moasem::session::schema
