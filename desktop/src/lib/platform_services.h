#pragma once
// The native services a window needs, declared here so the commands over
// them stay free of any toolkit. Each platform layer (GTK here, Cocoa on
// macOS) implements them; tests use fakes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace moasem {

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without dots
};

struct OpenDialogRequest {
  std::string title;
  bool multiple = false;
  bool directory = false;
  std::vector<FileFilter> filters;
  std::string defaultPath;
};

struct SaveDialogRequest {
  std::string title;
  std::string defaultPath;  // a file name, or a path whose folder is opened
  std::vector<FileFilter> filters;
};

struct MessageDialogRequest {
  std::string title;
  std::string message;
  std::string kind;  // "info", "warning" or "error"
};

// Every dialog is modal to the window and answers through its callback on the
// main thread.
class DialogService {
 public:
  virtual ~DialogService() = default;
  // No paths when the user cancelled.
  virtual void open(const OpenDialogRequest& request, std::function<void(std::vector<std::string>)> done) = 0;
  virtual void save(const SaveDialogRequest& request, std::function<void(std::optional<std::string>)> done) = 0;
  virtual void message(const MessageDialogRequest& request, std::function<void()> done) = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands the URL to the system's default handler; the error text on failure.
  virtual std::optional<std::string> open(const std::string& url) = 0;
};

// The platform's protected store of small secrets: the persisted session and
// the device copy of the vault key. The Secret Service (libsecret) on Linux;
// the Keychain on macOS. Every call may block (an unlock prompt), so the
// commands call it off the main thread, one call at a time.
class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // Empty when the store can be used, else why not (shown to the user).
  virtual std::string unavailableReason() = 0;
  // Each of these throws std::runtime_error with the store's reason.
  virtual std::optional<std::string> read(const std::string& name) = 0;
  virtual void write(const std::string& name, const std::string& value) = 0;
  virtual void remove(const std::string& name) = 0;
  virtual std::vector<std::string> names() = 0;
};

// Runs a job off the main thread (the blocking pool of the IPC layer).
using BlockingPool = std::function<void(std::function<void()>)>;
void runOnBlockingThread(std::function<void()> job);

}  // namespace moasem
