// Helpers for the window tests: a window on a ranking file, its message
// displays recorded instead of shown, and what its controls hold.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QStringList>
#include <gtest/gtest.h>

#include "ranking/ranking.h"
#include "temp_dir.h"
#include "ui/U_Puntwijzer.h"
#include "ui/messages.h"

// Builds a real form on a ranking file and hands tests plain copies of what it shows, which
// compare with == and print readably on failure. Lines turns text into file bytes, WindowOnText
// writes them to a temporary folder, and Window then makes the form on that file. The form reports
// through a recorder instead of dialogs, so a test reads the messages afterwards, including those
// from the form's construction.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
// Has to stand in Qt's own namespace, which the macros open if Qt was built with one, for
// GoogleTest to find it.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace puntwijzer::testing {

struct Shown {
    enum Kind { Message, Error } kind;
    QString text;
    bool operator==(const Shown&) const = default;
};

inline void PrintTo(const Shown& s, std::ostream* os) {
    *os << (s.kind == Shown::Message ? "message " : "error ") << '"' << s.text.toStdString() << '"';
}

class RecordingMessages : public ui::MessageDisplay {
public:
    // Appends in call order and returns at once, so no dialog holds up a test.
    void ShowMessage(const QString& text) override { shown.push_back({Shown::Message, text}); }
    void ShowError(const QString& text) override { shown.push_back({Shown::Error, text}); }
    std::vector<Shown> shown;
};

struct Point {
    double x, y;
    bool operator==(const Point&) const = default;
};

inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

// A window on the given ranking file; `file` may be missing.
class Window {
public:
    explicit Window(const std::filesystem::path& file)
        : ranking(std::make_unique<Ranking>()), form(*ranking, messages, file) {}

    // Members are made in this order and destroyed in reverse. The form uses the ranking and the
    // messages, and may report an error while it is being made, so it must stay last.
    std::unique_ptr<Ranking> ranking;
    RecordingMessages messages;
    ui::TForm1 form;

    QStringList MemoLines() const {
        const QString text = form.Memo1->toPlainText();
        // Splitting an empty string would give a list of one empty string, not an empty list.
        return text.isEmpty() ? QStringList() : text.split(u'\n');
    }

    std::vector<Point> Points() const {
        std::vector<Point> points;
        for (const QPointF& p : form.Series1->points()) points.push_back({p.x(), p.y()});
        return points;
    }

    QStringList LegendTexts() const {
        QStringList texts;
        const QAbstractItemModel& rows = form.Chart1->legend()->list();
        for (int i = 0; i < rows.rowCount(); ++i) texts.append(rows.index(i, 0).data().toString());
        return texts;
    }

    // Tells whether the chart would show if the form did, so it also works in tests that never
    // show the window; isVisible() would be false there.
    bool ChartVisible() const { return form.Chart1->isVisibleTo(&form); }
};

// A window on a ranking file written from `bytes`.
class WindowOnText {
public:
    explicit WindowOnText(std::string_view bytes) : window_(dir_.Write("ranking.txt", bytes)) {}
    Window* operator->() { return &window_; }
    Window& operator*() { return window_; }

private:
    // Declared before the window so that the file exists when the form reads it, and the folder is
    // removed only after the window is gone.
    TempDir dir_;
    Window window_;
};

// A ranking file's bytes: the lines, each ended by CR LF.
template <typename Range>
std::string Lines(const Range& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes.append(line).append("\r\n");
    return bytes;
}
// A braced list cannot deduce the template's Range, hence this overload. The explicit template
// argument makes it call the template and not itself.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
    return Lines<std::initializer_list<std::string_view>>(lines);
}

}  // namespace puntwijzer::testing
