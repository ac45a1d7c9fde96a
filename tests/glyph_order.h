// Whether text reads in the order it stands, as a text layout draws it.
#pragma once

#include <vector>

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace puntwijzer::testing {

// Whether the glyphs of the characters `in_order` (each once in the text)
// stand left to right in the lines `layout` has laid out.
inline bool GlyphsLeftToRight(const QTextLayout& layout, [[maybe_unused]] const QFont& font, const QString& in_order) {
    const QList<uint> characters = in_order.toUcs4();
    std::vector<qreal> x(characters.size(), -1);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        // Glyph numbers are a font's own (a run in a font that stands in
        // for another script's letters has other glyphs under the same
        // numbers): each run is searched for the glyphs its own font has
        // for the characters.
        const QRawFont run_font = run.rawFont();
        if (!run_font.isValid()) continue;
        const QList<quint32> glyphs = run_font.glyphIndexesForString(in_order);
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
            for (qsizetype k = 0; k < glyphs.size() && k < static_cast<qsizetype>(x.size()); ++k) {
                if (glyphs[k] != 0 && run.glyphIndexes()[i] == glyphs[k]) x[k] = run.positions()[i].x();
            }
        }
    }
    for (std::size_t k = 0; k < x.size(); ++k) {
        if (x[k] < 0 || (k > 0 && x[k] <= x[k - 1])) return false;
    }
    return !x.empty();
}

// Whether the characters `in_order` (each once in `text`) are drawn left
// to right when `text` is laid out as one line in `font`, the way a line of
// a control is: the paragraph takes its direction from the text.
inline bool DrawnLeftToRight(const QString& text, const QFont& font, const QString& in_order) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return GlyphsLeftToRight(layout, font, in_order);
}

// Whether the characters `in_order` stand left to right in the first
// paragraph of `document`, laid out as one line in `font` in the direction
// the document gives that paragraph.
inline bool FirstBlockDrawnLeftToRight(const QTextDocument& document, const QFont& font, const QString& in_order) {
    const QTextBlock block = document.firstBlock();
    QTextLayout layout(block.text(), font);
    QTextOption option;
    option.setTextDirection(block.textDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return GlyphsLeftToRight(layout, font, in_order);
}

// The same for rich text, such as a tooltip's or a label's: the first
// paragraph of `markup` in the direction a text document gives it, from
// the markup or else from its text, as such a control lays it out.
inline bool MarkupDrawnLeftToRight(const QString& markup, const QFont& font, const QString& in_order) {
    QTextDocument document;
    document.setHtml(markup);
    return FirstBlockDrawnLeftToRight(document, font, in_order);
}

// The same for plain text in a text document, as a label whose text can be
// selected (a message box's) lays it out: one paragraph, which takes its
// direction from the text.
inline bool PlainDocumentDrawnLeftToRight(const QString& text, const QFont& font, const QString& in_order) {
    QTextDocument document;
    document.setPlainText(text);
    return document.blockCount() == 1 && FirstBlockDrawnLeftToRight(document, font, in_order);
}

}  // namespace puntwijzer::testing
