// The program's two ways of telling the user something: the plain message
// dialog and the error display, and the rules for their texts.
#pragma once

#include <utility>

#include <QPointer>
#include <QString>
#include <QWidget>

namespace puntwijzer::ui {

// The program's title, shown as the caption of both message displays: the
// program file's name without its folder and without everything from its
// first full stop on, every character after the first in lower case.
QString ApplicationTitle(const QString& program_file);

// The text the error display shows for an error message: a full stop is
// added when the message is not empty and its last character sorts after
// the full stop.
QString ErrorText(const QString& message);

class MessageDisplay {
public:
    virtual ~MessageDisplay() = default;
    // Modal, with one OK button and no icon.
    virtual void ShowMessage(const QString& text) = 0;
    // Modal, with the error icon and one OK button; `text` is shown as given.
    virtual void ShowError(const QString& text) = 0;
};

// Both displays as message boxes captioned with the application title.
// Once the window they speak for is on the screen (SetOwner), each box
// belongs to it: it stays above it and takes the keys, on every platform,
// however the user clicks the window meanwhile. A box shown before the
// window is (a file not found at start) stands on its own.
class MessageBoxes : public MessageDisplay {
public:
    explicit MessageBoxes(QString title) : title_(std::move(title)) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;

private:
    QWidget* Parent() const { return owner_ != nullptr && owner_->isVisible() ? owner_.data() : nullptr; }

    QString title_;
    QPointer<QWidget> owner_;
};

}  // namespace puntwijzer::ui
