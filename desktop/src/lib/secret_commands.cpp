/*
 * Checks the arguments of the page's secret commands on the calling thread, then queues the store
 * access on the worker. Refused arguments are answered at once, so such an answer can overtake
 * those of jobs still in the queue. Reads, writes and deletions go through onStore, which asks the
 * store whether it is usable before each job and turns exceptions into failure answers. The
 * handlers and queued jobs hold the store and the worker by reference, so both must outlive them.
 */
#include "desktop/src/lib/secret_commands.h"

#include <exception>
#include <string>

namespace moasem {
namespace {

// Args that are no object, a missing field and a field of another type all give nullopt. An empty
// string is a value, so secret_set passes an empty text on to the store.
std::optional<std::string> textArg(const IpcJson& args, const char* field) {
  if (!args.is_object()) return std::nullopt;
  auto it = args.find(field);
  if (it == args.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The limit counts bytes and includes the 7 of "moasem:", which leaves 249 for the rest. The bare
// "moasem:" passes too.
bool isSecretName(const std::string& name) {
  if (name.rfind("moasem:", 0) != 0 || name.size() > kSecretNameLimit) return false;
  // Unsigned, because the bytes of non-ASCII UTF-8 would be negative in a signed char and be
  // refused as control characters.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

IpcResult unavailable(const std::string& reason) { return IpcResult::failure("이 PC의 비밀 보관소를 쓸 수 없어요: " + reason); }

// Runs `work` on the worker once the store is known to be usable; a refusal
// of the store becomes `failure` followed by its reason.
void onStore(SerialWorker& worker, SecretStore& store, IpcReply reply, std::string failure, std::function<IpcResult()> work) {
  // The call returns before the job runs, so everything but the store is captured by value.
  worker.post([&store, reply, failure = std::move(failure), work = std::move(work)] {
    std::string reason = store.unavailableReason();
    if (!reason.empty()) return reply(unavailable(reason));
    try {
      reply(work());
    } catch (const std::exception& e) {
      reply(IpcResult::failure(failure + e.what()));
    }
  });
}

}  // namespace

void registerSecretCommands(CommandRegistry& registry, SecretStore& store, SerialWorker& worker) {
  // Does not use onStore: an unusable store is a successful answer here, with available false and
  // the reason.
  registry.add(kSecretStatusCommand, [&store, &worker](const IpcRequest&, IpcReply reply) {
    worker.post([&store, reply] {
      std::string reason = store.unavailableReason();
      reply(IpcResult::success(IpcJson{{"available", reason.empty()}, {"reason", reason}}));
    });
  });
  registry.add(kSecretGetCommand, [&store, &worker](const IpcRequest& request, IpcReply reply) {
    auto name = textArg(request.args, "name");
    if (!name || !isSecretName(*name)) return reply(IpcResult::failure(std::string(kMalformedRequestMessage)));
    onStore(worker, store, reply, "비밀 보관소에서 읽지 못했어요: ", [&store, name = *name] {
      auto value = store.read(name);
      // A name that is not stored answers null as a success, which the page can tell from a failed
      // read.
      return IpcResult::success(value ? IpcJson(*value) : IpcJson(nullptr));
    });
  });
  registry.add(kSecretSetCommand, [&store, &worker](const IpcRequest& request, IpcReply reply) {
    auto name = textArg(request.args, "name");
    auto value = textArg(request.args, "value");
    if (!name || !isSecretName(*name) || !value) return reply(IpcResult::failure(std::string(kMalformedRequestMessage)));
    // Measured in bytes: at three UTF-8 bytes per Korean syllable, 21845 syllables (65535 bytes)
    // still fit.
    if (value->size() > kSecretValueLimit) return reply(IpcResult::failure("비밀 보관소에 넣기에는 너무 길어요"));
    onStore(worker, store, reply, "비밀 보관소에 넣지 못했어요: ", [&store, name = *name, value = *value] {
      store.write(name, value);
      return IpcResult::success();
    });
  });
  registry.add(kSecretDeleteCommand, [&store, &worker](const IpcRequest& request, IpcReply reply) {
    auto name = textArg(request.args, "name");
    if (!name || !isSecretName(*name)) return reply(IpcResult::failure(std::string(kMalformedRequestMessage)));
    onStore(worker, store, reply, "비밀 보관소에서 지우지 못했어요: ", [&store, name = *name] {
      store.remove(name);
      return IpcResult::success();
    });
  });
  registry.add(kSecretDeletePrefixCommand, [&store, &worker](const IpcRequest& request, IpcReply reply) {
    auto prefix = textArg(request.args, "prefix");
    if (!prefix || !isSecretName(*prefix)) return reply(IpcResult::failure(std::string(kMalformedRequestMessage)));
    onStore(worker, store, reply, "비밀 보관소에서 지우지 못했어요: ", [&store, prefix = *prefix] {
      // A plain text prefix: "moasem:a" also removes "moasem:ab", and "moasem:" removes each
      // listed name that begins with it. If a removal throws, the earlier ones stay done.
      for (const auto& name : store.names())
        if (name.rfind(prefix, 0) == 0) store.remove(name);
      return IpcResult::success();
    });
  });
}

}  // namespace moasem
