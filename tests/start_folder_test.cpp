// The folder the program reads ranking.txt from: where it starts, or the
// Documents folder that the system names when it is asked for that.
#include "app/start_folder.h"

#include <filesystem>
#include <ostream>
#include <string>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "case_name.h"
#include "temp_dir.h"

namespace puntwijzer::testing {
namespace {

struct StartCase {
    const char* what;
    QStringList arguments;
    bool documents_exist;
    bool in_documents;  // else where it started
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.what; }

class StartFolder : public ::testing::TestWithParam<StartCase> {};

// On Linux the desktop's Documents folder is the one that
// XDG_CONFIG_HOME/user-dirs.dirs names (xdg-user-dirs), which a user may
// move anywhere, as Windows users move theirs to OneDrive.
TEST_P(StartFolder, IsTheDocumentsFolderOnlyWhenAskedAndFound) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names the folder from its registry: the installer's tests start the shortcut";
#else
    const StartCase& c = GetParam();
    const TempDir home;
    const auto documents = home.path() / "Mijn documenten";
    const auto started_in = home.path() / "start";
    std::filesystem::create_directories(home.path() / "config");
    std::filesystem::create_directory(started_in);
    if (c.documents_exist) std::filesystem::create_directory(documents);
    home.Write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + documents.string() + "\"\n");

    const QString config_before = qEnvironmentVariable("XDG_CONFIG_HOME");
    const bool config_was_set = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QString folder_before = QDir::currentPath();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QString::fromStdString((home.path() / "config").string())));
    QDir::setCurrent(QString::fromStdString(started_in.string()));

    app::EnterStartFolder(c.arguments);
    const std::filesystem::path now = QDir::currentPath().toStdString();

    QDir::setCurrent(folder_before);
    if (config_was_set) {
        qputenv("XDG_CONFIG_HOME", config_before.toLocal8Bit());
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(now, c.in_documents ? documents : started_in);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartFolder,
    ::testing::Values(StartCase{"asked", {"Puntwijzer", "--in-documents"}, true, true},
                      StartCase{"asked_among_others", {"Puntwijzer", "-style", "fusion", "--in-documents"}, true, true},
                      StartCase{"not_asked", {"Puntwijzer"}, true, false},
                      StartCase{"another_option", {"Puntwijzer", "--in-documents=x"}, true, false},
                      StartCase{"only_the_programs_own_name", {"--in-documents"}, true, false},
                      StartCase{"no_arguments_at_all", {}, true, false},
                      StartCase{"asked_but_the_folder_is_gone", {"Puntwijzer", "--in-documents"}, false, false}),
    CaseName());

}  // namespace
}  // namespace puntwijzer::testing
