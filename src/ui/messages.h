// The program's two ways of telling the user something: the plain message
// dialog and the error display, and the rules for their texts.
#pragma once

#include <utility>

#include <QString>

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
class MessageBoxes : public MessageDisplay {
public:
    explicit MessageBoxes(QString title) : title_(std::move(title)) {}
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;

private:
    QString title_;
};

}  // namespace puntwijzer::ui
