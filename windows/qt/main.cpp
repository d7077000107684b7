// Start-up: the main window with its controls in their initial state, its load, then shown.
#include <QApplication>
#include <QTimer>
#include <csignal>

#include "platform/native_system.h"
#include "settings/user_store.h"
#include "windows/qt/app_style.h"
#include "windows/qt/main_window.h"
#include "windows/qt/start_ahead.h"

int main(int argc, char** argv) {
    // A settings file over the file-size limit is a failed write to tell, not the end of the
    // launcher; the programs it starts get the default action back.
    std::signal(SIGXFSZ, SIG_IGN);
    // Made before any window, so that the settings file is named once for the run.
    const auto store = obrisk::MakeUserSettingsStore();
    obrisk::StartAhead ahead(*store);
    QApplication app(argc, argv);
    obrisk::setUpApplication(app);
    const auto system = obrisk::makeNativeSystem();
    ahead.wait();
    obrisk::Form1 form(*store, *system, obrisk::showMessageBox);
    form.Form_Load();
    form.show();
    // Once the window has painted, so that the player sees it no later for it.
    QTimer::singleShot(0, &form, [&form] { form.readAhead(); });
    return QApplication::exec();
}
