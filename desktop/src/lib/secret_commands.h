#pragma once
// The page's way to the protected secret store: the persisted session and
// the device copy of the vault key. Names begin with "moasem:"; values are
// text of at most 64 KiB. Every call runs on `worker`, in the page's order.
#include "desktop/src/lib/ipc.h"
#include "desktop/src/lib/platform_services.h"
#include "desktop/src/lib/serial_worker.h"

namespace moasem {

inline constexpr const char* kSecretStatusCommand = "secret_status";
inline constexpr const char* kSecretGetCommand = "secret_get";
inline constexpr const char* kSecretSetCommand = "secret_set";
inline constexpr const char* kSecretDeleteCommand = "secret_delete";
inline constexpr const char* kSecretDeletePrefixCommand = "secret_delete_prefix";

inline constexpr std::size_t kSecretNameLimit = 256;
inline constexpr std::size_t kSecretValueLimit = 64 * 1024;

// secret_status answers {available, reason}; secret_get {name} the text or
// null; secret_set {name, value}, secret_delete {name} and
// secret_delete_prefix {prefix} null. Failures answer one Korean sentence.
void registerSecretCommands(CommandRegistry& registry, SecretStore& store, SerialWorker& worker);

}  // namespace moasem
