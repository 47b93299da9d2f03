// The window on GTK 3 and WebKitGTK 4.1: the app scheme serving embedded
// assets, the IPC message handler with replies, the injected page script,
// the menu and the window itself.
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdio>
#include <memory>

#include "desktop/src/lib/page_script.h"
#include "desktop/src/platform/gtk/gtk_dialogs.h"
#include "desktop/src/platform/host_platform.h"
#include "desktop/src/platform/secret/secret_service_store.h"

namespace moasem {
namespace {
constexpr const char* kScheme = "moasem";
// Begins with kScheme, the name the request handler is registered under, so the two must change
// together.
constexpr const char* kAppOrigin = "moasem://app";

// One reply to the page, deliverable once from any thread; it is carried
// over to the main thread where WebKit may be touched.
struct PendingReply {
  // Both pointers are references of this object's own, taken in onScriptMessage and released by
  // the destructor.
  WebKitScriptMessageReply* reply;
  JSCContext* context;
  std::atomic<bool> answered{false};
  ~PendingReply() {
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  }
};

// Carries a reply through g_main_context_invoke, which passes a single pointer. It shares
// ownership of the pending reply until the text is delivered.
struct ReplyDelivery {
  std::shared_ptr<PendingReply> pending;
  std::string text;
};

// Runs the one window and owns the services behind it. runWindow claims the single instance, sets
// up the web context and view, starts the page load, builds the window and stays in the main loop
// until quit() or the window's destruction ends it. GTK and WebKit callbacks get `this` as their
// user data, so the host must stay in place as long as they can fire. Page messages go to the
// command registry, page requests to the asset source or the upload handler.
class GtkHost : public HostPlatform {
 public:
  DialogService& dialogs() override { return dialogs_; }
  UrlOpener& urlOpener() override { return opener_; }
  SecretStore& secrets() override { return secrets_; }

  // The menu bar is built with the window, after the page has started
  // loading, so that the web process starts as early as possible.
  void installStandardMenu(const AppConfig& config) override { menuConfig_ = config; }
  int runWindow(const WindowOptions& options, AssetSource assets, const CommandRegistry& commands) override;

  // The status is stored before the loop is ended, since runWindow returns it afterwards. Closing
  // the window leaves it at 0.
  void quit(int status) override {
    status_ = status;
    gtk_main_quit();
  }

  void snapshotPng(const std::string& path, std::function<void(bool)> done) override;
  void callPageFunction(const std::string& body, std::function<void(std::optional<std::string>)> done) override;

 private:
  static void onSchemeRequest(WebKitURISchemeRequest* request, gpointer self);
  static gboolean onScriptMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer self);
  static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void onOpen(GApplication*, GFile** files, gint count, gchar* hint, gpointer self);
  static void onActivate(GApplication*, gpointer self);
  bool claimInstance();
  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer self);
  void editingCommand(const char* command);
  void buildMenuBar();
  void buildWindow();

  GtkWindow* window_ = nullptr;
  GtkBox* layout_ = nullptr;
  // Null until runWindow creates it. snapshotPng and callPageFunction use it unchecked, so they
  // may be called only after that.
  WebKitWebView* view_ = nullptr;
  GApplication* app_ = nullptr;
  // Stays empty if installStandardMenu was not called, and the window then has no menu bar.
  std::optional<AppConfig> menuConfig_;
  GtkDialogs dialogs_;
  GtkUrlOpener opener_;
  SecretServiceStore secrets_;
  AssetSource assets_;
  // Borrowed from runWindow's caller, so the registry must live as long as page messages can
  // arrive.
  const CommandRegistry* commands_ = nullptr;
  // A copy, because signal handlers read the options long after runWindow took them.
  WindowOptions options_;
  int status_ = 0;
};

void deliverReply(std::shared_ptr<PendingReply> pending, std::string text) {
  auto* delivery = new ReplyDelivery{std::move(pending), std::move(text)};
  // Runs the lambda directly when the caller already owns the main context, otherwise queues it
  // for the main thread.
  g_main_context_invoke(
      nullptr,
      +[](gpointer data) -> gboolean {
        // Frees the delivery on return, and with it this share of the pending reply.
        std::unique_ptr<ReplyDelivery> d(static_cast<ReplyDelivery*>(data));
        JSCValue* value = jsc_value_new_string(d->pending->context, d->text.c_str());
        webkit_script_message_reply_return_value(d->pending->reply, value);
        g_object_unref(value);
        return G_SOURCE_REMOVE;
      },
      delivery);
}

// Answers a scheme request, either with a load error or with a full response. It must run on the
// main thread; upload answers get there through answerUpload.
void finishRequest(WebKitURISchemeRequest* request, AssetResponse answer) {
  if (!answer.found) {
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "asset not found: %s", webkit_uri_scheme_request_get_uri(request));
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // The body moves to the heap and belongs to the GBytes, because WebKit may read the stream after
  // this function has returned. The last reference to the bytes deletes the string.
  auto* body = new std::string(std::move(answer.body));
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), +[](gpointer data) { delete static_cast<std::string*>(data); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, gint64(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, guint(answer.status), answer.status == 200 ? "OK" : "Not Found");
  webkit_uri_scheme_response_set_content_type(response, answer.mimeType.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", answer.mimeType.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  if (!answer.contentPolicy.empty()) soup_message_headers_append(headers, "Content-Security-Policy", answer.contentPolicy.c_str());
  // The response takes ownership of the headers, which is why they are not released below.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  // Drops only the local references; what WebKit still needs is kept by the request and the
  // stream.
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// The whole body of a request (a save's bytes). WebKit hands it over in
// memory, so reading it here is a copy, not a wait.
std::string requestBody(WebKitURISchemeRequest* request) {
  std::string body;
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  // A request without a body gives an empty string.
  if (!stream) return body;
  constexpr gsize kChunk = 1 << 20;
  for (;;) {
    std::size_t had = body.size();
    // Grows by a full chunk, then shrinks to what was read. With full reads, 1.5 MiB goes to 1
    // MiB, then to 2 MiB and back to 1.5, and a further read returning 0 ends the loop.
    body.resize(had + kChunk);
    gssize got = g_input_stream_read(stream, body.data() + had, kChunk, nullptr, nullptr);
    body.resize(had + std::size_t(got > 0 ? got : 0));
    if (got <= 0) break;
  }
  g_object_unref(stream);
  return body;
}

// A PUT's answer may come from a blocking thread; the request is finished on the main thread.
void answerUpload(WebKitURISchemeRequest* request, AssetResponse answer) {
  struct Delivery {
    WebKitURISchemeRequest* request;
    AssetResponse answer;
  };
  g_main_context_invoke(
      nullptr,
      +[](gpointer data) -> gboolean {
        // Owns the answer and frees the parcel on return; the request's reference is released by
        // hand below.
        std::unique_ptr<Delivery> d(static_cast<Delivery*>(data));
        finishRequest(d->request, std::move(d->answer));
        // Gives back the reference taken in onSchemeRequest, so the request must not be touched
        // after this.
        g_object_unref(d->request);
        return G_SOURCE_REMOVE;
      },
      new Delivery{request, std::move(answer)});
}

// Serves the page's requests: a PUT goes to the upload handler and may be answered later, while
// other methods get an asset before this returns.
void GtkHost::onSchemeRequest(WebKitURISchemeRequest* request, gpointer self) {
  auto* host = static_cast<GtkHost*>(self);
  std::string uri = webkit_uri_scheme_request_get_uri(request);
  std::string origin = std::string(kAppOrigin) + "/";
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  if (method && std::string_view(method) == "PUT") {
    // A PUT outside the app's origin, or without an upload handler, is answered with a default
    // response.
    if (uri.rfind(origin, 0) != 0 || !host->options_.onUpload) return finishRequest(request, AssetResponse{});
    // Keeps the request alive until its answer arrives. answerUpload releases this one reference,
    // so the upload handler must call back exactly once.
    g_object_ref(request);
    host->options_.onUpload(webkit_uri_scheme_request_get_path(request), requestBody(request),
                            [request](AssetResponse answer) { answerUpload(request, std::move(answer)); });
    return;
  }
  AssetResponse answer;
  if (uri.rfind(origin, 0) == 0) {
    try {
      answer = host->assets_(webkit_uri_scheme_request_get_path(request));
    } catch (const std::exception& e) {
      // The exception ends here because it must not pass through WebKit's C code. The answer keeps
      // its default value and the request is still finished.
      std::fprintf(stderr, "moasem-desktop: %s\n", e.what());
    }
  }
  finishRequest(request, std::move(answer));
}

gboolean GtkHost::onScriptMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer self) {
  auto* host = static_cast<GtkHost*>(self);
  auto pending = std::make_shared<PendingReply>();
  // The handler returns before a queued command has answered, so the reply and its context need
  // references of their own.
  pending->reply = webkit_script_message_reply_ref(reply);
  pending->context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)));
  IpcReply answer = [pending](IpcResult result) {
    // The exchange lets the first answer through and drops later ones, even when two threads
    // answer at once.
    if (pending->answered.exchange(true)) return;
    deliverReply(pending, serialiseIpcResult(result));
  };
  // Only a string is accepted as a message; an object posted directly is refused with the
  // malformed-request answer.
  if (!jsc_value_is_string(value)) {
    answer(IpcResult::failure(std::string(kMalformedRequestMessage)));
    return TRUE;
  }
  gchar* text = jsc_value_to_string(value);
  std::string message = text ? text : "";
  g_free(text);
  host->commands_->dispatch(message, answer);
  // TRUE tells WebKit that the reply is taken care of, even if it comes later.
  return TRUE;
}

void GtkHost::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* host = static_cast<GtkHost*>(self);
  // The other load stages are ignored. The callback runs at each finished load, so a reload calls
  // it again.
  if (event == WEBKIT_LOAD_FINISHED && host->options_.onLoadFinished) host->options_.onLoadFinished();
}

gboolean GtkHost::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  // New windows never open: external links leave through the page script and
  // the system handler, everything else stays in this window.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // Leaves the other decisions to WebKit's default handling.
  return FALSE;
}

void GtkHost::editingCommand(const char* command) {
  // Acts on whatever has the editing focus in the page, as the keyboard shortcuts would.
  if (view_) webkit_web_view_execute_editing_command(view_, command);
}

// Describes the menus as a table of labels and actions, then turns the table into widgets. A new
// entry needs only a line in the table.
void GtkHost::buildMenuBar() {
  if (!menuConfig_) return;
  const AppConfig& config = *menuConfig_;
  struct Item {
    const char* label;
    std::function<void()> action;
  };
  struct Menu {
    std::string label;
    std::vector<Item> items;
  };
  std::vector<Menu> menus = {
      {config.productName, {{"모아셈 끝내기", [this] { quit(0); }}}},
      {"편집",
       {{"실행 취소", [this] { editingCommand(WEBKIT_EDITING_COMMAND_UNDO); }},
        {"다시 실행", [this] { editingCommand(WEBKIT_EDITING_COMMAND_REDO); }},
        {"잘라내기", [this] { editingCommand(WEBKIT_EDITING_COMMAND_CUT); }},
        {"복사", [this] { editingCommand(WEBKIT_EDITING_COMMAND_COPY); }},
        {"붙여넣기", [this] { editingCommand(WEBKIT_EDITING_COMMAND_PASTE); }},
        {"모두 선택", [this] { editingCommand(WEBKIT_EDITING_COMMAND_SELECT_ALL); }}}},
      {"창",
       {{"최소화", [this] { gtk_window_iconify(window_); }},
        {"확대/축소",
         [this] {
           if (gtk_window_is_maximized(window_)) gtk_window_unmaximize(window_);
           else gtk_window_maximize(window_);
         }}}},
  };
  GtkWidget* bar = gtk_menu_bar_new();
  for (auto& menu : menus) {
    GtkWidget* top = gtk_menu_item_new_with_label(menu.label.c_str());
    GtkWidget* submenu = gtk_menu_new();
    for (auto& item : menu.items) {
      GtkWidget* entry = gtk_menu_item_new_with_label(item.label);
      // Each action moves to the heap because the table is gone when this function returns. The
      // closure's destroy notification deletes it when the signal is disconnected, for example
      // with the menu entry.
      g_signal_connect_data(
          entry, "activate", G_CALLBACK(+[](GtkMenuItem*, gpointer data) { (*static_cast<std::function<void()>*>(data))(); }),
          new std::function<void()>(std::move(item.action)), +[](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
          GConnectFlags(0));
      gtk_menu_shell_append(GTK_MENU_SHELL(submenu), entry);
    }
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), submenu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
  }
  gtk_box_pack_start(layout_, bar, FALSE, FALSE, 0);
}

// Registers the single instance. True when this start is the one that runs
// the window; false when it handed its files to a running one. Without a
// session bus every start runs its own window.
bool GtkHost::claimInstance() {
  // An empty id turns the single instance off.
  if (options_.singleInstanceId.empty()) return true;
  GError* error = nullptr;
  // Only tests that there is a session bus; the application makes its own use of it below.
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    g_clear_error(&error);
    return true;
  }
  g_object_unref(bus);
  app_ = G_APPLICATION(gtk_application_new(options_.singleInstanceId.c_str(), G_APPLICATION_HANDLES_OPEN));
  g_signal_connect(app_, "open", G_CALLBACK(onOpen), this);
  g_signal_connect(app_, "activate", G_CALLBACK(onActivate), this);
  // A failed registration is reported and this start runs its own window.
  if (!g_application_register(app_, nullptr, &error)) {
    std::fprintf(stderr, "moasem-desktop: %s\n", error ? error->message : "cannot register");
    g_clear_error(&error);
    return true;
  }
  // Not remote means this process is the first one, and later starts reach it through onOpen and
  // onActivate.
  if (!g_application_get_is_remote(app_)) return true;
  std::vector<GFile*> files;
  for (const auto& path : options_.openedFiles) files.push_back(g_file_new_for_path(path.c_str()));
  // Without files the running instance is only asked to come to the front.
  if (files.empty()) g_application_activate(app_);
  else g_application_open(app_, files.data(), gint(files.size()), "");
  for (GFile* file : files) g_object_unref(file);
  // The process is about to leave without running a main loop, so the message must be sent out now
  // or it could be lost.
  if (GDBusConnection* connection = g_application_get_dbus_connection(app_)) g_dbus_connection_flush_sync(connection, nullptr, nullptr);
  return false;
}

void GtkHost::onOpen(GApplication*, GFile** files, gint count, gchar*, gpointer self) {
  auto* host = static_cast<GtkHost*>(self);
  std::vector<std::string> paths;
  // A file without a local path gives null here and is skipped.
  for (gint i = 0; i < count; ++i)
    if (gchar* path = g_file_get_path(files[i])) {
      paths.emplace_back(path);
      g_free(path);
    }
  // The window comes forward even if none of the files had a local path.
  if (host->window_) gtk_window_present(host->window_);
  if (!paths.empty() && host->options_.onFilesOpened) host->options_.onFilesOpened(std::move(paths));
}

void GtkHost::onActivate(GApplication*, gpointer self) {
  auto* host = static_cast<GtkHost*>(self);
  if (host->window_) gtk_window_present(host->window_);
}

int GtkHost::runWindow(const WindowOptions& options, AssetSource assets, const CommandRegistry& commands) {
  options_ = options;
  assets_ = std::move(assets);
  commands_ = &commands;
  // Another instance has taken over, so this one ends with status 0 before any web process is
  // started.
  if (!claimInstance()) return 0;

  WebKitWebsiteDataManager* data = nullptr;
  // Ephemeral storage keeps the page's data in memory only; otherwise it lives in the user's data
  // and cache directories.
  if (options.ephemeralStorage) {
    data = webkit_website_data_manager_new_ephemeral();
  } else {
    gchar* dataDir = g_build_filename(g_get_user_data_dir(), "com.moasem.app", nullptr);
    gchar* cacheDir = g_build_filename(g_get_user_cache_dir(), "com.moasem.app", nullptr);
    data = webkit_website_data_manager_new("base-data-directory", dataDir, "base-cache-directory", cacheDir, nullptr);
    g_free(dataDir);
    g_free(cacheDir);
  }
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  // Must come before the page is loaded, since the start address uses this scheme.
  webkit_web_context_register_uri_scheme(context, kScheme, onSchemeRequest, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Lets pages of the app scheme count as a secure origin, as https pages do.
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // The null world name is the page's own script world, so the page's scripts can reach the
  // handler.
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kIpcHandlerName.data(), nullptr);
  // The signal's detail must equal the registered handler name, or messages would not reach
  // onScriptMessage.
  std::string signal = "script-message-with-reply-received::" + std::string(kIpcHandlerName);
  g_signal_connect(content, signal.c_str(), G_CALLBACK(onScriptMessage), this);
  std::string bridge(pageBridgeScript());
  // Injected at document start, so the bridge exists before the page's own scripts run. Only the
  // top frame gets it; embedded frames do not.
  WebKitUserScript* script =
      webkit_user_script_new(bridge.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, nullptr));
  // The view holds its own references to the context and, through it, to the data manager.
  g_object_unref(context);
  g_object_unref(data);
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
  // Returning no widget refuses a new web view, in addition to the refusal in onDecidePolicy.
  g_signal_connect(view_, "create", G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* { return nullptr; }), nullptr);

  std::string start = std::string(kAppOrigin) + "/" + options.window.url;
  // The load only starts here. Its events are delivered by the main loop, after the window has
  // been built.
  webkit_web_view_load_uri(view_, start.c_str());
  buildWindow();
  gtk_main();
  return status_;
}

// Stacks the menu bar above the web view and sizes the window around both. The parent for dialogs
// is set first, and layout_ must exist before buildMenuBar packs into it.
void GtkHost::buildWindow() {
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  dialogs_.setParent(window_);
  layout_ = GTK_BOX(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0));
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(layout_));
  buildMenuBar();
  // The sizes are the web view's; the menu bar comes on top of them.
  gtk_widget_set_size_request(GTK_WIDGET(view_), options_.window.minWidth, options_.window.minHeight);
  gtk_box_pack_start(layout_, GTK_WIDGET(view_), TRUE, TRUE, 0);
  gtk_window_set_title(window_, options_.window.title.c_str());
  // Shown before measuring, because hidden menu entries would add nothing to the bar's height.
  gtk_widget_show_all(GTK_WIDGET(layout_));
  int menuHeight = 0;
  GList* children = gtk_container_get_children(GTK_CONTAINER(layout_));
  // Sums the natural heights of everything in the layout except the web view.
  for (GList* child = children; child; child = child->next)
    if (child->data != view_) {
      int natural = 0;
      gtk_widget_get_preferred_height(GTK_WIDGET(child->data), nullptr, &natural);
      menuHeight += natural;
    }
  g_list_free(children);
  // With a configured height of 800 and a menu bar of 28, the window opens at 828 and the page
  // gets its 800.
  gtk_window_set_default_size(window_, options_.window.width, options_.window.height + menuHeight);
  // Closing the window ends the main loop, and runWindow then returns.
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) { gtk_main_quit(); }), nullptr);
  gtk_widget_show_all(GTK_WIDGET(window_));
  // Typing goes to the page from the start, not to the menu bar.
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

// Captures the visible part of the page. The call returns at once, and `done` gets the result from
// the main loop once the file is written or has failed.
void GtkHost::snapshotPng(const std::string& path, std::function<void(bool)> done) {
  struct Job {
    std::string path;
    std::function<void(bool)> done;
  };
  webkit_web_view_get_snapshot(
      view_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        // Takes back the job allocated below, so it is freed after `done` has run.
        std::unique_ptr<Job> job(static_cast<Job*>(data));
        GError* error = nullptr;
        cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
        // A failed snapshot has no surface and skips the write. Both that and a failed write give
        // false.
        bool ok = surface && cairo_surface_write_to_png(surface, job->path.c_str()) == CAIRO_STATUS_SUCCESS;
        if (surface) cairo_surface_destroy(surface);
        g_clear_error(&error);
        job->done(ok);
      },
      new Job{path, std::move(done)});
}

// Runs `body` as the body of an async function in the page, so it may use await and must return
// its result. `done` gets that result as JSON text.
void GtkHost::callPageFunction(const std::string& body, std::function<void(std::optional<std::string>)> done) {
  using Done = std::function<void(std::optional<std::string>)>;
  webkit_web_view_call_async_javascript_function(
      view_, body.c_str(), gssize(body.size()), nullptr, nullptr, nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Done> callback(static_cast<Done*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (!value) {
          if (error) std::fprintf(stderr, "moasem-desktop: page function failed: %s\n", error->message);
          g_clear_error(&error);
          // A script that throws or a call that fails answers nullopt; the reason goes only to
          // stderr.
          return (*callback)(std::nullopt);
        }
        // JSON, not plain text: a returned string ok arrives as "ok" with its quotes. A value
        // without a JSON form answers nullopt, like a failure.
        gchar* json = jsc_value_to_json(value, 0);
        std::optional<std::string> text = json ? std::optional<std::string>(json) : std::nullopt;
        g_free(json);
        g_object_unref(value);
        (*callback)(text);
      },
      new Done(std::move(done)));
}
}  // namespace

std::unique_ptr<HostPlatform> createHostPlatform(int& argc, char**& argv) {
  // Fails when GTK cannot open a display, and the caller gets null instead of a host. GTK also
  // removes the arguments it understood from argv, hence the references.
  if (!gtk_init_check(&argc, &argv)) return nullptr;
  return std::make_unique<GtkHost>();
}

}  // namespace moasem
