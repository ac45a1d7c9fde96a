#include "ui/U_Puntwijzer.h"

#include <QFont>
#include <QPainter>
#include <QResizeEvent>
#include <exception>
#include <new>
#include <string_view>

#include "ui/push_button.h"

namespace puntwijzer::ui {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kLime(0, 255, 0);
// Linux desktops have no desktop colour to ask for; this is the classic
// blue of the desktop the program was made on.
const QColor kDesktop(58, 110, 165);

const QString kNoNameTyped = QStringLiteral("Andere speler");

// The layout is drawn for 96 dots per inch.
constexpr double kLayoutDpi = 96.0;

}  // namespace

BackgroundImage::BackgroundImage(const QString& resource, QWidget* parent)
    : QWidget(parent), picture_(resource) {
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
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture_);
}

TForm1::TForm1(Ranking& ranking, MessageDisplay& messages, const std::filesystem::path& ranking_file,
               QWidget* parent)
    : QWidget(parent), ranking_(ranking), messages_(messages), scale_(logicalDpiY() / kLayoutDpi) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Puntwijzer 1.0 beta"));
    move(146, 172);
    resize(Scaled(854), Scaled(464));
    QPalette window = palette();
    window.setColor(QPalette::Window, kBlack);
    setPalette(window);
    setAutoFillBackground(true);

    QFont window_font(QStringLiteral("MS Sans Serif"));
    window_font.setPixelSize(Scaled(11));
    setFont(window_font);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(Scaled(11));
    QFont arial_memo = arial;
    arial_memo.setPixelSize(Scaled(13));
    QFont arial_bold = arial;
    arial_bold.setBold(true);
    QFont window_bold = window_font;
    window_bold.setBold(true);

    Button1 = MakeButton(QStringLiteral("Ranking"), 80, 80, 75, arial);
    Button1->setObjectName(QStringLiteral("Button1"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(Scaled(80), Scaled(168), Scaled(177), Scaled(241));
    Memo1->setFont(arial_memo);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Base, kBlack);
    memo.setColor(QPalette::Text, kLime);
    Memo1->setPalette(memo);

    Button2 = MakePlayerButton(kFixedPlayers[0], 168, arial);
    Button2->setObjectName(QStringLiteral("Button2"));

    Chart1 = new ChartPanel(scale_, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setGeometry(Scaled(328), Scaled(168), Scaled(400), Scaled(241));
    Chart1->hide();
    Series1 = Chart1->series();

    Panel1 = new CaptionPanel(QStringLiteral("Panel1"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(Scaled(80), Scaled(24), Scaled(177), Scaled(25));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setFont(arial_bold);
    Panel1->setAutoFillBackground(true);
    QPalette panel = Panel1->palette();
    panel.setColor(QPalette::Window, kDesktop);
    panel.setColor(QPalette::WindowText, kLime);
    Panel1->setPalette(panel);

    Image1 = new BackgroundImage(QStringLiteral(":/background.jpg"), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->lower();  // behind every other control

    Button3 = MakePlayerButton(kFixedPlayers[1], 520, window_font);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = MakePlayerButton(kFixedPlayers[2], 344, window_font);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button5 = MakePlayerButton(kFixedPlayers[3], 256, window_font);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button6 = MakePlayerButton(kFixedPlayers[4], 432, window_font);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button7 = MakePlayerButton(kFixedPlayers[5], 608, window_font);
    Button7->setObjectName(QStringLiteral("Button7"));

    Edit1 = new QLineEdit(kNoNameTyped, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(Scaled(696), Scaled(80), Scaled(73), Scaled(21));
    Edit1->setFont(window_font);
    Edit1->setAccessibleName(QStringLiteral("Naam van een andere speler"));

    Button8 = MakeButton(QStringLiteral("->"), 768, 80, 25, window_bold);
    Button8->setObjectName(QStringLiteral("Button8"));
    Button8->setAccessibleName(QStringLiteral("Zoek speler"));

    QWidget* const tab_order[] = {Button1, Memo1,   Button2, Button3, Button4,
                                  Button5, Button6, Button7, Edit1,   Button8};
    for (std::size_t i = 1; i < std::size(tab_order); ++i) setTabOrder(tab_order[i - 1], tab_order[i]);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    // Return in the name field looks the name up, as "->" does.
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm1::Button8Click);

    Run([&] { FormCreate(ranking_file); });
}

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int TForm1::Scaled(int pixels) const { return qRound(pixels * scale_); }

QPushButton* TForm1::MakeButton(const QString& caption, int left, int top, int width, const QFont& font) {
    auto* button = new PushButton(caption, this);
    button->setGeometry(Scaled(left), Scaled(top), Scaled(width), Scaled(25));
    button->setFont(font);
    return button;
}

QPushButton* TForm1::MakePlayerButton(const FixedPlayer& player, int left, const QFont& font) {
    const QString caption = QString::fromUtf8(player.caption.data(), static_cast<qsizetype>(player.caption.size()));
    return MakeButton(caption, left, 80, 75, font);
}

template <typename Handler>
void TForm1::Run(Handler&& handler) {
    try {
        handler();
    } catch (const RankingError& error) {
        messages_.ShowError(ErrorText(FromUtf8(error.message())));
    } catch (const std::bad_alloc&) {
        messages_.ShowError(ErrorText(QString::fromLatin1(kOutOfMemoryMessage)));
    } catch (const std::exception& error) {
        messages_.ShowError(ErrorText(QString::fromLocal8Bit(error.what())));
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the picture follows the window; every control keeps its place.
    Image1->setGeometry(rect());
}

void TForm1::FormCreate(const std::filesystem::path& ranking_file) {
    ranking_.LoadRanking(ranking_file);
    Panel1->setText(FromUtf8(PanelCaption(ranking_)));
}

void TForm1::Button1Click() {
    Run([&] {
        Chart1->Clear();
        Chart1->hide();
        QStringList lines;
        for (const std::string& line : RankingListing(ranking_)) lines.append(FromUtf8(line));
        // The whole listing in one change; an empty one leaves Memo1 empty.
        Memo1->setPlainText(lines.join(u'\n'));
    });
}

void TForm1::Button2Click() { ShowPlayer(kFixedPlayers[0]); }
void TForm1::Button3Click() { ShowPlayer(kFixedPlayers[1]); }
void TForm1::Button4Click() { ShowPlayer(kFixedPlayers[2]); }
void TForm1::Button5Click() { ShowPlayer(kFixedPlayers[3]); }
void TForm1::Button6Click() { ShowPlayer(kFixedPlayers[4]); }
void TForm1::Button7Click() { ShowPlayer(kFixedPlayers[5]); }

void TForm1::ShowPlayer(const FixedPlayer& player) {
    Run([&] {
        Chart1->Clear();
        const PlayerReport report = FixedPlayerReport(ranking_, player);
        if (report.outcome != PlayerReport::Outcome::Shown) {
            messages_.ShowMessage(QStringLiteral("Speler niet gevonden"));
            return;
        }
        ShowReport(report);
        PlotHistory(report.history, report.tips);
    });
}

void TForm1::Button8Click() {
    Run([&] {
        const QString typed = Edit1->text();
        if (typed == kNoNameTyped) {
            messages_.ShowMessage(QStringLiteral("Vul een naam in"));
            return;
        }
        Chart1->Clear();
        // A lone surrogate has no UTF-8, so no line can hold it.
        const PlayerReport report =
            typed.isValidUtf16() ? TypedNameReport(ranking_, typed.toStdString()) : PlayerReport{};
        switch (report.outcome) {
        case PlayerReport::Outcome::NotFound:
            messages_.ShowMessage(QStringLiteral("Speler niet gevonden"));
            return;
        case PlayerReport::Outcome::Silent:
            return;
        case PlayerReport::Outcome::Shown:
            ShowReport(report);
            PlotHistory(report.history, report.tips);
            return;
        }
    });
}

void TForm1::ShowReport(const PlayerReport& report) {
    QStringList lines;
    for (const std::string& line : report.lines) lines.append(QString::fromStdString(line));
    Memo1->setPlainText(lines.join(u'\n'));
}

void TForm1::PlotHistory(const std::vector<std::int32_t>& history, const std::vector<std::string>& tips) {
    if (history.empty()) return;
    Chart1->show();
    Chart1->AddValues(history, tips);
}

}  // namespace puntwijzer::ui
