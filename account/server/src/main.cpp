// The account server: the Auth interface under /auth/v1 and the REST
// interface under /rest/v1, over PostgreSQL.
#include <httplib.h>
#include <netinet/tcp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "account/server/http/listen_backlog.h"
#include "account/server/http/request_log.h"
#include "account/server/http/settings.h"
#include "account/server/src/auth_service.h"
#include "account/server/src/catalog.h"
#include "account/server/src/db.h"
#include "account/server/src/faults.h"
#include "account/server/src/rest_api.h"

using namespace moasem;
using namespace moasem::account;

namespace {

// Splits at commas, trims spaces and drops empty items: `a, ,b` gives `a` and `b`. For `a,` the
// next start equals the text's size, which is still a valid position for substr; the empty rest is
// dropped and the loop ends.
std::vector<std::string> splitComma(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    while (!item.empty() && item.front() == ' ') item.erase(item.begin());
    while (!item.empty() && item.back() == ' ') item.pop_back();
    if (!item.empty()) out.push_back(item);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// The query of the request line only: a form-encoded body never becomes filters.
httplib::Params queryOf(const httplib::Request& req) {
  httplib::Params params;
  size_t mark = req.target.find('?');
  // `httplib::detail` is not part of the library's public interface, so check this call when
  // upgrading the library.
  if (mark != std::string::npos) httplib::detail::parse_query_text(req.target.substr(mark + 1), params);
  return params;
}

// Echoes the origin only on an exact match with a listed one. Any other origin gets no CORS
// headers, and the browser then keeps the answer from the calling page. `Vary` stops a cache from
// giving one origin's answer to another.
void applyCors(const httplib::Request& req, httplib::Response& res, const std::vector<std::string>& origins) {
  std::string origin = req.get_header_value("Origin");
  if (origin.empty()) return;
  for (const std::string& allowed : origins) {
    if (allowed == origin) {
      res.set_header("Access-Control-Allow-Origin", origin);
      res.set_header("Vary", "Origin");
      res.set_header("Access-Control-Expose-Headers", "Content-Range, Content-Location");
      return;
    }
  }
}

}  // namespace

// Sets up settings, pools, catalog, services and routes in that order, then serves. The handlers
// capture locals of this function by reference, which holds because listen_after_bind() blocks
// until the server stops. A standard exception during the setup ends in a message on standard
// error and exit code 1.
int main(int argc, char** argv) {
  std::string settingsPath = std::getenv("MOASEM_SETTINGS") ? std::getenv("MOASEM_SETTINGS") : "";
  // The command line wins over the environment, and the last `--settings` wins over earlier ones.
  // The bound `i + 1 < argc` makes sure a value follows, so a trailing `--settings` without one is
  // ignored.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--settings") settingsPath = argv[i + 1];
  }
  try {
    server::Settings settings = server::Settings::load(settingsPath);
    std::string host = settings.text("listen_host", "127.0.0.1");
    int port = static_cast<int>(settings.number("account_port", 54321));
    size_t poolSize = static_cast<size_t>(settings.number("db_pool_size", 16));
    DbPool restPool(settings.required("db_rest"), poolSize, settings.flag("db_prepared_statements", true));
    // Sign-in has a pool of its own, so REST requests that use up theirs do not take its
    // connections. It gets half the size but at least two: 16 gives 8, and 1 gives 2.
    DbPool authPool(settings.required("db_auth"), std::max<size_t>(2, poolSize / 2));

    Catalog catalog;
    {
      // The inner scope ends the lease as soon as the catalog is read, before the services start
      // borrowing from the same pool.
      auto lease = restPool.acquire();
      DbResult rows = lease->exec(kCatalogQuery);
      std::vector<std::vector<std::string>> plain;
      // The catalog query must return at least three columns, since row[] is not bounds-checked.
      // NULL becomes empty text.
      for (const auto& row : rows.rows) plain.push_back({row[0].value_or(""), row[1].value_or(""), row[2].value_or("")});
      catalog = catalogFromRows(plain);
    }
    AuthConfig authConfig = authConfigFrom(settings);
    bool devMode = authConfig.devMode;
    // The development mailbox, the stand-in provider and injected faults are
    // for a server that only this machine can reach.
    if (devMode && host != "127.0.0.1" && host != "::1" && host != "localhost") {
      throw std::runtime_error("dev_mode needs listen_host 127.0.0.1");
    }
    ApiKeys keys{authConfig.publishableKey, authConfig.serviceKey, authConfig.jwtSecret};
    RestService rest(restPool, catalog, keys, static_cast<int>(settings.number("anon_calls_per_minute", 120)));
    AuthService auth(authPool, authConfig, settings);
    FaultBoard faults;
    std::vector<std::string> corsOrigins = splitComma(settings.text("cors_origins"));
    // The site's own origin is allowed even when `cors_origins` is empty.
    corsOrigins.push_back(originOf(authConfig.siteUrl));

    httplib::Server http;
    size_t threads = static_cast<size_t>(settings.number("http_threads", 256));
    // httplib owns the returned queue and deletes it. A worker thread stays with a connection
    // while it is kept alive, so this number also limits how many connections are served at once.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // The default is 12 MiB, or 12582912 bytes. A larger body is answered with 413, which the
    // error handler below turns into JSON.
    http.set_payload_max_length(static_cast<size_t>(settings.number("max_body_bytes", 12 * 1024 * 1024)));
    http.set_keep_alive_max_count(1000);
    http.set_read_timeout(15);
    // No SO_REUSEPORT: a second server on a taken port must fail, not share it.
    http.set_socket_options([](socket_t sock) {
      int yes = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof yes);
      // Inherited by accepted sockets: a response's header and body writes are
      // not held back waiting for the peer's delayed acknowledgement.
      setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const void*>(&yes), sizeof yes);
    });

    // Runs before a route is chosen, so the headers set here also reach requests that match no
    // route.
    http.set_pre_routing_handler([&](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Content-Type-Options", "nosniff");
      applyCors(req, res, corsOrigins);
      // Browsers send a preflight without the API key, so it is answered here, before any handler
      // could ask for one. A header that a client sends across origins must be in the list below,
      // or the browser blocks the real request.
      if (req.method == "OPTIONS") {
        res.set_header("Access-Control-Allow-Methods", "GET, POST, PATCH, DELETE, OPTIONS");
        res.set_header("Access-Control-Allow-Headers",
                       "authorization, apikey, content-type, prefer, accept, accept-profile, content-profile, "
                       "x-client-info, x-supabase-api-version, x-retry-count, range");
        res.set_header("Access-Control-Max-Age", "600");
        res.status = 204;
        return httplib::Server::HandlerResponse::Handled;
      }
      return httplib::Server::HandlerResponse::Unhandled;
    });
    // Injected faults answer from the handlers, once the request's body has
    // been read: a body left unread on a kept-alive connection would be taken
    // for the start of the next request on it.
    auto injectedFault = [&](const httplib::Request& req, httplib::Response& res) {
      // Outside development mode the board is not consulted, so requests do not wait for its lock.
      if (!devMode) return false;
      auto fault = faults.take(req.method, req.path);
      if (!fault) return false;
      // take() has released the board's lock by now, so a delayed answer occupies only its own
      // worker thread.
      if (fault->delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
      res.status = fault->status;
      res.set_content(errorBody("XX000", "injected fault", "", ""), "application/json");
      return true;
    };
    http.set_logger([](const httplib::Request& req, const httplib::Response& res) { server::logRequest(req.method, req.path, res.status); });
    // httplib calls this for error statuses. A body that a handler has already written stays as it
    // is; only bare failures get one here, with the status number as the code when it is neither
    // 413 nor 404.
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
      if (!res.body.empty()) return;
      if (res.status == 413) {
        res.set_content(errorBody("PGRST413", "Payload Too Large", "", ""), "application/json");
      } else if (res.status == 404) {
        res.set_content(errorBody("PGRST125", "Invalid path specified in request URL", "", ""), "application/json");
      } else {
        res.set_content(errorBody(std::to_string(res.status), "Request failed", "", ""), "application/json");
      }
    });
    // Receives what the handlers let through, such as a DbError that leaves rest.handle(). The
    // client gets a fixed text, because the exception's own message may quote data.
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
      res.status = 500;
      res.set_content(errorBody("XX000", "Internal server error", "", ""), "application/json");
    });

    // Translates between httplib and RestService, which sees no httplib types. `matches[1]` is the
    // path after `/rest/v1/`, so `/rest/v1/rpc/total` gives `rpc/total`. The route patterns admit
    // letters, digits, `_` and `/` only; a path with a dot matches none of them and ends as 404.
    auto restHandler = [&](const httplib::Request& req, httplib::Response& res) {
      if (injectedFault(req, res)) return;
      RestRequest r;
      r.method = req.method;
      r.target = req.matches[1];
      // Repeated names are kept as separate entries, so two conditions on one column,
      // `n=gt.1&n=lt.9`, both arrive.
      for (const auto& [k, v] : queryOf(req)) r.params.emplace_back(k, v);
      r.apikey = req.get_header_value("apikey");
      r.authorization = req.get_header_value("Authorization");
      r.prefer = req.get_header_value("Prefer");
      r.accept = req.get_header_value("Accept");
      r.body = req.body;
      r.clientAddress = req.remote_addr;
      RestResponse out = rest.handle(r);
      res.status = out.status;
      for (const auto& [k, v] : out.headers) res.set_header(k, v);
      if (!out.body.empty()) res.set_content(out.body, "application/json; charset=utf-8");
    };
    http.Get(R"(/rest/v1/([A-Za-z0-9_/]*))", restHandler);
    http.Post(R"(/rest/v1/([A-Za-z0-9_/]*))", restHandler);
    http.Patch(R"(/rest/v1/([A-Za-z0-9_/]*))", restHandler);
    http.Delete(R"(/rest/v1/([A-Za-z0-9_/]*))", restHandler);

    // httplib tries routes in the order they were registered. These must come before the
    // `/auth/v1/` pattern further down, which also matches POST on this path and would take the
    // request.
    if (devMode) {
      auto faultHandler = [&](const httplib::Request& req, httplib::Response& res) {
        // Another machine gets the same answer as for a path that does not exist; the error
        // handler adds the body.
        if (!server::isLoopbackAddress(req.remote_addr)) {
          res.status = 404;
          return;
        }
        if (req.method == "DELETE") {
          faults.clear();
          res.status = 204;
          return;
        }
        try {
          // Text that is not JSON throws in parse(), and a bad path or range throws in add(). Both
          // end as 400, with the board unchanged.
          faults.add(nlohmann::json::parse(req.body));
          res.status = 204;
        } catch (const std::exception&) {
          res.status = 400;
          res.set_content(errorBody("PGRST102", "Empty or invalid json", "", ""), "application/json");
        }
      };
      http.Post("/auth/v1/dev/faults", faultHandler);
      http.Delete("/auth/v1/dev/faults", faultHandler);
    }

    // Unlike the REST handler, this one catches DbError itself, so that clients get the auth error
    // format and a status that tells an overloaded or unreachable database from other failures.
    auto authHandler = [&](const httplib::Request& req, httplib::Response& res) {
      if (injectedFault(req, res)) return;
      AuthRequest r;
      r.method = req.method;
      r.route = "/" + std::string(req.matches[1]);
      for (const auto& [k, v] : queryOf(req)) r.query.emplace(k, v);
      r.body = req.body;
      r.apikey = req.get_header_value("apikey");
      r.authorization = req.get_header_value("Authorization");
      r.clientAddress = req.remote_addr;
      AuthResponse out;
      try {
        out = auth.handle(r);
      } catch (const DbError& e) {
        // The state only: messages and details may quote values.
        server::logLine("auth: database error " + e.sqlstate + " on " + r.route);
        // SQLSTATE class 08 means connection trouble, and 53300 is also what the pool throws when
        // no connection comes free in time. Both may pass, so they become 503: `08006` gives 503,
        // while `23505` gives 500.
        out = authError(e.sqlstate.rfind("08", 0) == 0 || e.sqlstate == "53300" ? 503 : 500, "unexpected_failure",
                        "The request could not be completed");
      }
      res.status = out.status;
      // A redirect must not be stored by a cache, and the browser must not pass this request's
      // address on to the next site as the referrer.
      if (!out.location.empty()) {
        res.set_header("Location", out.location);
        res.set_header("Cache-Control", "no-store");
        res.set_header("Referrer-Policy", "no-referrer");
      }
      if (!out.body.empty()) res.set_content(out.body, out.contentType);
      // Tests the prefix because a charset may follow the type. The policy lets an HTML page load
      // nothing, send forms only to this server and not be shown in a frame.
      if (out.contentType.rfind("text/html", 0) == 0) {
        res.set_header("Content-Security-Policy", "default-src 'none'; form-action 'self'; frame-ancestors 'none'");
      }
    };
    http.Get(R"(/auth/v1/([a-z/]*))", authHandler);
    http.Post(R"(/auth/v1/([a-z/]*))", authHandler);
    http.Get("/health", [](const httplib::Request&, httplib::Response& res) { res.set_content("{\"ok\":true}", "application/json"); });

    // Binding is separate from serving, so a taken port is reported with exit code 1, and the
    // backlog is widened and the log line written only once the port is held.
    if (!http.bind_to_port(host, port)) {
      std::fprintf(stderr, "account server: cannot listen on %s:%d\n", host.c_str(), port);
      return 1;
    }
    server::widenListenBacklog(port);
    server::logLine("account server listening on http://" + host + ":" + std::to_string(port) +
                    (devMode ? " (development mode: stand-in sign-in and mailbox on loopback)" : ""));
    http.listen_after_bind();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "account server: %s\n", e.what());
    return 1;
  }
}
