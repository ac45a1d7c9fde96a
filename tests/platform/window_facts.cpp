// Writes the window's title, where its controls stand and the texts its
// boxes show, as the window's own code states them, for the tests that
// start the program, click on its controls and compare pictures of it. As
// JSON, the format of the build's other facts (platform-tests.json):
//     {"title": "Puntwijzer 1.0 beta", "box_title": "Puntwijzer",
//      "file_not_found": "File not found.",
//      "places": {"Form1": [0, 0, 854, 464], "Button1": [80, 80, 75, 25], ...},
//      "colours": {"text": [0, 255, 0], "chart_line": [255, 0, 0]}}
// (places: left, top, width and height at 96 dpi, Form1 the client area;
// colours: red, green and blue of the text and of the chart's line).
// Usage: window_facts FILE
#include <cerrno>
#include <iostream>
#include <utility>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ranking/ranking_error.h"
#include "ui/U_Puntwijzer.h"
#include "ui/look.h"
#include "ui/messages.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: window_facts FILE\n";
        return 2;
    }
    using puntwijzer::ui::TForm1;
    QJsonObject facts;
    facts["title"] = QString::fromUtf8(TForm1::Title().data(), static_cast<qsizetype>(TForm1::Title().size()));
    // The boxes' caption, from the program's file name, as on Windows too.
    facts["box_title"] = puntwijzer::ui::ApplicationTitle(QStringLiteral("Puntwijzer"));
    // The error box without ranking.txt.
    facts["file_not_found"] = puntwijzer::ui::ErrorText(QString::fromStdString(puntwijzer::LoadErrorMessage(ENOENT)));
    QJsonObject places;
    for (const TForm1::Place& place : TForm1::Places()) {
        const QRect& r = place.at_96_dpi;
        places[QString::fromUtf8(place.name.data(), static_cast<qsizetype>(place.name.size()))] =
            QJsonArray{r.left(), r.top(), r.width(), r.height()};
    }
    facts["places"] = places;
    QJsonObject colours;
    for (const auto& [name, colour] :
         {std::pair{"text", puntwijzer::ui::kText}, {"chart_line", puntwijzer::ui::kChartLine}}) {
        colours[name] = QJsonArray{colour.red(), colour.green(), colour.blue()};
    }
    facts["colours"] = colours;
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(QJsonDocument(facts).toJson()) < 0 ||
        !out.flush()) {
        std::cerr << "window_facts: " << argv[1] << " could not be written\n";
        return 1;
    }
    return 0;
}
