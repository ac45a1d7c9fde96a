// Writes the window's title, where its controls stand and the texts its
// boxes show, as the window's own code states them, for the tests that
// start the program, click on its controls and compare pictures of it. One
// fact a line:
//     title=Puntwijzer 1.0 beta
//     box_title=Puntwijzer
//     file_not_found=File not found.
//     Form1=0 0 854 464
//     Button1=80 80 75 25
//     text=0 255 0
// (places: left, top, width and height at 96 dpi, Form1 the client area;
// colours: red, green and blue of the text and of the chart's line).
// Usage: window_facts FILE
#include <cerrno>
#include <fstream>
#include <iostream>
#include <utility>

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
    std::ofstream out(argv[1], std::ios::binary);
    out << "title=" << TForm1::Title() << '\n';
    // The boxes' caption, from the program's file name, as on Windows too.
    out << "box_title=" << puntwijzer::ui::ApplicationTitle(QStringLiteral("Puntwijzer")).toStdString() << '\n';
    // The error box without ranking.txt.
    out << "file_not_found="
        << puntwijzer::ui::ErrorText(QString::fromStdString(puntwijzer::LoadErrorMessage(ENOENT))).toStdString()
        << '\n';
    for (const TForm1::Place& place : TForm1::Places()) {
        const QRect& r = place.at_96_dpi;
        out << place.name << '=' << r.left() << ' ' << r.top() << ' ' << r.width() << ' ' << r.height() << '\n';
    }
    for (const auto& [name, colour] :
         {std::pair{"text", puntwijzer::ui::kText}, {"chart_line", puntwijzer::ui::kChartLine}}) {
        out << name << '=' << colour.red() << ' ' << colour.green() << ' ' << colour.blue() << '\n';
    }
    out.close();
    if (!out) {
        std::cerr << "window_facts: " << argv[1] << " could not be written\n";
        return 1;
    }
    return 0;
}
