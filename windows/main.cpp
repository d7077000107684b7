// Start-up: the main window with its controls in their initial state, its load, then shown.
#include <QApplication>
#include <QFont>
#include <QPushButton>

#include "platform/native_system.h"
#include "settings/qsettings_store.h"
#include "windows/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Obrisk2");
    QApplication::setApplicationDisplayName("Obrisk Launch");
    QApplication::setDesktopFileName("io.github.obrisk.ObriskLaunch");
#ifdef Q_OS_WIN
    QFont font("MS Sans Serif", 8);
#else
    QFont font("Liberation Sans", 8);
#endif
    QApplication::setFont(font);

    obrisk::QSettingsStore store;
    const auto system = obrisk::makeNativeSystem();
    obrisk::Form1 form(store, *system, obrisk::showMessageBox);
    form.Form_Load();
    form.show();
    form.Command1->setFocus();
    return QApplication::exec();
}
