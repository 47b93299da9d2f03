/*
 * Shows native dialogs without waiting for them: each call builds a dialog, connects a response
 * handler and returns, and the answer comes later from the main loop. The caller's callback
 * travels as a heap object that the handler takes back and frees after the response. A cancelled
 * file dialog still calls back, with an empty list for open and nullopt for save.
 */
#include "desktop/src/platform/gtk/gtk_dialogs.h"

#include <memory>

namespace moasem {
namespace {
// "*.[cC][sS][vV]": GTK 3 matches patterns case-sensitively.
std::string caseInsensitivePattern(const std::string& ext) {
  // Letters become two-case sets and other characters stay: "mp3" gives "*.[mM][pP]3".
  std::string pattern = "*.";
  for (char c : ext) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter) {
      pattern += c;
      continue;
    }
    // ASCII cases differ only in bit 0x20: 'c' is 0x63 and 'C' is 0x43. This holds for letters
    // alone, hence the test above.
    char lower = char(c | 0x20), upper = char(c & ~0x20);
    pattern += std::string("[") + lower + upper + "]";
  }
  return pattern;
}

void addFilters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const auto& filter : filters) {
    GtkFileFilter* gtkFilter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtkFilter, filter.name.c_str());
    for (const auto& ext : filter.extensions) gtk_file_filter_add_pattern(gtkFilter, caseInsensitivePattern(ext).c_str());
    // The chooser takes over the new filter's floating reference, so there is nothing to unref
    // here.
    gtk_file_chooser_add_filter(chooser, gtkFilter);
  }
}

// Carries the chooser along with the callback because a GtkFileChooserNative is not a widget and
// no window owns it. This reference keeps it alive until the response handler releases it.
template <class Done>
struct ChooserJob {
  GtkFileChooserNative* chooser;
  Done done;
};

// GTK gives the caller both the list and its strings, so each string is freed once copied and the
// list nodes after the loop.
std::vector<std::string> chosenPaths(GtkFileChooser* chooser) {
  std::vector<std::string> paths;
  GSList* files = gtk_file_chooser_get_filenames(chooser);
  for (GSList* item = files; item; item = item->next) {
    paths.emplace_back(static_cast<char*>(item->data));
    g_free(item->data);
  }
  g_slist_free(files);
  return paths;
}

using OpenJob = ChooserJob<std::function<void(std::vector<std::string>)>>;
using SaveJob = ChooserJob<std::function<void(std::optional<std::string>)>>;

void onOpenResponse(GtkNativeDialog* dialog, int response, gpointer data) {
  std::unique_ptr<OpenJob> job(static_cast<OpenJob*>(data));
  std::vector<std::string> paths;
  if (response == GTK_RESPONSE_ACCEPT) paths = chosenPaths(GTK_FILE_CHOOSER(dialog));
  job->done(std::move(paths));
  // `dialog` is this same object, so it must not be used after this.
  g_object_unref(job->chooser);
}

void onSaveResponse(GtkNativeDialog* dialog, int response, gpointer data) {
  std::unique_ptr<SaveJob> job(static_cast<SaveJob*>(data));
  std::optional<std::string> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    auto paths = chosenPaths(GTK_FILE_CHOOSER(dialog));
    // An accepted dialog that yields no local file name leaves the path empty, the same answer as
    // a cancel.
    if (!paths.empty()) path = paths.front();
  }
  job->done(std::move(path));
  g_object_unref(job->chooser);
}

void onMessageResponse(GtkDialog* dialog, int, gpointer data) {
  std::unique_ptr<std::function<void()>> callback(static_cast<std::function<void()>*>(data));
  // Takes the dialog away before the callback runs. The callback is held separately from the
  // dialog and survives this.
  gtk_widget_destroy(GTK_WIDGET(dialog));
  (*callback)();
}
}  // namespace

void GtkDialogs::open(const OpenDialogRequest& request, std::function<void(std::vector<std::string>)> done) {
  auto action = request.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(request.title.c_str(), parent_, action, "열기", "취소");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), request.multiple);
  addFilters(GTK_FILE_CHOOSER(chooser), request.filters);
  if (!request.defaultPath.empty()) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), request.defaultPath.c_str());
  // The parentheses around the new expression are needed: g_signal_connect is a macro and would
  // split its argument at the comma inside the braces.
  g_signal_connect(chooser, "response", G_CALLBACK(onOpenResponse), (new OpenJob{chooser, std::move(done)}));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

void GtkDialogs::save(const SaveDialogRequest& request, std::function<void(std::optional<std::string>)> done) {
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(request.title.c_str(), parent_, GTK_FILE_CHOOSER_ACTION_SAVE, "저장", "취소");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
  addFilters(GTK_FILE_CHOOSER(chooser), request.filters);
  if (!request.defaultPath.empty()) {
    // An absolute path is split, so "/data/report.csv" opens "/data" and suggests "report.csv". A
    // relative one serves only as the suggested name.
    if (g_path_is_absolute(request.defaultPath.c_str())) {
      gchar* folder = g_path_get_dirname(request.defaultPath.c_str());
      gchar* name = g_path_get_basename(request.defaultPath.c_str());
      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), folder);
      gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), name);
      g_free(folder);
      g_free(name);
    } else {
      gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), request.defaultPath.c_str());
    }
  }
  g_signal_connect(chooser, "response", G_CALLBACK(onSaveResponse), (new SaveJob{chooser, std::move(done)}));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

void GtkDialogs::message(const MessageDialogRequest& request, std::function<void()> done) {
  // Kinds other than "error" and "warning" are shown as information.
  GtkMessageType type = request.kind == "error" ? GTK_MESSAGE_ERROR : request.kind == "warning" ? GTK_MESSAGE_WARNING : GTK_MESSAGE_INFO;
  // The text is an argument to "%s", not the format, so a percent sign in it is shown as it is.
  GtkWidget* dialog = gtk_message_dialog_new(parent_, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type, GTK_BUTTONS_OK, "%s",
                                             request.message.c_str());
  if (!request.title.empty()) gtk_window_set_title(GTK_WINDOW(dialog), request.title.c_str());
  g_signal_connect(dialog, "response", G_CALLBACK(onMessageResponse), new std::function<void()>(std::move(done)));
  gtk_widget_show(dialog);
}

std::optional<std::string> GtkUrlOpener::open(const std::string& url) {
  GError* error = nullptr;
  // nullopt means success; a returned text is the reason for the failure.
  if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) return std::nullopt;
  std::string text = error ? error->message : "unknown error";
  g_clear_error(&error);
  return text;
}

}  // namespace moasem
