// The main window: its controls, the latest ranking's label, the ranking
// listing, the message texts and the file's text encoding.
#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include "app/application_setup.h"
#include "text/shown_text.h"
#include "ui/look.h"
#include "window_fixture.h"

namespace puntwijzer::testing {
namespace {

// The layout is given in pixels at 96 dpi; on another screen every
// position, size and font height scales by its dpi over 96. (The test runs
// a second time at 144 dpi.)
TEST(Controls, StandWhereTheLayoutPutsThem) {
    WindowOnText w(Lines({"Ranking", "ronde 1", "einde"}));
    ui::TForm1& form = w->form;
    if (const char* dpi = std::getenv("QT_FONT_DPI")) {
        ASSERT_EQ(form.logicalDpiY(), std::atoi(dpi));
    }
    const double scale = form.logicalDpiY() / 96.0;
    const auto px = [scale](int pixels) { return qRound(pixels * scale); };
    const auto scaled = [&](QRect r) { return QRect(px(r.left()), px(r.top()), px(r.width()), px(r.height())); };

    const struct {
        QWidget* control;
        QString text;
    } controls[] = {
        {form.Button1, "Ranking"},
        {form.Memo1, ""},
        {form.Button2, "Quib"},
        {form.Chart1, ""},
        {form.Panel1, "Laatste ranking: ronde 1"},
        {form.Image1, ""},
        {form.Button3, "Pirk"},
        {form.Button4, "Yorv"},
        {form.Button5, "Bexo"},
        {form.Button6, "Tamsel"},
        {form.Button7, "Vennik"},
        {form.Edit1, "Andere speler"},
        {form.Button8, "->"},
    };
    // The layout names the client area first, then every control once, in
    // the order the window makes them; each stands where it says.
    const std::vector<ui::TForm1::Place> places = ui::TForm1::Places();
    ASSERT_EQ(places.size(), std::size(controls) + 1);
    EXPECT_EQ(places[0].name, "Form1");
    EXPECT_EQ(form.size(), scaled(places[0].at_96_dpi).size());
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        const auto& c = controls[i];
        const ui::TForm1::Place& place = places[i + 1];
        SCOPED_TRACE(std::string(place.name));
        EXPECT_EQ(c.control->objectName().toStdString(), place.name);
        EXPECT_EQ(c.control->geometry(), scaled(place.at_96_dpi));
        QString text;
        if (auto* button = qobject_cast<QPushButton*>(c.control)) text = button->text();
        if (auto* label = qobject_cast<QLabel*>(c.control)) text = label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(c.control)) text = edit->text();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(c.control)) text = memo->toPlainText();
        EXPECT_EQ(text, c.text);
    }
    // The picture fills the client area.
    EXPECT_EQ(form.Image1->geometry(), QRect(QPoint(0, 0), form.size()));
    EXPECT_EQ(form.windowTitle().toStdString(), ui::TForm1::Title());
    EXPECT_EQ(form.Series1->objectName(), "Series1");
    EXPECT_FALSE(w->ChartVisible());

    // The picture lies behind everything else.
    EXPECT_EQ(form.children().indexOf(form.Image1), 0);

    // Fonts: Arial for the first buttons, the panel and the text box, the
    // window font elsewhere.
    EXPECT_EQ(form.Button1->font().family(), "Arial");
    EXPECT_EQ(form.Button1->font().pixelSize(), px(11));
    EXPECT_EQ(form.Memo1->font().pixelSize(), px(13));
    EXPECT_EQ(form.Button3->font().pixelSize(), px(11));
    EXPECT_TRUE(form.Panel1->font().bold());
    EXPECT_EQ(form.Button3->font().family(), ui::kWindowFontFamily);
    EXPECT_TRUE(form.Button8->font().bold());
    EXPECT_FALSE(form.Button3->font().bold());
}

// The fonts asked for are served by a font with Arial's metrics; what
// resolves is what the layout's text fits in.
TEST(Controls, FontsResolveToArialMetrics) {
    WindowOnText w(Lines({"Ranking", "ronde 1", "einde"}));
    const ui::TForm1& form = w->form;
    const QStringList arial_metrics{"Liberation Sans", "Arimo", "Arial"};
    const struct {
        const char* what;
        const QWidget* control;
    } cases[] = {{"Button1 in Arial", form.Button1},       {"Memo1 in Arial", form.Memo1},
                 {"Panel1 in Arial bold", form.Panel1},    {"Button3 in the window font", form.Button3},
                 {"Edit1 in the window font", form.Edit1}, {"Button8 in the window font bold", form.Button8}};
    for (const auto& c : cases) {
        const QFontInfo resolved(c.control->font());
        EXPECT_TRUE(arial_metrics.contains(resolved.family())) << c.what << ": " << resolved.family().toStdString();
        EXPECT_EQ(resolved.bold(), c.control->font().bold()) << c.what;
    }
}

// The photograph fills the client area, stretched: its corners and its
// middle are where the picture's are, and no black shows.
TEST(Background, ThePictureFillsTheWindow) {
    WindowOnText w(Lines({"Ranking", "ronde 1", "einde"}));
    const QImage picture(QStringLiteral(":/background.jpg"));
    ASSERT_EQ(picture.size(), QSize(700, 467));
    const QImage drawn = w->form.Image1->grab().toImage();
    const QSize size = drawn.size();
    for (const QPointF at :
         {QPointF(0.1, 0.1), QPointF(0.9, 0.1), QPointF(0.5, 0.5), QPointF(0.1, 0.9), QPointF(0.9, 0.9)}) {
        const QColor expected = picture.pixelColor(int(at.x() * picture.width()), int(at.y() * picture.height()));
        const QColor shown = drawn.pixelColor(int(at.x() * size.width()), int(at.y() * size.height()));
        EXPECT_NEAR(shown.red(), expected.red(), 40) << at.x() << ", " << at.y();
        EXPECT_NEAR(shown.green(), expected.green(), 40) << at.x() << ", " << at.y();
        EXPECT_NEAR(shown.blue(), expected.blue(), 40) << at.x() << ", " << at.y();
    }
    EXPECT_EQ(size, w->form.size());
}

// Without a picture that can be decoded the window is black all over, and
// says once why.
TEST(Background, APictureThatCannotBeReadLeavesTheWindowBlack) {
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg) warnings.append(text);
        });
    ui::BackgroundImage image(QStringLiteral(":/no-such-picture.jpg"), nullptr);
    image.resize(120, 80);
    const QImage drawn = image.grab().toImage();
    image.grab();  // a second paint says nothing more
    qInstallMessageHandler(previous);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) ASSERT_EQ(drawn.pixelColor(x, y), ui::kBackground) << x << ", " << y;
    }
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().contains("no-such-picture.jpg")) << warnings.front().toStdString();
}

// The application starts with its 32 px icon; once the window is on the
// screen it has every size, each read from the program's own pictures.
TEST(Icons, EverySizeOnceTheWindowIsShown) {
    const auto sizes = [] {
        QList<int> sides;
        for (const QSize& size : QApplication::windowIcon().availableSizes()) sides.append(size.width());
        std::sort(sides.begin(), sides.end());
        return sides;
    };
    EXPECT_EQ(sizes(), QList<int>({32}));
    WindowOnText w(Lines({"Ranking", "ronde 1", "einde"}));
    app::AddLargeIcons(w->form);
    w->form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w->form));
    for (int wait = 0; wait < 100 && sizes().size() < 5; ++wait) QTest::qWait(20);
    EXPECT_EQ(sizes(), QList<int>({32, 48, 64, 128, 256}));
    for (const int side : sizes()) EXPECT_FALSE(QApplication::windowIcon().pixmap(side).isNull()) << side;
}

TEST(Controls, TabOrderSkipsChartAndPanel) {
    WindowOnText w(Lines({"Ranking", "ronde 1", "einde"}));
    ui::TForm1& form = w->form;
    const QWidget* expected[] = {form.Button1, form.Memo1,   form.Button2, form.Button3, form.Button4,
                                 form.Button5, form.Button6, form.Button7, form.Edit1,   form.Button8};
    QWidget* widget = form.Button1;
    for (const QWidget* next : expected) {
        EXPECT_EQ(widget, next) << widget->objectName().toStdString() << " instead of "
                                << next->objectName().toStdString();
        widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&form) || widget->parentWidget() != &form) {
            widget = widget->nextInFocusChain();
        }
    }
    EXPECT_EQ(form.Chart1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form.Panel1->focusPolicy(), Qt::NoFocus);
}

TEST(Controls, ResizingMovesOnlyThePicture) {
    WindowOnText w(Lines({"Ranking", "ronde 1", "einde"}));
    ui::TForm1& form = w->form;
    const QRect memo = form.Memo1->geometry();
    const QRect edit = form.Edit1->geometry();
    form.show();
    form.resize(1000, 600);
    QApplication::sendPostedEvents();
    EXPECT_EQ(form.Image1->geometry(), QRect(0, 0, 1000, 600));
    EXPECT_EQ(form.Memo1->geometry(), memo);
    EXPECT_EQ(form.Edit1->geometry(), edit);
}

TEST(PanelCaption, ShowsLineOneUntrimmed) {
    const struct {
        std::string file;
        QString caption;
    } cases[] = {
        {Lines({"Ranking", "ronde 2", "Pirk", "17", "einde"}), "Laatste ranking: ronde 2"},
        {Lines({"Ranking", "", "Pirk", "17", "einde"}), "Laatste ranking: "},
        {Lines({"Ranking", " \tronde 3 ", "einde"}), "Laatste ranking:  \tronde 3 "},
        {"", "Laatste ranking: "},
        {Lines({"Ranking", "<b>ronde</b> & co"}), "Laatste ranking: <b>ronde</b> & co"},
    };
    for (const auto& c : cases) {
        WindowOnText w(c.file);
        EXPECT_EQ(w->form.Panel1->text(), c.caption);
        EXPECT_TRUE(w->messages.shown.empty());
    }
}

TEST(Startup, AMissingFileIsReportedBeforeTheWindowOpens) {
    TempDir dir;
    Window w(dir.path() / "ranking.txt");
    // The error was shown while the window was being made, before it is shown.
    ASSERT_EQ(w.messages.shown, (std::vector<Shown>{{Shown::Error, "File not found."}}));
    EXPECT_FALSE(w.form.isVisible());
    w.form.show();
    EXPECT_TRUE(w.form.isVisible());
    EXPECT_EQ(w.form.Panel1->text(), "Panel1");
    w.form.Button1->click();
    EXPECT_TRUE(w.MemoLines().isEmpty());
    EXPECT_EQ(w.messages.shown.size(), 1u);
}

TEST(Startup, AFolderInPlaceOfTheFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "ranking.txt");
    Window w(dir.path() / "ranking.txt");
    EXPECT_EQ(w.messages.shown, (std::vector<Shown>{{Shown::Error, "File access denied."}}));
    EXPECT_EQ(w.form.Panel1->text(), "Panel1");
}

TEST(RankingListing, ListsNameAndScoreUpToTheFirstEmptyEvenLine) {
    const struct {
        const char* what;
        std::string file;
        QStringList listing;
    } cases[] = {
        {"current ranking",
         Lines(
             {"Ranking", "ronde 2", "Pirk", "17", "Quib", " 15", "", "", "Ranking", "ronde 1", "Quib", "14", "einde"}),
         {"Pirk17", "Quib 15"}},
        {"empty line 2", Lines({"Ranking", "ronde 1", "", "Pirk", "17"}), {}},
        {"fewer than three lines", Lines({"Ranking", "ronde 1"}), {}},
        {"name without score at the end of the file",
         Lines({"Ranking", "ronde 1", "Pirk", "17", "Quib"}),
         {"Pirk17", "Quib"}},
        {"name followed by an empty line", Lines({"Ranking", "ronde 1", "Pirk", "", "Quib", "3"}), {"Pirk", "Quib3"}},
        {"a name line of blanks is listed",
         Lines({"Ranking", "ronde 1", "Pirk", "17", "  ", "5", "Quib", "3"}),
         {"Pirk17", "  5", "Quib3"}},
        {"Ranking on an even line is listed",
         Lines({"x", "l", "Pirk", "1", "Ranking", "ronde 0", "Quib", "2"}),
         {"Pirk1", "Rankingronde 0", "Quib2"}},
        {"no empty even line before the end: runs to the end of the file",
         Lines({"x", "l", "Pirk", "1", "einde", "", "Quib", "2"}),
         {"Pirk1", "einde", "Quib2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowOnText w(c.file);
        w->form.Memo1->setPlainText("typed by the user");
        w->form.Button1->click();
        EXPECT_EQ(w->MemoLines(), c.listing);
        // Pressing twice gives the same listing, not a doubled one.
        w->form.Button1->click();
        EXPECT_EQ(w->MemoLines(), c.listing);
        EXPECT_FALSE(w->ChartVisible());
        EXPECT_TRUE(w->messages.shown.empty());
    }
}

// A name holding a character that breaks lines stays on its own row: the
// listing never seems to hold a player the file does not name.
TEST(RankingListing, ACharacterThatBreaksALineKeepsItsRow) {
    for (const char* breaking :
         {"\u2029", "\u2028", "\u0085", "\r", "\v", "\f", "\uFDD0", "\uFDD1", "\uFFFC", "\u009C", "\uFDEF", "\uFFFF"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(breaking)));
        WindowOnText w(Lines({"Ranking", "ronde 1", std::string("x") + breaking + "-1", "5", "Quib", "3"}));
        w->form.show();
        w->form.Button1->click();
        QApplication::processEvents();
        const QTextDocument* document = w->form.Memo1->document();
        EXPECT_EQ(document->blockCount(), 2);
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            EXPECT_TRUE(block.layout() != nullptr && block.layout()->lineCount() == 1) << block.text().toStdString();
        }
        EXPECT_EQ(w->MemoLines().size(), 2);
    }
}

// The signs those characters show as are drawn by the fonts the window
// shows them in: in pixels, each character of a sign differs from the
// empty box a font draws for a character it lacks.
TEST(RankingListing, TheSignsOfStructureCharactersAreDrawn) {
    WindowOnText w(Lines({"Ranking", "ronde 1", "Quib", "3"}));
    const auto picture = [](const QFont& font, const QString& text) {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, text);
        return image;
    };
    const QFont fonts[] = {w->form.Memo1->font(), w->form.Panel1->font(), QToolTip::font()};
    for (const QFont& font : fonts) {
        // U+0378 is no character: every font draws it as its empty box.
        const QImage box = picture(font, QString(QChar(0x0378)));
        for (const char32_t c : {U'\v', U'\f', U'\u0085', U'\u009C', U'\u2028', U'\u2029', U'\uFDD0', U'\uFDD1',
                                 U'\uFFFC', U'\uFFFF', U'\U0001FFFF'}) {
            for (const QChar sign : QString::fromStdString(StructureSign(c))) {
                const QImage drawn = picture(font, QString(sign));
                EXPECT_NE(drawn, box) << font.family().toStdString() << ": U+" << std::hex
                                      << static_cast<unsigned>(sign.unicode());
                EXPECT_NE(drawn, picture(font, QString()))
                    << font.family().toStdString() << ": U+" << std::hex << static_cast<unsigned>(sign.unicode());
            }
        }
    }
}

TEST(RankingListing, StopsAtTheEndOfAFullStore) {
    // Lines 2, 4, ..., 5000 all hold a name; line 5000's score would be line 5001.
    std::string file = "x\r\nlabel\r\n";
    for (int k = 2; k <= 5000; k += 2) file += "P" + std::to_string(k) + "\r\n" + std::to_string(k % 900) + "\r\n";
    WindowOnText w(file);
    w->form.Button1->click();
    const QStringList listing = w->MemoLines();
    ASSERT_EQ(listing.size(), 2500);
    EXPECT_EQ(listing.front(), "P22");
    EXPECT_EQ(listing.back(), "P5000");
}

TEST(RankingListing, HidesTheChartAndEmptiesItsSeries) {
    WindowOnText w(
        Lines({"Ranking", "ronde 1", "Quib", "5", "Pirk", "3", "", "", "Ranking", "ronde 0", "Quib", "2", "einde"}));
    w->form.Button2->click();
    ASSERT_TRUE(w->ChartVisible());
    ASSERT_EQ(w->Points().size(), 2u);
    w->form.Button1->click();
    EXPECT_FALSE(w->ChartVisible());
    EXPECT_TRUE(w->Points().empty());
    EXPECT_TRUE(w->LegendTexts().isEmpty());
    EXPECT_EQ(w->MemoLines(), (QStringList{"Quib5", "Pirk3"}));
}

TEST(ErrorText, AddsAFullStopAfterCharactersAboveIt) {
    const struct {
        QString message, shown;
    } cases[] = {
        {"File not found", "File not found."},
        {"I/O error 40", "I/O error 40."},
        {"'1O' is not a valid integer value", "'1O' is not a valid integer value."},
        {"Ends with a full stop.", "Ends with a full stop."},
        {"Ends with a blank ", "Ends with a blank "},
        {"Ends with a comma,", "Ends with a comma,"},
        {"Ends with a hyphen-", "Ends with a hyphen-"},
        {"(parenthesis)", "(parenthesis)"},
        {"slash/", "slash/."},
        {"quote'", "quote'"},
        {"", ""},
        {"caf\u00e9", "caf\u00e9."},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::ErrorText(c.message), c.shown) << c.message.toStdString();
}

TEST(ApplicationTitle, FromTheProgramFileName) {
    const struct {
        QString file, title;
    } cases[] = {
        {"/usr/bin/Puntwijzer", "Puntwijzer"},
        {"PUNTWIJZER.EXE", "Puntwijzer"},
        {"/opt/puntwijzer", "puntwijzer"},
        {"/opt/Punt.wijzer.bin", "Punt"},
        {"/opt/.hidden", ""},
        {"X", "X"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::ApplicationTitle(c.file), c.title) << c.file.toStdString();
}

TEST(FileEncoding, Utf8WhenTheWholeFileIsValidUtf8) {
    WindowOnText utf8(Lines({"Ranking", "ronde \xc3\xa9\xc3\xa9n"}));
    EXPECT_EQ(utf8->form.Panel1->text(), QString::fromUtf8("Laatste ranking: ronde \u00e9\u00e9n"));

    // One byte that is no UTF-8 anywhere in the file: all of it is Windows-1252.
    WindowOnText cp1252(Lines({"Ranking", "ronde \xc3\xa9\x80", "Ren\xe9", "3"}));
    EXPECT_EQ(cp1252->form.Panel1->text(), QString::fromUtf8("Laatste ranking: ronde \u00c3\u00a9\u20ac"));
}

}  // namespace
}  // namespace puntwijzer::testing
