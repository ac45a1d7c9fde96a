// Turns the ranking file's bytes into text for the screen and typed text
// back into the file's bytes. A file that is valid UTF-8 throughout is read
// as UTF-8; any other as Windows-1252, the code page ranking files were
// written in on the original platform. The store itself is never changed.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "ranking.h"

namespace puntwijzer::ui {

class TextCodec {
public:
    enum class Encoding { Utf8, Windows1252 };

    explicit TextCodec(Encoding encoding = Encoding::Utf8) : encoding_(encoding) {}

    // The encoding of the text the store holds.
    static TextCodec ForStore(const Ranking::Lines& lines);

    Encoding encoding() const { return encoding_; }

    QString Decode(std::string_view bytes) const;

    // The bytes that stand for `text` in the file's encoding, or nothing
    // when the encoding has no bytes for one of its characters.
    std::optional<std::string> Encode(const QString& text) const;

private:
    Encoding encoding_;
};

}  // namespace puntwijzer::ui
