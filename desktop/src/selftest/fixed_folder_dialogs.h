#pragma once
#include <string>

#include "desktop/src/lib/platform_services.h"

namespace moasem {

// The window test's save dialog: answers every save with the suggested file
// name inside one folder, as a user who always clicks "save" there would.
// Open and message dialogs are the platform's own.
class FixedFolderDialogs : public DialogService {
 public:
  FixedFolderDialogs(DialogService& platform, std::string folder) : platform_(platform), folder_(std::move(folder)) {}
  void open(const OpenDialogRequest& request, std::function<void(std::vector<std::string>)> done) override;
  void save(const SaveDialogRequest& request, std::function<void(std::optional<std::string>)> done) override;
  void message(const MessageDialogRequest& request, std::function<void()> done) override;

 private:
  DialogService& platform_;
  std::string folder_;
};

}  // namespace moasem
