// Start-up: the main window with its controls in their initial state, its load, then shown.
#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>

#include "platform/native_system.h"
#include "platform/termination_signal.h"
#include "settings/user_store.h"
#include "windows/qt/app_style.h"
#include "windows/qt/first_paint.h"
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
    // The session's end keeps the remembered options, with no box: nobody is there to read it.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager&) { form.sessionEnding(); });
    QSocketNotifier terminated(obrisk::WatchTermination(), QSocketNotifier::Read);
    terminated.setEnabled(terminated.socket() >= 0);
    QObject::connect(&terminated, &QSocketNotifier::activated, &form, [&form] {
        form.sessionEnding();
        obrisk::EndAsTerminated();
    });
    form.show();
    // Once the window has painted, so that the player sees it no later for it.
    obrisk::AfterFirstPaint(form, [&form] { form.readAhead(); });
    return QApplication::exec();
}
