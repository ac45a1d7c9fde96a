// One press of Return or Enter, one action: while the key is held, the
// repeats that the keyboard sends are dropped, so that they neither press a
// button again, nor look up a name again, nor close the message box that
// the first press opened. The text box alone still takes them, as lines.
#pragma once

#include <QObject>

namespace puntwijzer::app {

class KeyRepeatGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace puntwijzer::app
