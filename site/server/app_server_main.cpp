// The app server: the built front end under its content-security policy and
// the desktop sign-in relay page, on the loopback address by default.
#include <httplib.h>
#include <netinet/tcp.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "account/server/http/listen_backlog.h"
#include "account/server/http/request_log.h"
#include "account/server/http/settings.h"
#include "desktop/src/lib/app_config.h"
#include "desktop/src/lib/content_policy.h"
#include "site/server/static_site.h"

using namespace moasem;

// Everything from loading the settings to listening runs in one try block, so an exception during
// set-up prints its message and exits with 1.
int main(int argc, char** argv) {
  // The null test is needed because a std::string must not be built from a null pointer.
  std::string settingsPath = std::getenv("MOASEM_SETTINGS") ? std::getenv("MOASEM_SETTINGS") : "";
  // The flag overrides the environment, and the last of several wins. A trailing --settings
  // without a value is ignored.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--settings") settingsPath = argv[i + 1];
  }
  try {
    server::Settings settings = server::Settings::load(settingsPath);
    std::string host = settings.text("listen_host", "127.0.0.1");
    int port = static_cast<int>(settings.number("app_port", 8787));
    AppConfig config;
    config.accountServerUrl = settings.required("account_public_url");
    config.appServerUrl = settings.required("site_url");
    ContentPolicy policy = basePolicy(config);
    // The files are read once, here, so a new front-end build needs a restart to be served.
    site::StaticSite staticSite(settings.text("web_dir", "build/web"), policy);

    std::ifstream relayFile(settings.text("pages_dir", "site/server/pages") + "/desktop-login.html");
    // A missing relay page stops the start, whereas a missing web_dir only gives an empty site.
    if (!relayFile) throw std::runtime_error("the relay page is missing (setting pages_dir)");
    std::stringstream relayText;
    relayText << relayFile.rdbuf();
    site::SiteFile relay = site::relayPage(relayText.str());

    httplib::Server http;
    // The server takes ownership of the pool. A kept-alive connection occupies a worker, so 32
    // bounds how many are served at once.
    http.new_task_queue = [] { return new httplib::ThreadPool(32); };
    http.set_payload_max_length(64 * 1024);
    http.set_socket_options([](socket_t sock) {
      int yes = 1;
      // Lets a restarted server bind while old connections on the port are still winding down.
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof yes);
      setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const void*>(&yes), sizeof yes);
    });
    http.set_logger([](const httplib::Request& req, const httplib::Response& res) { server::logRequest(req.method, req.path, res.status); });
    http.set_default_headers({{"X-Content-Type-Options", "nosniff"}});

    // The handlers capture this and the site by reference, which holds because listen_after_bind
    // blocks until the server stops.
    auto serve = [&](const site::SiteFile& file, httplib::Response& res) {
      if (!file.contentPolicy.empty()) res.set_header("Content-Security-Policy", file.contentPolicy);
      res.set_content(file.body, file.mimeType);
    };
    http.Get("/desktop-login.html", [&](const httplib::Request&, httplib::Response& res) {
      res.set_header("Referrer-Policy", "no-referrer");
      res.set_header("X-Robots-Tag", "noindex, nofollow");
      res.set_header("Cache-Control", "no-store");
      serve(relay, res);
    });
    http.Get("/health", [](const httplib::Request&, httplib::Response& res) { res.set_content("{\"ok\":true}", "application/json"); });
    // Routes are tried in the order they were added, so this catch-all has to stay last or it
    // would swallow the two above.
    http.Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
      const site::SiteFile* file = staticSite.lookup(req.path);
      if (!file) {
        res.status = 404;
        res.set_content("없는 페이지예요.", "text/plain; charset=utf-8");
        return;
      }
      // Only HTML files carry a policy, so this picks out the pages: browsers must revalidate them
      // before reuse.
      if (!file->contentPolicy.empty()) res.set_header("Cache-Control", "no-cache");
      serve(*file, res);
    });

    // Binding before listening lets a taken port end with exit code 1 before the log claims to be
    // listening.
    if (!http.bind_to_port(host, port)) {
      std::fprintf(stderr, "app server: cannot listen on %s:%d\n", host.c_str(), port);
      return 1;
    }
    server::widenListenBacklog(port);
    server::logLine("app server listening on http://" + host + ":" + std::to_string(port) + " (" + std::to_string(staticSite.size()) +
                    " front-end files)");
    http.listen_after_bind();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "app server: %s\n", e.what());
    return 1;
  }
}
