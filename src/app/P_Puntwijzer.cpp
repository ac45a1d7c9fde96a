// Puntwijzer: starts the application and opens its one window on
// ranking.txt in the current folder (the Documents folder with
// --in-documents).
#include <memory>

#include <QApplication>

#include "app/application_setup.h"
#include "app/platform_choice.h"
#include "app/start_folder.h"
#include "ranking/ranking.h"
#include "ui/U_Puntwijzer.h"
#include "ui/messages.h"

int main(int argc, char** argv) {
    puntwijzer::app::ChoosePlatform(argc, argv);
    QApplication application(argc, argv);
    puntwijzer::app::SetUpApplication();
    puntwijzer::app::EnterStartFolder(QCoreApplication::arguments());
    puntwijzer::ui::MessageBoxes messages(puntwijzer::ui::ApplicationTitle(QCoreApplication::applicationFilePath()));

    auto ranking = std::make_unique<puntwijzer::Ranking>();
    puntwijzer::ui::TForm1 Form1(*ranking, messages);
    messages.SetOwner(&Form1);
    puntwijzer::app::AddLargeIcons(Form1);
    Form1.show();
    return application.exec();
}
