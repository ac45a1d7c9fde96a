#include "text_codec.h"

#include <QByteArrayView>
#include <array>

namespace puntwijzer::ui {

namespace {

// Bytes 0x80 to 0x9F in Windows-1252. The five bytes the code page leaves
// undefined keep the C1 control character of the same number, as Windows
// itself reads them, so every byte has a character and back.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

TextCodec TextCodec::ForStore(const Ranking::Lines& lines) {
    for (const std::string_view line : lines) {
        if (!QByteArrayView(line.data(), static_cast<qsizetype>(line.size())).isValidUtf8()) {
            return TextCodec(Encoding::Windows1252);
        }
    }
    return TextCodec(Encoding::Utf8);
}

QString TextCodec::Decode(std::string_view bytes) const {
    if (encoding_ == Encoding::Utf8) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? QChar(kHighControls[byte - 0x80]) : QChar(byte);
    }
    return text;
}

std::optional<std::string> TextCodec::Encode(const QString& text) const {
    if (!text.isValidUtf16()) return std::nullopt;
    if (encoding_ == Encoding::Utf8) return text.toStdString();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.push_back(static_cast<char>(u));
            continue;
        }
        std::size_t k = 0;
        while (k < kHighControls.size() && kHighControls[k] != u) ++k;
        if (k == kHighControls.size()) return std::nullopt;
        bytes.push_back(static_cast<char>(0x80 + k));
    }
    return bytes;
}

}  // namespace puntwijzer::ui
