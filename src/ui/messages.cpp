#include "ui/messages.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace puntwijzer::ui {

QString ApplicationTitle(const QString& program_file) {
    QString name = QFileInfo(program_file).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) name.truncate(dot);
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ErrorText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

namespace {

void ShowBox(const QString& title, const QString& text, QMessageBox::Icon icon, QWidget* parent) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    if (icon == QMessageBox::NoIcon) {
        // The plain message stands in the middle of the screen.
        box.adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = box.frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            box.move(frame.topLeft());
        }
    }
    box.exec();
}

}  // namespace

void MessageBoxes::ShowMessage(const QString& text) { ShowBox(title_, text, QMessageBox::NoIcon, Parent()); }

void MessageBoxes::ShowError(const QString& text) { ShowBox(title_, text, QMessageBox::Critical, Parent()); }

}  // namespace puntwijzer::ui
