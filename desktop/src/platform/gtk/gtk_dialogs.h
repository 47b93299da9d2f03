#pragma once
#include <gtk/gtk.h>

#include "desktop/src/lib/platform_services.h"

namespace moasem {

// GtkFileChooserNative for open/save (the desktop portal when there is one),
// GtkMessageDialog for messages; all modal to the window.
class GtkDialogs : public DialogService {
 public:
  // Dialogs opened before the window exists have no parent.
  void setParent(GtkWindow* parent) { parent_ = parent; }
  void open(const OpenDialogRequest& request, std::function<void(std::vector<std::string>)> done) override;
  void save(const SaveDialogRequest& request, std::function<void(std::optional<std::string>)> done) override;
  void message(const MessageDialogRequest& request, std::function<void()> done) override;

 private:
  GtkWindow* parent_ = nullptr;
};

class GtkUrlOpener : public UrlOpener {
 public:
  std::optional<std::string> open(const std::string& url) override;
};

}  // namespace moasem
