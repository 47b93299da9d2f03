#pragma once
// Shorthands for the declarations: F is a field always present, O one that
// may be absent.
#include "session/schema/schema.h"

namespace moasem::session::schema {

inline Field F(std::string name, std::string type, std::string doc = {}) { return Field{std::move(name), std::move(type), false, std::move(doc)}; }
inline Field O(std::string name, std::string type, std::string doc = {}) { return Field{std::move(name), std::move(type), true, std::move(doc)}; }
inline TypeDecl alias(std::string name, std::string type, std::string doc = {}) {
  return TypeDecl{std::move(name), std::move(doc), std::move(type), {}};
}
inline TypeDecl record(std::string name, std::vector<Field> fields, std::string doc = {}) {
  return TypeDecl{std::move(name), std::move(doc), {}, std::move(fields)};
}

}  // namespace moasem::session::schema
