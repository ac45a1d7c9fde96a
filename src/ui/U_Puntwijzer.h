// The program's one window: the latest ranking's label, the ranking
// listing, the six player buttons, the name field, the report and the chart.
// The window only puts into its controls what the ranking library gives.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "ranking/player_report.h"
#include "ranking/ranking.h"
#include "ui/background_image.h"
#include "ui/caption_panel.h"
#include "ui/chart_panel.h"
#include "ui/look.h"
#include "ui/messages.h"

namespace puntwijzer::ui {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Builds the window with all its controls and runs FormCreate, which
    // loads `ranking_file` into `ranking`. A load error is shown through
    // `messages` before the constructor returns; the window is usable all
    // the same.
    TForm1(Ranking& ranking, MessageDisplay& messages, const std::filesystem::path& ranking_file = "ranking.txt",
           QWidget* parent = nullptr);

    // The controls, named as in the window's layout, in the order they are
    // made.
    QPushButton* Button1;
    QPlainTextEdit* Memo1;
    QPushButton* Button2;
    ChartPanel* Chart1;
    QLineSeries* Series1;
    CaptionPanel* Panel1;
    BackgroundImage* Image1;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QLineEdit* Edit1;
    QPushButton* Button8;

    const Look& look() const { return look_; }

    // The window's title.
    static std::string_view Title();
    // Where the window's client area ("Form1") and each control stand at
    // 96 dpi, by the control's name, in the order the window makes them.
    struct Place {
        std::string_view name;
        QRect at_96_dpi;
    };
    static std::vector<Place> Places();

public slots:
    void Button1Click();
    void Button8Click();
    // A click on one of the six player buttons (Button2 to Button7): the
    // lookup for the player it was made for.
    void ShowPlayer(const FixedPlayer& player);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate(const std::filesystem::path& ranking_file);

    // Empties the chart, runs a player lookup and presents what it gives,
    // whatever asked for it: the report and the chart of its history;
    // "Speler niet gevonden"; or nothing. A failed lookup's error goes on
    // to Run.
    template <typename Lookup>
    void Present(Lookup&& lookup);
    // Puts a report's six lines into Memo1.
    void ShowReport(const PlayerReport& report);
    void PlotHistory(const std::vector<HistoryPoint>& history);

    // Runs a handler to its end or to its first error; an error is shown
    // in the error display, and the window carries on.
    template <typename Handler>
    void Run(Handler&& handler);

    Ranking& ranking_;
    MessageDisplay& messages_;
    Look look_;
};

}  // namespace puntwijzer::ui
