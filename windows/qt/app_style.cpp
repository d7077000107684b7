#include "windows/qt/app_style.h"

#include <QApplication>
#include <QFont>

#include "windows/qt/accessibility.h"

namespace obrisk {

void setUpApplication(QApplication&) {
    QApplication::setApplicationName("Obrisk2");
    QApplication::setDesktopFileName(OBRISK_APP_ID);
    installAccessibleInterfaces();
#ifdef Q_OS_WIN
    QApplication::setFont(QFont("MS Sans Serif", 8));
#else
    QApplication::setFont(QFont("Liberation Sans", 8));
#endif
}

}  // namespace obrisk
