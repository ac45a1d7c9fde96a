// Linked into a window program for the start-up benchmark: when the
// program's first window is on the screen, prints the wall-clock time in
// nanoseconds since the epoch, then, once the window has settled (half a
// second later, its later work done), the process's peak memory, VmHWM in
// kB, on one line, and ends the program.
// scripts/bench.sh takes the time from just before it started the program.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace {

long PeakMemoryKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

class Probe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!seen_ && event->type() == QEvent::Expose && window != nullptr && window->isExposed()) {
            seen_ = true;
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            const long long shown = static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
            QTimer::singleShot(500, [shown] {
                std::printf("%lld %ld\n", shown, PeakMemoryKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

void InstallProbe() { QCoreApplication::instance()->installEventFilter(new Probe(QCoreApplication::instance())); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
