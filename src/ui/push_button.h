// A push button that Return and Enter press as well as Space, as buttons
// do on most desktops, without becoming a default button (whose extra
// frame would change the window's look).
#pragma once

#include <QPushButton>

namespace puntwijzer::ui {

class PushButton : public QPushButton {
    Q_OBJECT
public:
    PushButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace puntwijzer::ui
