/*
 * Builds the startup tables on a short-lived thread with a stack size of its own and returns them
 * by value. The job record lives on the caller's stack, so the join must come before it is read.
 */
#include "desktop/src/lib/startup.h"

#include <pthread.h>

#include <exception>
#include <stdexcept>

namespace moasem {
namespace {
constexpr std::size_t kStartupStackBytes = 8u << 20;

struct StartupJob {
  const AssetTable* assets;
  StartupTables tables;
  std::exception_ptr error;
};

void* buildOnThread(void* raw) {
  auto* job = static_cast<StartupJob*>(raw);
  try {
    job->tables.config = buildAppConfig();
    // Derived from the config, so the config must be built first.
    job->tables.policy = basePolicy(job->tables.config);
    job->tables.assets = job->assets;
    // Asset paths begin with a slash: a window.url of "index.html" is looked up as "/index.html".
    if (!findAsset(*job->assets, "/" + job->tables.config.window.url))
      throw std::runtime_error("the embedded assets have no start page /" + job->tables.config.window.url);
  } catch (...) {
    // An exception must not leave a thread's start routine, so it travels in the job and is
    // rethrown by the caller.
    job->error = std::current_exception();
  }
  return nullptr;
}
}  // namespace

StartupTables buildStartupTables(const AssetTable& assets) {
  StartupJob job{&assets, {}, nullptr};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kStartupStackBytes);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, buildOnThread, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) buildOnThread(&job);  // no thread to be had: build here
  else pthread_join(thread, nullptr);
  if (job.error) std::rethrow_exception(job.error);
  return job.tables;
}

}  // namespace moasem
