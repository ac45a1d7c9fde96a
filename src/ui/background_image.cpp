#include "ui/background_image.h"

#include <QPainter>

#include "ui/look.h"
#include "ui/own_picture.h"

namespace puntwijzer::ui {

// The picture is read as JPEG outright, so that no other image plug-in is
// loaded to guess what it holds, and kept at three bytes a pixel (the JPEG
// decodes to four, of which one is unused), for the memory it saves.
BackgroundImage::BackgroundImage(const QString& resource, QWidget* parent)
    : QWidget(parent), picture_(ReadOwnPicture(resource, "JPG").convertToFormat(QImage::Format_RGB888)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Without the picture (a Qt without its JPEG plug-in, say) the window
    // is black, as its background colour is.
    if (picture_.isNull()) {
        qWarning("Puntwijzer: de achtergrondafbeelding %s kan niet gelezen worden; het venster blijft zwart",
                 qUtf8Printable(resource));
    }
}

void BackgroundImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(rect(), kBackground);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
}

}  // namespace puntwijzer::ui
