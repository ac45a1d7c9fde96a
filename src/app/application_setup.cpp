#include "app/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "app/key_repeat_guard.h"
#include "app/x11_held_keys.h"
#include "config/product.h"
#include "ui/look.h"
#include "ui/own_picture.h"

namespace puntwijzer::app {

namespace {

// One of the program's icons, a PNG, as a pixmap.
QPixmap Png(const QString& resource) { return QPixmap::fromImage(ui::ReadOwnPicture(resource, "PNG")); }

}  // namespace

void SetUpApplication() {
    // Regular expressions are compiled, not translated to machine code:
    // the chart's axis uses one to read its label format, a few times for
    // each change, and the translator would cost more memory and start-up
    // time than it ever saves. Unless the environment asks otherwise.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT")) qputenv("QT_ENABLE_REGEXP_JIT", "0");

    QCoreApplication::setApplicationName(QStringLiteral("Puntwijzer"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));

    // The program's own 32 px image; the larger ones follow once the window
    // is on the screen (AddLargeIcons).
    QIcon icon;
    icon.addPixmap(Png(QStringLiteral(":/MAINICON.png")));
    QApplication::setWindowIcon(icon);

    // A held Return, Enter or Space acts once, in every window and box.
    auto* const guard = new KeyRepeatGuard(qApp);
    qApp->installEventFilter(guard);
    WatchHeldKeysOnX11(*guard);

    // Where a system lacks the fonts the window names, Liberation Sans serves
    // them: it has Arial's metrics, and so fits the layout's texts. Linux
    // has "Arial" through fontconfig, but no "MS Sans Serif"; Windows has
    // both fonts, and a system without them (a bare Windows, Wine) still
    // shows the window as laid out.
    for (const char* family : {ui::kArialFamily, ui::kWindowFontFamily}) {
        QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("Liberation Sans"));
    }
}

namespace {

// Waits until the window is on the screen, and then gives the application
// its icons in every size.
class LargeIconsOnceShown : public QObject {
public:
    explicit LargeIconsOnceShown(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* const widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && event->type() == QEvent::Show && widget->windowHandle() != nullptr) {
            // Shown: its window on the screen tells when it is drawn.
            widget->removeEventFilter(this);
            widget->windowHandle()->installEventFilter(this);
        } else if (qobject_cast<QWindow*>(watched) != nullptr && event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QIcon icon = QApplication::windowIcon();
                for (const int size : {48, 64, 128, 256})
                    icon.addPixmap(Png(QStringLiteral(":/icon-%1.png").arg(size)));
                QApplication::setWindowIcon(icon);
                deleteLater();
            });
        }
        return false;
    }
};

}  // namespace

void AddLargeIcons(QWidget& window) { new LargeIconsOnceShown(window); }

}  // namespace puntwijzer::app
