#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "account/server/http/settings.h"

namespace moasem::account {

// Sends the sign-in code. Implementations: SMTP when configured; otherwise
// the server's console plus the loopback-only development mailbox.
class Mailer {
 public:
  virtual ~Mailer() = default;
  virtual bool sendCode(const std::string& to, const std::string& code) = 0;
};

struct MailboxEntry {
  std::string email;
  std::string code;
  std::string sentAt;  // ISO UTC
};

// The development mailbox: the latest codes, kept in memory only.
class DevMailbox {
 public:
  void put(MailboxEntry entry);
  std::vector<MailboxEntry> forAddress(const std::string& email) const;

 private:
  mutable std::mutex mutex_;
  std::deque<MailboxEntry> entries_;
};

// `mail_smtp_url` (smtp:// with STARTTLS, or smtps://), `mail_smtp_user`,
// `mail_smtp_password`, `mail_from`; else the console (`mail_console`: a file
// path, or standard output when unset) and the development mailbox.
std::unique_ptr<Mailer> makeMailer(const server::Settings& settings, DevMailbox& mailbox);

// The message text of a code mail (headers and body, CR LF line ends).
std::string codeMessage(const std::string& from, const std::string& to, const std::string& code);

}  // namespace moasem::account
