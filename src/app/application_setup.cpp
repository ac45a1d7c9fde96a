#include "app/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include "config/product.h"

namespace puntwijzer::app {

void SetUpApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Puntwijzer"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));

    // The program's own 32 px image, and larger ones for high-density task
    // bars and docks.
    QIcon icon(QStringLiteral(":/MAINICON.png"));
    for (const int size : {48, 64, 128, 256}) icon.addFile(QStringLiteral(":/icon-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    // "MS Sans Serif" and "Arial" are served by Liberation Sans, which has
    // Arial's metrics; fontconfig knows the second, not the first.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

}  // namespace puntwijzer::app
