// The freedesktop default application for text/plain, found and started through GIO.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>
#include <string>

#include "platform/text_editor.h"

namespace obrisk {
namespace {

template <class T>
struct GUnref {
    void operator()(T* p) const { g_object_unref(p); }
};
template <class T>
using GPtr = std::unique_ptr<T, GUnref<T>>;

void rememberPid(GDesktopAppInfo*, GPid pid, gpointer data) {
    *static_cast<TaskId*>(data) = pid;
}

}  // namespace

Result<TaskId> OpenInTextEditor(std::string_view path) {
    GPtr<GAppInfo> app(g_app_info_get_default_for_type("text/plain", FALSE));
    if (!app) {
        return Result<TaskId>::failure("", "no application is registered to open text files");
    }
    const std::string name = g_app_info_get_name(app.get());
    const std::string p(path);
    GPtr<GFile> file(g_file_new_for_path(p.c_str()));
    std::unique_ptr<char, decltype(&g_free)> uri(g_file_get_uri(file.get()), &g_free);
    GList uris{uri.get(), nullptr, nullptr};

    TaskId pid = 0;
    GError* error = nullptr;
    gboolean launched = FALSE;
    if (G_IS_DESKTOP_APP_INFO(app.get())) {
        // Without G_SPAWN_DO_NOT_REAP_CHILD, GLib starts the editor through an intermediate
        // child, so it is never left as a zombie.
        launched = g_desktop_app_info_launch_uris_as_manager(G_DESKTOP_APP_INFO(app.get()), &uris,
                                                             nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                                                             nullptr, rememberPid, &pid, &error);
    } else {
        launched = g_app_info_launch_uris(app.get(), &uris, nullptr, &error);
    }
    if (!launched) {
        const std::string reason = error ? error->message : "it could not be started";
        if (error) g_error_free(error);
        return Result<TaskId>::failure(name, reason);
    }
    return pid;
}

}  // namespace obrisk
