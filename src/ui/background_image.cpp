#include "ui/background_image.h"

#include <system_error>

#include <QPainter>

#include "ui/look.h"
#include "ui/own_picture.h"

namespace puntwijzer::ui {

// The picture is read as JPEG outright, so that no other image plug-in is
// loaded to guess what it holds, and kept at three bytes a pixel (the JPEG
// decodes to four, of which one is unused), for the memory it saves.
// Decoding it takes a few milliseconds, most of them the first time a
// JPEG is read at all; the window's other controls are made meanwhile.
BackgroundImage::BackgroundImage(const QString& resource, QWidget* parent) : QWidget(parent), resource_(resource) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    auto decode = [resource]() noexcept {
        try {
            return ReadOwnPicture(resource, "JPG").convertToFormat(QImage::Format_RGB888);
        } catch (...) {
            return QImage();  // no memory for it: the window stays black
        }
    };
    try {
        decoding_ = std::async(std::launch::async, decode);
    } catch (const std::system_error&) {
        // No thread to be had: the first paint decodes it.
        decoding_ = std::async(std::launch::deferred, decode);
    }
}

BackgroundImage::~BackgroundImage() {
    if (decoding_.valid()) decoding_.wait();
}

const QImage& BackgroundImage::Picture() {
    if (decoding_.valid()) {
        picture_ = decoding_.get();
        // Without the picture (a Qt without its JPEG plug-in, say) the window
        // is black, as its background colour is.
        if (picture_.isNull()) {
            qWarning("Puntwijzer: de achtergrondafbeelding %s kan niet gelezen worden; het venster blijft zwart",
                     qUtf8Printable(resource_));
        }
    }
    return picture_;
}

void BackgroundImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& picture = Picture();
    if (picture.isNull()) {
        painter.fillRect(rect(), kBackground);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture);
}

}  // namespace puntwijzer::ui

// Its class's meta-object code, compiled with this file rather than on
// its own.
#include "moc_background_image.cpp"
