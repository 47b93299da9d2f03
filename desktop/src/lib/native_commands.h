#pragma once
#include "desktop/src/lib/ipc.h"
#include "desktop/src/lib/picked_paths.h"
#include "desktop/src/lib/platform_services.h"

namespace moasem {

// Command names of the dialog, file and URL services.
inline constexpr const char* kDialogOpenCommand = "dialog_open";
inline constexpr const char* kDialogSaveCommand = "dialog_save";
inline constexpr const char* kDialogMessageCommand = "dialog_message";
inline constexpr const char* kReadFileCommand = "fs_read_file";
inline constexpr const char* kWriteFileCommand = "fs_write_file";
inline constexpr const char* kOpenUrlCommand = "open_url";

std::string notPickedMessage(std::string_view path);

// The dialogs record what the user picked in `picked`; the file commands
// allow exactly those paths. File work runs on `pool`.
void registerDialogCommands(CommandRegistry& registry, DialogService& dialogs, PickedPaths& picked);
void registerFileCommands(CommandRegistry& registry, const PickedPaths& picked, BlockingPool pool);
void registerUrlCommand(CommandRegistry& registry, UrlOpener& opener);

}  // namespace moasem
