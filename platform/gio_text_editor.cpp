// The freedesktop default application for text/plain, found and started through GIO. GIO is
// loaded the first time an editor is asked for, not at start-up: it brings seven libraries
// that the launcher's window would otherwise wait for on every start.
#include <dlfcn.h>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>
#include <string>

#include "platform/text_editor.h"

namespace obrisk {
namespace {

struct Gio {
    decltype(&g_app_info_get_default_for_type) defaultForType = nullptr;
    decltype(&g_app_info_get_name) name = nullptr;
    decltype(&g_app_info_launch_uris) launchUris = nullptr;
    decltype(&g_desktop_app_info_get_type) desktopAppInfoType = nullptr;
    decltype(&g_desktop_app_info_launch_uris_as_manager) launchAsManager = nullptr;
    decltype(&g_type_check_instance_is_a) isA = nullptr;
    decltype(&g_file_new_for_path) fileForPath = nullptr;
    decltype(&g_file_get_uri) uri = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_free) free = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    std::string error;  // why it could not be loaded
};

template <class F>
bool resolve(void* library, F& fn, const char* symbol) {
    fn = reinterpret_cast<F>(::dlsym(library, symbol));
    return fn != nullptr;
}

// Loaded once and kept for the life of the process: GIO registers types and cannot be unloaded.
const Gio& gio() {
    static const Gio loaded = [] {
        Gio g;
        void* lib = ::dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            g.error = ::dlerror();
            return g;
        }
        const bool all =
            resolve(lib, g.defaultForType, "g_app_info_get_default_for_type") &&
            resolve(lib, g.name, "g_app_info_get_name") &&
            resolve(lib, g.launchUris, "g_app_info_launch_uris") &&
            resolve(lib, g.desktopAppInfoType, "g_desktop_app_info_get_type") &&
            resolve(lib, g.launchAsManager, "g_desktop_app_info_launch_uris_as_manager") &&
            resolve(lib, g.isA, "g_type_check_instance_is_a") &&
            resolve(lib, g.fileForPath, "g_file_new_for_path") &&
            resolve(lib, g.uri, "g_file_get_uri") && resolve(lib, g.unref, "g_object_unref") &&
            resolve(lib, g.free, "g_free") && resolve(lib, g.errorFree, "g_error_free");
        if (!all) g.error = ::dlerror();
        return g;
    }();
    return loaded;
}

struct Unref {
    void operator()(gpointer p) const { gio().unref(p); }
};
template <class T>
using GPtr = std::unique_ptr<T, Unref>;

struct Free {
    void operator()(gpointer p) const { gio().free(p); }
};

void rememberPid(GDesktopAppInfo*, GPid pid, gpointer data) {
    *static_cast<TaskId*>(data) = pid;
}

}  // namespace

Result<TaskId> OpenInTextEditor(std::string_view path) {
    const Gio& g = gio();
    if (!g.error.empty()) {
        return Result<TaskId>::failure(
            "", "the desktop's application list (GIO) is not at hand: " + g.error);
    }
    GPtr<GAppInfo> app(g.defaultForType("text/plain", FALSE));
    if (!app) {
        return Result<TaskId>::failure("", "no application is registered to open text files");
    }
    const std::string name = g.name(app.get());
    const std::string p(path);
    GPtr<GFile> file(g.fileForPath(p.c_str()));
    std::unique_ptr<char, Free> uri(g.uri(file.get()));
    GList uris{uri.get(), nullptr, nullptr};

    TaskId pid = 0;
    GError* error = nullptr;
    gboolean launched = FALSE;
    const auto* instance = reinterpret_cast<GTypeInstance*>(app.get());
    if (g.isA(const_cast<GTypeInstance*>(instance), g.desktopAppInfoType())) {
        // Without G_SPAWN_DO_NOT_REAP_CHILD, GLib starts the editor through an intermediate
        // child, so it is never left as a zombie.
        launched =
            g.launchAsManager(reinterpret_cast<GDesktopAppInfo*>(app.get()), &uris, nullptr,
                              G_SPAWN_SEARCH_PATH, nullptr, nullptr, rememberPid, &pid, &error);
    } else {
        launched = g.launchUris(app.get(), &uris, nullptr, &error);
    }
    if (!launched) {
        const std::string reason = error ? error->message : "it could not be started";
        if (error) g.errorFree(error);
        return Result<TaskId>::failure(name, reason);
    }
    return pid;
}

}  // namespace obrisk
