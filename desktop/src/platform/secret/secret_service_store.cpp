/*
 * Keeps named secrets in the session's secret service through libsecret's blocking calls. Reading,
 * writing and removing pass one schema plus a "name" attribute, so an item written through one
 * store object is found through another; names() searches by the schema alone. In these four a
 * libsecret error becomes a std::runtime_error by way of raise(), while unavailableReason()
 * returns its failure as text and remembers the answer.
 */
#include "desktop/src/platform/secret/secret_service_store.h"

#include <libsecret/secret.h>

#include <stdexcept>

namespace moasem {
namespace {

// Zero-initialising the struct leaves the entry after "name" with a null name, which is where
// libsecret stops reading attributes.
const SecretSchema* schema() {
  static const SecretSchema value = [] {
    SecretSchema made{};
    made.name = "com.moasem.app.Secret";
    made.flags = SECRET_SCHEMA_NONE;
    made.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return made;
  }();
  return &value;
}

// Throws the error's text, and frees it.
void raise(GError* error) {
  // Copied first, because g_clear_error frees the message.
  std::string text = error && error->message ? error->message : "알 수 없는 오류";
  g_clear_error(&error);
  throw std::runtime_error(text);
}

}  // namespace

std::string SecretServiceStore::unavailableReason() {
  std::lock_guard<std::mutex> lock(mutex_);
  // An engaged but empty reason_ means the service answered, so success is remembered as well as
  // failure.
  if (reason_) return *reason_;
  GError* error = nullptr;
  // Opening the service and its collections finds a missing bus or a missing
  // service at once, before anything is stored.
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_LOAD_COLLECTIONS, nullptr, &error);
  if (!service) {
    reason_ = std::string("Secret Service에 닿지 못했어요 (") + (error && error->message ? error->message : "알 수 없는 오류") + ")";
    g_clear_error(&error);
    return *reason_;
  }
  g_object_unref(service);
  reason_ = "";
  return *reason_;
}

std::optional<std::string> SecretServiceStore::read(const std::string& name) {
  GError* error = nullptr;
  gchar* value = secret_password_lookup_sync(schema(), nullptr, &error, "name", name.c_str(), nullptr);
  if (error) raise(error);
  if (!value) return std::nullopt;
  std::string out(value);
  secret_password_free(value);
  return out;
}

void SecretServiceStore::write(const std::string& name, const std::string& value) {
  GError* error = nullptr;
  std::string label = "모아셈 " + name;
  if (!secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr, &error, "name", name.c_str(), nullptr))
    raise(error);
}

void SecretServiceStore::remove(const std::string& name) {
  GError* error = nullptr;
  // The return value is also false when nothing matched, so only error counts as failure.
  secret_password_clear_sync(schema(), nullptr, &error, "name", name.c_str(), nullptr);
  if (error) raise(error);
}

std::vector<std::string> SecretServiceStore::names() {
  GError* error = nullptr;
  // With no attribute pairs before the closing null, every item of the schema matches; without
  // SECRET_SEARCH_ALL only one would come back.
  GList* items = secret_password_search_sync(schema(), SECRET_SEARCH_ALL, nullptr, &error, nullptr);
  if (error) raise(error);
  std::vector<std::string> out;
  for (GList* item = items; item; item = item->next) {
    GHashTable* attributes = secret_retrievable_get_attributes(SECRET_RETRIEVABLE(item->data));
    if (auto* name = static_cast<const char*>(g_hash_table_lookup(attributes, "name"))) out.emplace_back(name);
    g_hash_table_unref(attributes);
  }
  g_list_free_full(items, g_object_unref);
  return out;
}

}  // namespace moasem
