/*
 * Answers the sign-in endpoints: e-mailed codes, OAuth round trips, token refresh, logout and user
 * lookup. handle() picks the method by route. A verified code, a PKCE exchange or a callback
 * without a challenge opens a session through newSession and issueSession, while a refresh adds
 * tokens to the session it already has. State between requests lives in the auth tables, where
 * codes, OAuth states and refresh tokens are stored as keyed digests. Single use rests on row
 * locks and conditional updates, so the order of statements inside a transaction matters.
 */
#include "account/server/src/auth_service.h"

#include <chrono>

#include "account/server/http/request_log.h"
#include "account/server/src/caller.h"
#include "account/server/src/crypto_util.h"
#include "account/server/src/jwt.h"
#include "account/server/src/rest_query.h"

namespace moasem::account {
namespace {

using nlohmann::json;

int64_t nowSeconds() { return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count(); }

// The comma added to the text pushes out the last item through the same branch as the others.
// Blank items are dropped, so "kakao, ,google" gives two entries and an empty text gives none.
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  std::string current;
  for (char c : text + ",") {
    if (c == ',') {
      while (!current.empty() && current.back() == ' ') current.pop_back();
      size_t start = current.find_first_not_of(' ');
      if (start != std::string::npos) out.push_back(current.substr(start));
      current.clear();
    } else {
      current += c;
    }
  }
  return out;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string trim(const std::string& text) {
  size_t a = text.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = text.find_last_not_of(" \t\r\n");
  return text.substr(a, b - a + 1);
}

bool plausibleEmail(const std::string& email) {
  if (email.size() < 3 || email.size() > 254) return false;
  size_t at = email.find('@');
  if (at == std::string::npos || at == 0 || at + 1 >= email.size() || email.find('@', at + 1) != std::string::npos) {
    return false;
  }
  for (unsigned char c : email) {
    if (c <= 0x20 || c == 0x7f || c == '<' || c == '>' || c == '"' || c == '\\' || c == ',') return false;
  }
  return email.find('.', at) != std::string::npos;
}

// Works on bytes, so a UTF-8 letter becomes several escapes. The unsigned loop variable matters:
// it keeps c >> 4 between 0 and 15, inside the digit table. A space becomes %20, not '+'.
std::string urlEncode(const std::string& text) {
  std::string out;
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
    else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Both kinds of quote are escaped, so the result fits inside a quoted attribute value as well as
// in text; standInPage uses it for both.
std::string htmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

AuthResponse redirect(const std::string& location) {
  AuthResponse r;
  r.status = 302;
  r.location = location;
  r.body.clear();
  return r;
}

// Errors of an OAuth round trip go back to the page in the query and the fragment.
AuthResponse redirectError(const std::string& to, const std::string& error, const std::string& code, const std::string& description) {
  // The target's own fragment is cut off first, because a query has to stand before the '#'. A
  // target that already has a query is extended with '&' instead of a second '?'.
  std::string params = "error=" + urlEncode(error) + "&error_code=" + urlEncode(code) + "&error_description=" + urlEncode(description);
  std::string base = to.substr(0, to.find('#'));
  return redirect(base + (base.find('?') == std::string::npos ? "?" : "&") + params + "#" + params);
}

// Size and nesting are tested before the parser runs, so an oversized body costs no parsing. An
// empty body, broken JSON and valid JSON that is not an object all give nullopt.
std::optional<json> parseObject(const std::string& body) {
  if (body.size() > 65536 || !jsonNestingWithin(body, 8)) return std::nullopt;
  json parsed = json::parse(body, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  return parsed;
}

// A missing field and one of another type both read as empty, so an unquoted number counts as
// absent. The contains test must come first, because operator[] on a const object requires the key
// to exist.
std::string field(const json& body, const char* key) {
  return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
}

// The database builds the whole JSON object, so issueSession parses it and user() returns it
// unchanged. A null e-mail is turned into an empty string, and an unknown id gives no row.
const char* kUserJson = R"SQL(
select json_build_object(
  'id', u.id, 'aud', 'authenticated', 'role', 'authenticated',
  'email', coalesce(u.email, ''), 'email_confirmed_at', u.email_confirmed_at, 'phone', '',
  'confirmed_at', u.email_confirmed_at, 'last_sign_in_at', u.last_sign_in_at,
  'app_metadata', u.raw_app_meta_data, 'user_metadata', u.raw_user_meta_data,
  'identities', '[]'::json, 'created_at', u.created_at, 'updated_at', u.updated_at,
  'is_anonymous', u.is_anonymous)::text
from auth.users u where u.id = $1
)SQL";

}  // namespace

// The HTTP status is repeated in the body as the number "code"; the name that tells errors apart
// is in "error_code".
AuthResponse authError(int status, const std::string& errorCode, const std::string& message) {
  AuthResponse r;
  r.status = status;
  r.body = json{{"code", status}, {"error_code", errorCode}, {"msg", message}}.dump();
  return r;
}

// Gives the scheme and host, with the port if written, in lower case, or an empty string when
// there is no usable origin. A host part with '@' or a backslash is refused, since a browser may
// take a different host from such text. Default ports are not filled in: a URL that spells out 443
// differs from one that leaves it out.
std::string originOf(const std::string& url) {
  size_t scheme = url.find("://");
  if (scheme == std::string::npos) return "";
  std::string s = lower(url.substr(0, scheme));
  if (s != "http" && s != "https") return "";
  size_t end = url.find_first_of("/?#", scheme + 3);
  std::string host = url.substr(scheme + 3, end == std::string::npos ? std::string::npos : end - scheme - 3);
  if (host.empty() || host.find('@') != std::string::npos || host.find('\\') != std::string::npos) return "";
  return s + "://" + lower(host);
}

std::string pkceChallenge(const std::string& verifier) { return base64UrlEncode(sha256(verifier)); }

AuthConfig authConfigFrom(const server::Settings& s) {
  AuthConfig c;
  c.jwtSecret = s.required("jwt_secret");
  // The same secret signs the access tokens and keys the digests of keyedDigest, so changing it
  // makes pending codes, OAuth states and refresh tokens unfindable as well as ending the access
  // tokens.
  if (c.jwtSecret.size() < 32) throw std::runtime_error("setting jwt_secret must have at least 32 characters");
  c.publishableKey = s.required("anon_key");
  c.serviceKey = s.required("service_key");
  c.publicUrl = s.required("account_public_url");
  c.siteUrl = s.required("site_url");
  c.redirectOrigins = splitList(s.text("redirect_origins"));
  // The site's own origin is added so that its pages are valid targets without being listed. If
  // site_url has no usable origin this adds an empty entry, which allowedRedirect skips.
  c.redirectOrigins.push_back(originOf(c.siteUrl));
  // Names other than these three are dropped silently. "Kakao" becomes the key "custom:kakao", and
  // authorize() expects that full key in its provider parameter.
  for (const std::string& p : splitList(s.text("oauth_providers", "kakao,google"))) {
    std::string key = lower(p);
    if (key == "google") c.providers.push_back("google");
    else if (key == "kakao" || key == "naver") c.providers.push_back("custom:" + key);
  }
  // One hour is the ceiling: a jwt_expiry of 7200 gives 3600, while 900 stays 900.
  c.accessTokenSeconds = std::min<int64_t>(s.number("jwt_expiry", 3600), 3600);
  c.codeSeconds = s.number("otp_expiry", 600);
  c.resendSeconds = s.number("otp_resend_interval", 60);
  c.perAddressHourly = s.number("otp_per_address_hourly", 5);
  c.perClientHourly = s.number("otp_per_client_hourly", 30);
  c.maxWrongTries = s.number("otp_max_wrong_tries", 5);
  c.refreshGraceSeconds = s.number("refresh_grace", 10);
  c.flowSeconds = s.number("oauth_flow_expiry", 300);
  c.devMode = s.flag("dev_mode", false);
  return c;
}

AuthService::AuthService(DbPool& pool, AuthConfig config, const server::Settings& settings)
    : pool_(pool), config_(std::move(config)), mailer_(makeMailer(settings, mailbox_)) {
  // An unset oauth_mode counts as "standin", so a server without dev_mode has to set another mode
  // explicitly or construction throws.
  if (settings.text("oauth_mode", "standin") == "standin" && !config_.devMode) {
    throw std::runtime_error("the stand-in identity provider runs only with dev_mode on");
  }
  for (const std::string& key : config_.providers) {
    providers_[key] = makeProvider(key, settings, config_.publicUrl, standIn_);
  }
}

// The pointer stays owned by providers_; an unknown key gives null, which authorize() and
// callback() both test.
IdentityProvider* AuthService::provider(const std::string& key) {
  auto it = providers_.find(key);
  return it == providers_.end() ? nullptr : it->second.get();
}

// The purpose keeps uses apart: the same text hashed as "state" and as "auth_code" gives different
// digests. The result is repeatable, which is what lets the tables be searched by digest, so
// changing a purpose or the separator orphans stored rows.
std::string AuthService::keyedDigest(const std::string& purpose, const std::string& value) const {
  return hexEncode(hmacSha256(config_.jwtSecret, purpose + "\n" + value));
}

// Only the origin is compared, so every path on an allowed origin passes and comes back unchanged.
// An empty, relative or foreign target is not an error; it falls back to the site URL.
std::string AuthService::allowedRedirect(const std::string& requested) const {
  std::string origin = originOf(requested);
  if (!origin.empty()) {
    for (const std::string& allowed : config_.redirectOrigins) {
      // The entry itself is only lower-cased, not reduced to its origin, so one written with a
      // trailing slash or a path never matches.
      if (!allowed.empty() && origin == lower(allowed)) return requested;
    }
  }
  return config_.siteUrl;
}

// The order of the tests is the access rule: routes above the key check answer without an apikey,
// those below it need one. A known route with the wrong method falls through to the 401 or 404
// answers.
AuthResponse AuthService::handle(const AuthRequest& request) {
  const std::string& r = request.route;
  // Browser navigations carry no client key.
  if (r == "/authorize" && request.method == "GET") return authorize(request);
  if (r == "/callback" && request.method == "GET") return callback(request);
  // Outside dev mode, or for a client that is not on loopback, this route and the mailbox fall
  // through and are answered like an unknown path.
  if (r == "/standin" && config_.devMode && server::isLoopbackAddress(request.clientAddress)) return standInPage(request);
  if (r == "/dev/mailbox" && config_.devMode && server::isLoopbackAddress(request.clientAddress)) return devMailbox(request);
  if (r == "/settings" && request.method == "GET") {
    json external = {{"email", true}};
    // substr(7) cuts "custom:", so the key custom:kakao is listed as kakao.
    for (const std::string& p : config_.providers) external[p.rfind("custom:", 0) == 0 ? p.substr(7) : p] = true;
    AuthResponse ok;
    ok.body = json{{"external", external}, {"disable_signup", false}}.dump();
    return ok;
  }
  // Either key opens the routes below, with no difference between them here. The comparison takes
  // constant time so that its duration does not tell how much of a key was right.
  bool keyOk =
      !request.apikey.empty() && (constantTimeEqual(request.apikey, config_.publishableKey) || constantTimeEqual(request.apikey, config_.serviceKey));
  if (!keyOk) return authError(401, "no_api_key", "Invalid API key");
  if (r == "/otp" && request.method == "POST") return sendCode(request);
  if (r == "/verify" && request.method == "POST") return verifyCode(request);
  if (r == "/token" && request.method == "POST") return token(request);
  if (r == "/logout" && request.method == "POST") return logout(request);
  if (r == "/user" && request.method == "GET") return user(request);
  return authError(404, "not_found", "Not found");
}

// Limits, the event record and the code digest are handled in one transaction, and the mail goes
// out after it, so no code is mailed before it is stored. If mailing fails, the stored code and
// the counted event remain, and the resend wait applies to the next request.
AuthResponse AuthService::sendCode(const AuthRequest& request) {
  auto body = parseObject(request.body);
  if (!body) return authError(400, "bad_json", "Could not parse request body as JSON");
  std::string email = lower(trim(field(*body, "email")));
  if (!plausibleEmail(email)) return authError(400, "validation_failed", "Unable to validate email address: invalid format");
  // Only an explicit false turns sign-up off; a missing or non-boolean create_user counts as true.
  bool createUser = !body->contains("create_user") || !(*body)["create_user"].is_boolean() || (*body)["create_user"].get<bool>();
  std::string addressKey = keyedDigest("email", email);
  std::string clientKey = keyedDigest("client", request.clientAddress);
  std::string code = randomDigits(6);

  auto lease = pool_.acquire();
  DbConnection& db = *lease;
  enum class Outcome { sent, tooSoon, capped, skipped } outcome;
  int64_t wait = 0;
  outcome = inTransaction(db, [&] {
    // Gives the seconds still to wait: with an interval of 60 and a code sent 45 seconds ago, 15.
    // No row, zero or a negative number lets the request go on. The lock makes a second request
    // for the same address wait for the first when a row exists.
    DbResult last = db.exec(
        "select ceil(extract(epoch from (sent_at + make_interval(secs => $2::int) - now())))::int "
        "from auth.email_codes where email = $1 for update",
        {email, std::to_string(config_.resendSeconds)});
    if (!last.rows.empty() && std::stol(last.text(0, 0)) > 0) {
      wait = std::stol(last.text(0, 0));
      return Outcome::tooSoon;
    }
    // Counts the last hour for the address and for the client in one query. With the default of 5
    // per address, five recorded events cap the sixth request.
    DbResult counts = db.exec(
        "select count(*) filter (where kind = 'email' and subject_hash = $1), "
        "count(*) filter (where kind = 'client' and subject_hash = $2) "
        "from auth.send_events where at > now() - interval '1 hour' and "
        "((kind = 'email' and subject_hash = $1) or (kind = 'client' and subject_hash = $2))",
        {addressKey, clientKey});
    if (std::stol(counts.text(0, 0)) >= config_.perAddressHourly || std::stol(counts.text(0, 1)) >= config_.perClientHourly) {
      return Outcome::capped;
    }
    // Recorded before the account lookup, so a request that ends as skipped still uses up both
    // hourly allowances.
    db.exec("insert into auth.send_events (kind, subject_hash) values ('email', $1), ('client', $2)", {addressKey, clientKey});
    db.exec("delete from auth.send_events where at < now() - interval '2 hours'");
    bool known = !db.exec("select 1 from auth.users where lower(email) = $1", {email}).rows.empty();
    if (!createUser && !known) return Outcome::skipped;  // answered the same way as a send
    // There is one row per address, so a new code replaces the older one and starts with zero
    // wrong tries. The digest covers the address too, which ties the code to it.
    db.exec(
        "insert into auth.email_codes (email, code_hash, sent_at, expires_at, wrong_tries) "
        "values ($1, $2, now(), now() + make_interval(secs => $3::int), 0) "
        "on conflict (email) do update set code_hash = excluded.code_hash, sent_at = excluded.sent_at, "
        "expires_at = excluded.expires_at, wrong_tries = 0",
        {email, keyedDigest("code", email + ":" + code), std::to_string(config_.codeSeconds)});
    return Outcome::sent;
  });
  if (outcome == Outcome::tooSoon) {
    return authError(429, "over_email_send_rate_limit",
                     "For security purposes, you can only request this after " + std::to_string(wait) + " seconds.");
  }
  if (outcome == Outcome::capped) return authError(429, "over_email_send_rate_limit", "Email rate limit exceeded");
  // A skipped request does not reach the mailer and falls through to the same empty success as a
  // sent one.
  if (outcome == Outcome::sent && !mailer_->sendCode(email, code)) {
    return authError(500, "unexpected_failure", "Error sending magic link email");
  }
  AuthResponse ok;
  ok.body = "{}";
  return ok;
}

// From the address check on, each refusal gives the same answer, so the caller cannot tell an
// unknown address from a wrong, expired or used-up code.
AuthResponse AuthService::verifyCode(const AuthRequest& request) {
  auto body = parseObject(request.body);
  if (!body) return authError(400, "bad_json", "Could not parse request body as JSON");
  std::string email = lower(trim(field(*body, "email")));
  std::string code = trim(field(*body, "token"));
  std::string type = field(*body, "type");
  if (type != "email" && type != "magiclink" && type != "signup") {
    return authError(400, "validation_failed", "Verify requires a verification type");
  }
  AuthResponse refused = authError(403, "otp_expired", "Token has expired or is invalid");
  if (!plausibleEmail(email) || code.empty() || code.size() > 10) return refused;

  auto lease = pool_.acquire();
  DbConnection& db = *lease;
  std::optional<json> session = inTransaction(db, [&]() -> std::optional<json> {
    // The lock makes parallel tries for one address take turns, so each sees the count the
    // previous one left.
    DbResult row = db.exec("select code_hash, expires_at > now(), wrong_tries from auth.email_codes where email = $1 for update", {email});
    if (row.rows.empty()) return std::nullopt;
    if (row.text(0, 1) != "t" || std::stol(row.text(0, 2)) >= config_.maxWrongTries) {
      db.exec("delete from auth.email_codes where email = $1", {email});
      return std::nullopt;
    }
    // With the default of 5, the first four wrong tries raise the counter and the fifth deletes
    // the row. The new count has to be committed, so a wrong code leaves through a return value
    // and not an exception.
    if (!constantTimeEqual(row.text(0, 0), keyedDigest("code", email + ":" + code))) {
      // The last allowed wrong try burns the code.
      if (std::stol(row.text(0, 2)) + 1 >= config_.maxWrongTries) db.exec("delete from auth.email_codes where email = $1", {email});
      else db.exec("update auth.email_codes set wrong_tries = wrong_tries + 1 where email = $1", {email});
      return std::nullopt;
    }
    // Deleted while the row is still locked and in the transaction that opens the session, so one
    // code opens at most one session.
    db.exec("delete from auth.email_codes where email = $1", {email});
    // Creates the user or signs in the existing one. An earlier confirmation time is kept, and
    // "email" joins the providers list once: ["google"] becomes ["google","email"], and a list
    // that has it stays as it is.
    DbResult user = db.exec(
        "insert into auth.users (email, email_confirmed_at, last_sign_in_at, raw_app_meta_data) "
        "values ($1, now(), now(), '{\"provider\":\"email\",\"providers\":[\"email\"]}') "
        "on conflict (lower(email)) where email is not null do update set "
        "email_confirmed_at = coalesce(auth.users.email_confirmed_at, now()), last_sign_in_at = now(), updated_at = now(), "
        "raw_app_meta_data = case when auth.users.raw_app_meta_data->'providers' ? 'email' then auth.users.raw_app_meta_data "
        "else jsonb_set(auth.users.raw_app_meta_data, '{providers}', coalesce(auth.users.raw_app_meta_data->'providers', '[]') || '[\"email\"]') end "
        "returning id",
        {email});
    std::string userId = user.text(0, 0);
    return issueSession(db, userId, newSession(db, userId), "otp");
  });
  if (!session) return refused;
  AuthResponse ok;
  ok.body = session->dump();
  return ok;
}

std::string AuthService::newSession(DbConnection& db, const std::string& userId) {
  return db.exec("insert into auth.sessions (user_id) values ($1) returning id", {userId}).text(0, 0);
}

// Expects an existing user and session, and runs in the caller's transaction so that a new session
// and its first refresh token are stored together. The plain refresh token exists only in the
// returned object; the table gets its digest.
json AuthService::issueSession(DbConnection& db, const std::string& userId, const std::string& sessionId, const std::string& method) {
  json user = json::parse(db.exec(kUserJson, {userId}).text(0, 0));
  std::string refreshToken = base64UrlEncode(randomBytes(32));
  db.exec("insert into auth.refresh_tokens (token_hash, session_id) values ($1, $2)", {keyedDigest("refresh", refreshToken), sessionId});
  // The clock is read once so that the times agree: with a lifetime of 3600, exp and expires_at
  // are both iat plus 3600.
  int64_t now = nowSeconds();
  int64_t expiresAt = now + config_.accessTokenSeconds;
  // The claims are a snapshot: changed metadata or a changed e-mail shows up only in the next
  // token. logout() and user() rely on session_id to find the session row.
  json claims = {{"aud", "authenticated"},
                 {"exp", expiresAt},
                 {"iat", now},
                 {"iss", config_.publicUrl + "/auth/v1"},
                 {"sub", userId},
                 {"email", user["email"]},
                 {"phone", ""},
                 {"app_metadata", user["app_metadata"]},
                 {"user_metadata", user["user_metadata"]},
                 {"role", "authenticated"},
                 {"aal", "aal1"},
                 {"amr", json::array({{{"method", method}, {"timestamp", now}}})},
                 {"session_id", sessionId},
                 {"is_anonymous", false}};
  return {{"access_token", signJwt(claims, config_.jwtSecret)},
          {"token_type", "bearer"},
          {"expires_in", config_.accessTokenSeconds},
          {"expires_at", expiresAt},
          {"refresh_token", refreshToken},
          {"user", user}};
}

// The grant type comes from the query, not the body. The body is parsed first, so broken JSON is
// reported even when the grant type is unknown too.
AuthResponse AuthService::token(const AuthRequest& request) {
  auto body = parseObject(request.body);
  if (!body) return authError(400, "bad_json", "Could not parse request body as JSON");
  auto grant = request.query.find("grant_type");
  std::string kind = grant == request.query.end() ? "" : grant->second;
  if (kind == "refresh_token") return refresh(*body);
  if (kind == "pkce") return exchangePkce(*body);
  return authError(400, "unsupported_grant_type", "Unsupported grant type");
}

AuthResponse AuthService::refresh(const json& body) {
  std::string token = field(body, "refresh_token");
  if (token.empty() || token.size() > 256) return authError(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
  auto lease = pool_.acquire();
  DbConnection& db = *lease;
  enum class Outcome { issued, missing, replayed } outcome = Outcome::missing;
  json session;
  outcome = inTransaction(db, [&] {
    // Columns 2 to 4 are booleans read as "t" or "f": token used, used within the grace, session
    // revoked. Locking both rows makes two refreshes with the same token run one after the other.
    DbResult row = db.exec(
        "select t.session_id, s.user_id, t.used_at is not null, "
        "coalesce(t.used_at > now() - make_interval(secs => $2::int), false), s.revoked_at is not null "
        "from auth.refresh_tokens t join auth.sessions s on s.id = t.session_id "
        "where t.token_hash = $1 for update of t, s",
        {keyedDigest("refresh", token), std::to_string(config_.refreshGraceSeconds)});
    if (row.rows.empty() || row.text(0, 4) == "t") return Outcome::missing;
    std::string sessionId = row.text(0, 0);
    // With the default grace of 10 seconds, a token repeated 4 seconds after its first use is
    // served again, which covers a client that lost the answer; one repeated after 15 seconds ends
    // the session.
    if (row.text(0, 2) == "t" && row.text(0, 3) != "t") {
      // A used token came back after the grace: the whole family is revoked.
      db.exec("update auth.sessions set revoked_at = now() where id = $1", {sessionId});
      return Outcome::replayed;
    }
    // Only the first use sets used_at. Setting it again on a repeat would push the grace forward
    // each time and keep an old token alive.
    if (row.text(0, 2) != "t") {
      db.exec("update auth.refresh_tokens set used_at = now() where token_hash = $1", {keyedDigest("refresh", token)});
    }
    // The new token belongs to the same session, so revoking that session also stops the tokens
    // issued by later refreshes.
    session = issueSession(db, row.text(0, 1), sessionId, "token_refresh");
    return Outcome::issued;
  });
  if (outcome == Outcome::missing) return authError(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
  if (outcome == Outcome::replayed) return authError(400, "refresh_token_already_used", "Invalid Refresh Token: Already Used");
  AuthResponse ok;
  ok.body = session.dump();
  return ok;
}

AuthResponse AuthService::exchangePkce(const json& body) {
  std::string code = lower(field(body, "auth_code"));
  std::string verifier = field(body, "code_verifier");
  AuthResponse missing = authError(404, "flow_state_not_found", "invalid flow state, no valid flow state found");
  // PKCE allows verifiers of 43 to 128 characters. A malformed code or verifier gets the same
  // answer as an unknown code, without touching the database or using the code up.
  if (!isUuid(code) || verifier.size() < 43 || verifier.size() > 128) return missing;
  auto lease = pool_.acquire();
  DbConnection& db = *lease;
  enum class Outcome { issued, missing, badVerifier } outcome;
  json session;
  outcome = inTransaction(db, [&] {
    // The time limit runs from finished_at, which callback() sets, so time spent at the provider
    // does not count against the exchange. auth_code_hash is filled only for flows with a
    // challenge, so column 1 has a value here.
    DbResult row = db.exec(
        "select user_id, code_challenge from auth.flow_states where auth_code_hash = $1 and used_at is null "
        "and finished_at > now() - make_interval(secs => $2::int) for update",
        {keyedDigest("auth_code", code), std::to_string(config_.flowSeconds)});
    if (row.rows.empty()) return Outcome::missing;
    // One attempt per code, right or wrong.
    db.exec("update auth.flow_states set used_at = now() where auth_code_hash = $1", {keyedDigest("auth_code", code)});
    // The used_at mark above must be committed for a wrong verifier too, so the mismatch is
    // returned as an outcome, not thrown.
    if (!constantTimeEqual(pkceChallenge(verifier), row.text(0, 1))) return Outcome::badVerifier;
    std::string userId = row.text(0, 0);
    session = issueSession(db, userId, newSession(db, userId), "oauth");
    return Outcome::issued;
  });
  if (outcome == Outcome::missing) return missing;
  if (outcome == Outcome::badVerifier) {
    return authError(400, "bad_code_verifier", "code challenge does not match previously saved code verifier");
  }
  AuthResponse ok;
  ok.body = session.dump();
  return ok;
}

AuthResponse AuthService::logout(const AuthRequest& request) {
  VerifiedJwt jwt = verifyJwt(bearerToken(request.authorization), config_.jwtSecret, nowSeconds());
  // The signature alone is not enough: a token signed with the same secret but with another role,
  // or none, is refused.
  if (jwt.check != JwtCheck::ok || jwt.claims["role"] != "authenticated") {
    return authError(403, "bad_jwt", "invalid JWT: unable to parse or verify signature");
  }
  std::string userId = jwt.claims["sub"];
  std::string sessionId = jwt.claims.value("session_id", "");
  auto scope = request.query.find("scope");
  // A missing scope means global, and so does an unknown one, since the last branch below takes
  // whatever is neither local nor others.
  std::string kind = scope == request.query.end() ? "global" : scope->second;
  auto lease = pool_.acquire();
  if (kind == "local") {
    // Comparing the id as text lets an empty or malformed session_id match no row instead of
    // failing as a bad uuid. The revoked_at test keeps the time of the first revocation.
    lease->exec("update auth.sessions set revoked_at = now() where id::text = $1 and user_id = $2 and revoked_at is null", {sessionId, userId});
  } else if (kind == "others") {
    lease->exec("update auth.sessions set revoked_at = now() where user_id = $1 and id::text <> $2 and revoked_at is null", {userId, sessionId});
  } else {
    lease->exec("update auth.sessions set revoked_at = now() where user_id = $1 and revoked_at is null", {userId});
  }
  AuthResponse done;
  done.status = 204;
  return done;
}

AuthResponse AuthService::user(const AuthRequest& request) {
  VerifiedJwt jwt = verifyJwt(bearerToken(request.authorization), config_.jwtSecret, nowSeconds());
  if (jwt.check != JwtCheck::ok || jwt.claims["role"] != "authenticated") {
    return authError(403, "bad_jwt", "invalid JWT: unable to parse or verify signature");
  }
  auto lease = pool_.acquire();
  // A valid signature does not show a logout, so the session row is checked too; a revoked session
  // is refused here even while its access token has time left.
  DbResult live = lease->exec("select 1 from auth.sessions where id::text = $1 and user_id = $2 and revoked_at is null",
                              {jwt.claims.value("session_id", ""), jwt.claims["sub"].get<std::string>()});
  if (live.rows.empty()) return authError(403, "session_not_found", "Session from session_id claim in JWT does not exist");
  DbResult user = lease->exec(kUserJson, {jwt.claims["sub"].get<std::string>()});
  if (user.rows.empty()) return authError(403, "user_not_found", "User from sub claim in JWT does not exist");
  AuthResponse ok;
  ok.body = user.text(0, 0);
  return ok;
}

AuthResponse AuthService::authorize(const AuthRequest& request) {
  auto get = [&](const char* key) {
    auto it = request.query.find(key);
    return it == request.query.end() ? std::string() : it->second;
  };
  std::string key = get("provider");
  std::string redirectTo = allowedRedirect(get("redirect_to"));
  IdentityProvider* idp = provider(key);
  if (!idp) return authError(400, "validation_failed", "Unsupported provider: provider is not enabled");
  std::string challenge = get("code_challenge");
  std::string method = lower(get("code_challenge_method"));
  if (!challenge.empty()) {
    std::string decoded;
    // The challenge is optional, but if given it must be S256: a 32-byte SHA-256 digest takes 43
    // characters in unpadded base64url. Its presence decides later whether callback() hands out a
    // code or the tokens.
    if (method != "s256" || challenge.size() != 43 || !base64UrlDecode(challenge, decoded)) {
      return authError(400, "validation_failed", "Code challenge must be S256 of a verifier");
    }
  }
  // The plain state travels through the browser and the table keeps only its digest, so callback()
  // has to hash what comes back to find the flow.
  std::string state = base64UrlEncode(randomBytes(32));
  std::map<std::string, std::string> hints;
  // Only parameters starting with standin_ and at most 320 bytes long are handed on to the
  // provider; the rest of the query stays here.
  for (const auto& [k, v] : request.query) {
    if (k.rfind("standin_", 0) == 0 && v.size() <= 320) hints[k] = v;
  }
  auto lease = pool_.acquire();
  // Each new flow clears out those older than a day, far beyond the default lifetime of 300
  // seconds.
  lease->exec("delete from auth.flow_states where created_at < now() - interval '1 day'");
  lease->exec("insert into auth.flow_states (state_hash, provider, redirect_to, code_challenge) values ($1, $2, $3, $4)",
              {keyedDigest("state", state), key, redirectTo, challenge.empty() ? std::nullopt : std::optional<std::string>(challenge)});
  return redirect(idp->authorizeUrl(state, config_.publicUrl + "/auth/v1/callback", hints));
}

AuthResponse AuthService::callback(const AuthRequest& request) {
  auto get = [&](const char* key) {
    auto it = request.query.find(key);
    return it == request.query.end() ? std::string() : it->second;
  };
  std::string state = get("state");
  auto lease = pool_.acquire();
  DbConnection& db = *lease;
  // One statement both checks and claims the state, so of two callbacks with the same state only
  // one gets a row. The redirect target comes from that row, where authorize() stored it after
  // allowedRedirect, not from this request.
  DbResult flow = db.exec(
      "update auth.flow_states set finished_at = now() where state_hash = $1 and finished_at is null "
      "and created_at > now() - make_interval(secs => $2::int) returning provider, redirect_to, code_challenge",
      {keyedDigest("state", state), std::to_string(config_.flowSeconds)});
  // Without a flow there is no stored target, so the error goes to the site URL.
  if (flow.rows.empty()) {
    return redirectError(config_.siteUrl, "invalid_request", "bad_oauth_state", "OAuth state has expired or was used");
  }
  std::string key = flow.text(0, 0);
  std::string redirectTo = flow.text(0, 1);
  std::optional<std::string> challenge = flow.at(0, 2);
  if (!get("error").empty()) {
    // The state is already used up at this point, so after a refusal the user has to start again
    // from authorize().
    return redirectError(redirectTo, "access_denied", "provider_error", get("error_description").substr(0, 200));
  }
  IdentityProvider* idp = provider(key);
  std::optional<ProviderIdentity> identity;
  // The callback address must equal the one given to authorizeUrl, as OAuth requires of an
  // exchange. An unknown provider, a missing code and a failed exchange all end in the same error.
  // No transaction is open during the exchange.
  if (idp && !get("code").empty()) identity = idp->exchange(get("code"), config_.publicUrl + "/auth/v1/callback");
  if (!identity) return redirectError(redirectTo, "server_error", "bad_oauth_callback", "Unable to exchange external code");

  std::string userId = inTransaction(db, [&] { return resolveUser(db, key, *identity); });
  // With a challenge the browser gets only a one-time code, stored as a digest; the page trades it
  // for tokens in exchangePkce by showing the verifier.
  if (challenge) {
    std::string authCode = randomUuid();
    db.exec("update auth.flow_states set auth_code_hash = $1, user_id = $2 where state_hash = $3",
            {keyedDigest("auth_code", authCode), userId, keyedDigest("state", state)});
    std::string base = redirectTo.substr(0, redirectTo.find('#'));
    return redirect(base + (base.find('?') == std::string::npos ? "?" : "&") + "code=" + authCode);
  }
  // Without a challenge the tokens go straight into the fragment, which browsers do not send to
  // the server. It replaces a fragment already on the target.
  json session = inTransaction(db, [&] { return issueSession(db, userId, newSession(db, userId), "oauth"); });
  std::string fragment = "access_token=" + urlEncode(session["access_token"]) +
                         "&expires_at=" + std::to_string(session["expires_at"].get<int64_t>()) +
                         "&expires_in=" + std::to_string(session["expires_in"].get<int64_t>()) +
                         "&refresh_token=" + urlEncode(session["refresh_token"]) + "&token_type=bearer";
  return redirect(redirectTo.substr(0, redirectTo.find('#')) + "#" + fragment);
}

// A provider identity joins an existing account only through a verified
// e-mail; otherwise it gets its own account (without the unverified address).
std::string AuthService::resolveUser(DbConnection& db, const std::string& provider, const ProviderIdentity& identity) {
  // Provider and subject are looked up first, so a returning identity keeps its account even after
  // its e-mail at the provider has changed.
  DbResult known = db.exec("select user_id from auth.identities where provider = $1 and subject = $2", {provider, identity.subject});
  // An unverified or implausible address is treated as absent from here on, so it neither finds an
  // account nor is stored.
  std::string email = identity.emailVerified ? lower(trim(identity.email)) : "";
  if (!email.empty() && !plausibleEmail(email)) email.clear();
  std::string userId;
  if (!known.rows.empty()) {
    userId = known.text(0, 0);
  } else {
    if (!email.empty()) {
      DbResult byEmail = db.exec("select id from auth.users where lower(email) = $1 for update", {email});
      if (!byEmail.rows.empty()) userId = byEmail.text(0, 0);
    }
    if (userId.empty()) {
      json meta = {{"provider", provider}, {"providers", json::array({provider})}};
      userId = db.exec(
                     "insert into auth.users (email, email_confirmed_at, raw_app_meta_data, raw_user_meta_data) "
                     "values ($1::text, case when $1::text is null then null else now() end, $2::jsonb, $3::jsonb) returning id",
                     {email.empty() ? std::nullopt : std::optional<std::string>(email), meta.dump(), json{{"name", identity.name}}.dump()})
                   .text(0, 0);
    }
    db.exec("insert into auth.identities (provider, subject, user_id, email) values ($1, $2, $3, $4)",
            {provider, identity.subject, userId, email.empty() ? std::nullopt : std::optional<std::string>(email)});
  }
  // Runs for new and returning identities alike. The provider is added to the list once: ["email"]
  // with google becomes ["email","google"], and a user just created above already has it.
  db.exec(
      "update auth.users set last_sign_in_at = now(), updated_at = now(), raw_app_meta_data = case "
      "when raw_app_meta_data->'providers' ? $2 then raw_app_meta_data "
      "else jsonb_set(raw_app_meta_data, '{providers}', coalesce(raw_app_meta_data->'providers', '[]') || to_jsonb($2::text)) end "
      "where id = $1",
      {userId, provider});
  return userId;
}

// Plays the provider's part in development: shows a form, or takes its answer and redirects to
// callback() as a provider would. Posted fields overwrite query parameters of the same name.
AuthResponse AuthService::standInPage(const AuthRequest& request) {
  std::map<std::string, std::string> fields = request.query;
  if (request.method == "POST") {
    // The form posts application/x-www-form-urlencoded fields.
    std::string body = request.body.substr(0, 4096);
    size_t start = 0;
    // The loop also runs at start == size, so an empty body or a trailing '&' gives one empty
    // pair, which has no '=' and is ignored.
    while (start <= body.size()) {
      size_t amp = body.find('&', start);
      std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
      size_t eq = pair.find('=');
      // Turns "a%41+b" into "aA b". An incomplete or non-hexadecimal escape stays as it was typed,
      // so stoi only sees two hexadecimal digits.
      auto decode = [](std::string s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
          if (s[i] == '+') out += ' ';
          else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
          } else {
            out += s[i];
          }
        }
        return out;
      };
      if (eq != std::string::npos) fields[decode(pair.substr(0, eq))] = decode(pair.substr(eq + 1));
      if (amp == std::string::npos) break;
      start = amp + 1;
    }
  }
  auto get = [&](const char* key) {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
  };
  std::string callbackUrl = config_.publicUrl + "/auth/v1/callback";
  // Just this server's own callback is accepted, so the redirects below cannot lead elsewhere.
  if (get("redirect_uri") != callbackUrl) return authError(400, "validation_failed", "Unknown redirect_uri");
  std::string state = get("state");
  // A GET that already carries an e-mail or subject is answered without showing the form, which
  // lets a sign-in run with no user input.
  bool answered = request.method == "POST" || fields.count("standin_email") || fields.count("standin_subject");
  if (!answered) {
    AuthResponse page;
    page.contentType = "text/html; charset=utf-8";
    page.body =
        "<!doctype html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>시험용 로그인</title></head><body>"
        "<h1>시험용 로그인 (" +
        htmlEscape(get("provider")) +
        ")</h1>"
        "<form method=\"post\"><input type=\"hidden\" name=\"provider\" value=\"" +
        htmlEscape(get("provider")) +
        "\">"
        "<input type=\"hidden\" name=\"state\" value=\"" +
        htmlEscape(state) +
        "\">"
        "<input type=\"hidden\" name=\"redirect_uri\" value=\"" +
        htmlEscape(callbackUrl) +
        "\">"
        "<label>이메일 <input name=\"standin_email\" type=\"text\"></label>"
        "<label><input name=\"standin_verified\" type=\"checkbox\" value=\"true\" checked> 확인된 이메일</label>"
        "<label>계정 번호 <input name=\"standin_subject\" type=\"text\"></label>"
        "<button type=\"submit\">로그인</button>"
        "<button type=\"submit\" name=\"standin_deny\" value=\"1\">거절</button></form></body></html>";
    return page;
  }
  if (!get("standin_deny").empty()) {
    return redirect(callbackUrl + "?state=" + urlEncode(state) +
                    "&error=access_denied&error_description=" + urlEncode("The user denied the request"));
  }
  ProviderIdentity identity;
  std::string email = trim(get("standin_email"));
  if (email != "none") identity.email = email;
  // Browsers leave an unchecked box out of the form, so a POST must say "true" to count as
  // verified. On a GET a missing value counts as verified and only "false" turns it off. Without
  // an address the result is false.
  identity.emailVerified =
      !identity.email.empty() && get("standin_verified") != "false" && (request.method != "POST" || get("standin_verified") == "true");
  identity.subject = trim(get("standin_subject"));
  // The subject is derived from the typed e-mail, so signing in again with the same address finds
  // the same identity.
  if (identity.subject.empty()) identity.subject = "standin-" + keyedDigest("standin", email).substr(0, 16);
  std::string code = standIn_.issue(identity);
  return redirect(callbackUrl + "?code=" + urlEncode(code) + "&state=" + urlEncode(state));
}

// The answer holds codes in plain text, while the database has only their digests, so this route
// must stay behind the dev mode and loopback tests in handle(). The address is trimmed and
// lower-cased as in sendCode, so both use the same spelling.
AuthResponse AuthService::devMailbox(const AuthRequest& request) {
  auto it = request.query.find("email");
  std::string email = it == request.query.end() ? "" : lower(trim(it->second));
  json list = json::array();
  for (const MailboxEntry& e : mailbox_.forAddress(email)) {
    list.push_back({{"email", e.email}, {"code", e.code}, {"sent_at", e.sentAt}});
  }
  AuthResponse ok;
  ok.body = list.dump();
  return ok;
}

}  // namespace moasem::account
