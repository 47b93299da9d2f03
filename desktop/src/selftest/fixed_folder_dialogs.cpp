#include "desktop/src/selftest/fixed_folder_dialogs.h"

namespace moasem {

void FixedFolderDialogs::open(const OpenDialogRequest& request, std::function<void(std::vector<std::string>)> done) {
  platform_.open(request, std::move(done));
}

void FixedFolderDialogs::save(const SaveDialogRequest& request, std::function<void(std::optional<std::string>)> done) {
  // Only the last component of the suggestion, so it stays inside the folder.
  std::string name = request.defaultPath.substr(request.defaultPath.find_last_of('/') + 1);
  if (name.empty() || name == "." || name == "..") name = "저장한 파일";
  done(folder_ + "/" + name);
}

void FixedFolderDialogs::message(const MessageDialogRequest& request, std::function<void()> done) { platform_.message(request, std::move(done)); }

}  // namespace moasem
