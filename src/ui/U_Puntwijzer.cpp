#include "ui/U_Puntwijzer.h"

#include <exception>
#include <new>
#include <optional>
#include <string_view>
#include <variant>

#include <QResizeEvent>

#include "ui/push_button.h"

namespace puntwijzer::ui {

namespace {

// The window's title, a text of the window as it has always read: it is not
// the program's version (kVersion), which the packages and the checker's
// --version give.
constexpr std::string_view kTitle = "Puntwijzer 1.0 beta";

// What the name field holds until a name is typed.
constexpr std::string_view kNoNameTyped = "Andere speler";

// The window's client area at 96 dpi: its size, and the picture's place.
constexpr QRect kClientArea(0, 0, 854, 464);

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A control of the window: which member it is (and so which kind of
// control), its object name, its text (the picture's: where it is found;
// a player button's: its player's), where it stands at 96 dpi, its font,
// the handler of a click (a player button's shows its player), a name for
// assistive technology where its text does not say what it is for, and for
// a player button its player.
struct Control {
    std::variant<QPushButton * TForm1::*, QPlainTextEdit * TForm1::*, ChartPanel * TForm1::*, CaptionPanel * TForm1::*,
                 BackgroundImage * TForm1::*, QLineEdit * TForm1::*>
        member;
    const char* name;
    std::string_view text;
    QRect at_96_dpi;
    std::optional<FontRole> font;  // none for a control that shows no text of its own
    void (TForm1::*on_click)();    // none for a player button
    const char* accessible_name = nullptr;
    std::optional<std::size_t> player = std::nullopt;  // in kFixedPlayers
};

// A player button: its text and its lookup come from its player.
Control PlayerButton(QPushButton* TForm1::*member, const char* name, std::size_t player, QRect at_96_dpi,
                     FontRole font) {
    return {member, name, kFixedPlayers[player].caption, at_96_dpi, font, nullptr, nullptr, player};
}

// Every control, in the order the window makes them: the later ones lie
// above the earlier (the picture is put behind all), and the Tab key moves
// through the ones that take the focus in this order.
const Control kControls[] = {
    {&TForm1::Button1, "Button1", "Ranking", {80, 80, 75, 25}, FontRole::Label, &TForm1::Button1Click},
    {&TForm1::Memo1, "Memo1", "", {80, 168, 177, 241}, FontRole::Report, nullptr},
    PlayerButton(&TForm1::Button2, "Button2", 0, {168, 80, 75, 25}, FontRole::Label),
    {&TForm1::Chart1, "Chart1", "", {328, 168, 400, 241}, std::nullopt, nullptr},
    {&TForm1::Panel1, "Panel1", "Panel1", {80, 24, 177, 25}, FontRole::Caption, nullptr},
    {&TForm1::Image1, "Image1", ":/background.jpg", kClientArea, std::nullopt, nullptr},
    PlayerButton(&TForm1::Button3, "Button3", 1, {520, 80, 75, 25}, FontRole::Window),
    PlayerButton(&TForm1::Button4, "Button4", 2, {344, 80, 75, 25}, FontRole::Window),
    PlayerButton(&TForm1::Button5, "Button5", 3, {256, 80, 75, 25}, FontRole::Window),
    PlayerButton(&TForm1::Button6, "Button6", 4, {432, 80, 75, 25}, FontRole::Window),
    PlayerButton(&TForm1::Button7, "Button7", 5, {608, 80, 75, 25}, FontRole::Window),
    {&TForm1::Edit1, "Edit1", kNoNameTyped, {696, 80, 73, 21}, FontRole::Window, nullptr, "Naam van een andere speler"},
    {&TForm1::Button8, "Button8", "->", {768, 80, 25, 25}, FontRole::WindowBold, &TForm1::Button8Click, "Zoek speler"},
};

// Each kind of control, made as the window wants it.

QWidget* Make(TForm1& form, QPushButton* TForm1::*member, const Control& c) {
    auto* button = new PushButton(FromUtf8(c.text), &form);
    if (c.player) {
        const FixedPlayer& player = kFixedPlayers[*c.player];
        QObject::connect(button, &QPushButton::clicked, &form, [&form, &player] { form.ShowPlayer(player); });
    } else {
        QObject::connect(button, &QPushButton::clicked, &form, c.on_click);
    }
    return form.*member = button;
}

QWidget* Make(TForm1& form, QPlainTextEdit* TForm1::*member, const Control&) {
    auto* memo = new QPlainTextEdit(&form);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    SetColours(*memo, {{QPalette::Base, kBackground}, {QPalette::Text, kText}});
    return form.*member = memo;
}

QWidget* Make(TForm1& form, ChartPanel* TForm1::*member, const Control&) {
    auto* chart = new ChartPanel(form.look(), &form);
    chart->hide();
    form.Series1 = chart->series();
    return form.*member = chart;
}

QWidget* Make(TForm1& form, CaptionPanel* TForm1::*member, const Control& c) {
    auto* panel = new CaptionPanel(FromUtf8(c.text), &form);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    SetColours(*panel, {{QPalette::Window, kPanelBackground}, {QPalette::WindowText, kText}});
    return form.*member = panel;
}

QWidget* Make(TForm1& form, BackgroundImage* TForm1::*member, const Control& c) {
    return form.*member = new BackgroundImage(FromUtf8(c.text), &form);
}

QWidget* Make(TForm1& form, QLineEdit* TForm1::*member, const Control& c) {
    return form.*member = new QLineEdit(FromUtf8(c.text), &form);
}

}  // namespace

TForm1::TForm1(Ranking& ranking, MessageDisplay& messages, const std::filesystem::path& ranking_file, QWidget* parent)
    : QWidget(parent), ranking_(ranking), messages_(messages), look_(logicalDpiY()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(FromUtf8(kTitle));
    move(146, 172);
    resize(look_.Scaled(kClientArea.size()));
    SetColours(*this, {{QPalette::Window, kBackground}});
    setAutoFillBackground(true);
    setFont(look_.Font(FontRole::Window));

    for (const Control& c : kControls) {
        QWidget* const control = std::visit([&](auto member) { return Make(*this, member, c); }, c.member);
        control->setObjectName(QString::fromLatin1(c.name));
        control->setGeometry(look_.Scaled(c.at_96_dpi));
        if (c.font) control->setFont(look_.Font(*c.font));
        if (c.accessible_name != nullptr) control->setAccessibleName(QString::fromUtf8(c.accessible_name));
    }
    Image1->lower();  // behind every other control
    // Return in the name field looks the name up, as "->" does.
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm1::Button8Click);

    Run([&] { FormCreate(ranking_file); });
}

std::string_view TForm1::Title() { return kTitle; }

std::vector<TForm1::Place> TForm1::Places() {
    std::vector<Place> places{{"Form1", kClientArea}};
    for (const Control& c : kControls) places.push_back({c.name, c.at_96_dpi});
    return places;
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

void TForm1::ShowPlayer(const FixedPlayer& player) {
    Run([&] { Present([&] { return FixedPlayerReport(ranking_, player); }); });
}

void TForm1::Button8Click() {
    Run([&] {
        const QString typed = Edit1->text();
        if (typed == FromUtf8(kNoNameTyped)) {
            messages_.ShowMessage(QStringLiteral("Vul een naam in"));
            return;
        }
        // A lone surrogate has no UTF-8, so no line can hold it.
        Present([&] { return typed.isValidUtf16() ? TypedNameReport(ranking_, typed.toStdString()) : PlayerReport{}; });
    });
}

template <typename Lookup>
void TForm1::Present(Lookup&& lookup) {
    // Every lookup leaves no points of an earlier one, whatever it comes
    // to, a failure included: new points replace the old ones whole, and
    // otherwise the chart is emptied before any message. (Emptied first and
    // then filled, it would lay out its axes twice.)
    try {
        const PlayerReport report = lookup();
        if (report.outcome != PlayerReport::Outcome::Shown || report.history.empty()) Chart1->Clear();
        if (report.outcome == PlayerReport::Outcome::NotFound) {
            messages_.ShowMessage(QStringLiteral("Speler niet gevonden"));
        }
        if (report.outcome != PlayerReport::Outcome::Shown) return;
        ShowReport(report);
        PlotHistory(report.history);
    } catch (...) {
        Chart1->Clear();
        throw;
    }
}

void TForm1::ShowReport(const PlayerReport& report) {
    QStringList lines;
    for (const std::string& line : report.lines) lines.append(QString::fromStdString(line));
    Memo1->setPlainText(lines.join(u'\n'));
}

void TForm1::PlotHistory(const std::vector<HistoryPoint>& history) {
    // An empty history leaves the chart as it is, shown or hidden, and
    // emptied by the lookup.
    if (history.empty()) return;
    Chart1->show();
    Chart1->SetPoints(history);
}

}  // namespace puntwijzer::ui

// Its class's meta-object code, compiled with this file rather than on
// its own.
#include "moc_U_Puntwijzer.cpp"
