// Whether text reads in the order it stands, as a text layout draws it.
#pragma once

#include <vector>

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QTextLayout>

namespace puntwijzer::testing {

// Whether the characters `in_order` (each once in `text`) are drawn left
// to right when `text` is laid out as one line in `font`, the way a line of
// a control is: the paragraph takes its direction from the text.
inline bool DrawnLeftToRight(const QString& text, const QFont& font, const QString& in_order) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<quint32> glyphs = QRawFont::fromFont(font).glyphIndexesForString(in_order);
    std::vector<qreal> x(glyphs.size(), -1);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
            for (qsizetype k = 0; k < glyphs.size(); ++k) {
                if (run.glyphIndexes()[i] == glyphs[k]) x[k] = run.positions()[i].x();
            }
        }
    }
    for (std::size_t k = 0; k < x.size(); ++k) {
        if (x[k] < 0 || (k > 0 && x[k] <= x[k - 1])) return false;
    }
    return !x.empty();
}

}  // namespace puntwijzer::testing
