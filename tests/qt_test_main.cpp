// Runs GoogleTest inside a QApplication, without a display when none is set,
// and with a runtime folder of the tests' own in the build tree when none is
// set (Qt would make /tmp/runtime-USER; CTest lists the tests by running
// this program with no environment of the tests').
//
// `--font-dpi=N` lays the window out for a screen of N dots per inch. It is
// an argument rather than Qt's own environment variables because Wine does
// not hand those to the Windows programs it runs. `--seed=N` and
// `--count=N` run the tests that make their own input longer.
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QList>
#include <QPointer>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/application_setup.h"
#include "generator_options.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        constexpr const char* kFontDpi = "--font-dpi=";
        puntwijzer::testing::TakeGeneratorOption(argv[i]);
        if (std::strncmp(argv[i], kFontDpi, std::strlen(kFontDpi)) == 0) {
            qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
            qputenv("QT_FONT_DPI", argv[i] + std::strlen(kFontDpi));
        }
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef PUNTWIJZER_TEST_RUNTIME
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", PUNTWIJZER_TEST_RUNTIME);
#endif
#ifdef Q_OS_WIN
    // Off the screen, Qt takes its fonts from a folder, by default one of
    // its own that holds none: on Windows that is the system's.
    if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR")) {
        qputenv("QT_QPA_FONTDIR", QDir::fromNativeSeparators(qEnvironmentVariable("WINDIR") + "/Fonts").toLocal8Bit());
    }
#endif
    QApplication application(argc, argv);
    puntwijzer::app::SetUpApplication();
    const int status = RUN_ALL_TESTS();
    // The program's own end, before the application goes: no tooltip,
    // window or deletion that a test left behind is left for the
    // application's destructor or the process's exit to tear down.
    QToolTip::hideText();
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) windows.append(window);
    for (const QPointer<QWidget>& window : windows) delete window.data();  // a window's own windows go with it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
