/*
 * Delivers sign-in codes in one of two ways, chosen by makeMailer(): over SMTP with libcurl when
 * `mail_smtp_url` is set, otherwise as a line on standard output or in a file, with a copy in the
 * DevMailbox. For SMTP, codeMessage() builds the whole mail and readMessage() feeds it to libcurl
 * piece by piece. The console mailer keeps a reference to the mailbox, which must outlive it.
 */
#include "account/server/src/mailer.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "account/server/http/request_log.h"
#include "account/server/src/crypto_util.h"

namespace moasem::account {
namespace {

std::string isoNow() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return buffer;
}

// Mail uses the standard base64 alphabet with padding, so `-` and `_` are mapped to `+` and `/`
// and the length is filled up to a multiple of four: 6 characters get `==`.
std::string base64(const std::string& bytes) {
  std::string url = base64UrlEncode(bytes);
  for (char& c : url) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (url.size() % 4) url += '=';
  return url;
}

class ConsoleMailer : public Mailer {
 public:
  ConsoleMailer(std::string consolePath, DevMailbox& mailbox) : path_(std::move(consolePath)), mailbox_(mailbox) {}
  bool sendCode(const std::string& to, const std::string& code) override {
    std::string at = isoNow();
    // Stored before any output, so the code can be looked up even when the file cannot be opened
    // and the result is false.
    mailbox_.put({to, code, at});
    std::string line = at + " sign-in code for " + to + ": " + code + "\n";
    // Keeps the lines of concurrent sign-ins from mixing.
    std::lock_guard<std::mutex> lock(mutex_);
    if (path_.empty()) {
      std::fputs(line.c_str(), stdout);
      std::fflush(stdout);
      return true;
    }
    FILE* out = std::fopen(path_.c_str(), "a");
    if (!out) return false;
    std::fputs(line.c_str(), out);
    std::fclose(out);
    return true;
  }

 private:
  std::string path_;
  DevMailbox& mailbox_;
  std::mutex mutex_;
};

struct UploadState {
  std::string data;
  size_t offset = 0;
};

// The read callback of libcurl. With room for 600 bytes, a message of 1000 goes out as 600, then
// 400, then 0, and the 0 tells libcurl that the upload is complete.
size_t readMessage(char* buffer, size_t size, size_t count, void* user) {
  auto* state = static_cast<UploadState*>(user);
  size_t room = size * count;
  size_t left = state->data.size() - state->offset;
  size_t n = left < room ? left : room;
  std::memcpy(buffer, state->data.data() + state->offset, n);
  state->offset += n;
  return n;
}

class SmtpMailer : public Mailer {
 public:
  SmtpMailer(std::string url, std::string user, std::string password, std::string from, bool tls)
      : url_(std::move(url)), user_(std::move(user)), password_(std::move(password)), from_(std::move(from)), tls_(tls) {}
  bool sendCode(const std::string& to, const std::string& code) override {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    // libcurl gets a pointer to `state`, so it must live until curl_easy_perform() returns.
    UploadState state{codeMessage(from_, to, code)};
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + to + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    if (!user_.empty()) {
      curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
      curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
    }
    // CURLUSESSL_ALL makes the transfer fail when the server offers no TLS, instead of going on in
    // plain text.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(tls_ ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    // libcurl copies string options, so this temporary may end with the statement. The recipient
    // list is not copied and may be freed only after the transfer.
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ("<" + from_ + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &state);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Limits the whole transfer to 20 seconds, so a mail server that stops answering cannot hold
    // the caller longer.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) server::logLine(std::string("mail: SMTP send failed: ") + curl_easy_strerror(result));
    return result == CURLE_OK;
  }

 private:
  std::string url_, user_, password_, from_;
  bool tls_;
};

}  // namespace

void DevMailbox::put(MailboxEntry entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  // New entries go to the front, so the 201st pushes out the oldest and forAddress() lists the
  // newest first.
  entries_.push_front(std::move(entry));
  while (entries_.size() > 200) entries_.pop_back();
}

std::vector<MailboxEntry> DevMailbox::forAddress(const std::string& email) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<MailboxEntry> out;
  for (const MailboxEntry& e : entries_) {
    if (e.email == email) out.push_back(e);
  }
  return out;
}

std::string codeMessage(const std::string& from, const std::string& to, const std::string& code) {
  // Plain mail headers carry ASCII only, so the Korean subject is wrapped as an RFC 2047 encoded
  // word.
  std::string subject = "=?UTF-8?B?" + base64("모아셈 로그인 코드 " + code) + "?=";
  std::string body = "모아셈 로그인 코드: " + code + "\r\n\r\n10분 안에 한 번만 쓸 수 있어요. 직접 요청하지 않았다면 이 메일은 지워 주세요.\r\n";
  // The empty line after the transfer encoding separates the headers from the body.
  return "From: <" + from + ">\r\nTo: <" + to + ">\r\nSubject: " + subject +
         "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" + base64(body) + "\r\n";
}

std::unique_ptr<Mailer> makeMailer(const server::Settings& settings, DevMailbox& mailbox) {
  std::string url = settings.text("mail_smtp_url");
  if (!url.empty()) {
    // TLS is required, except towards a relay on this machine.
    bool tls = settings.text("mail_smtp_tls", "required") != "none";
    bool loopback = url.rfind("smtp://127.0.0.1", 0) == 0 || url.rfind("smtp://localhost", 0) == 0 || url.rfind("smtp://[::1]", 0) == 0;
    if (!tls && !loopback) throw std::runtime_error("mail_smtp_tls none is accepted only for a relay on 127.0.0.1");
    return std::make_unique<SmtpMailer>(url, settings.text("mail_smtp_user"), settings.text("mail_smtp_password"), settings.required("mail_from"),
                                        tls);
  }
  return std::make_unique<ConsoleMailer>(settings.text("mail_console"), mailbox);
}

}  // namespace moasem::account
