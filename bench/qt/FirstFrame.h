#pragma once
// Ends the program once the window has painted its first frame, and prints
// the wall-clock time of that frame and the peak resident memory so far.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <utility>

namespace bench {

// The wall clock in nanoseconds; the launcher subtracts the moment it
// started the process.
inline long long WallClockNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// A memory figure of /proc/self/status in KiB ("VmHWM:", the most resident
// memory the process has had, or "VmRSS:", what is resident now); -1 if the
// kernel does not say.
inline long StatusKilobytes(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return -1;
    long value = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, field, std::strlen(field)) == 0) {
            value = std::strtol(line + std::strlen(field), nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return value;
}

inline long PeakResidentKilobytes()
{
    return StatusKilobytes("VmHWM:");
}

// Runs an action once, after the window's first paint event has returned.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::function<void()> action) : QObject(&window), action_(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            // After the paint event returns the frame is flushed to the screen.
            QTimer::singleShot(0, this, action_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
    bool done_ = false;
};

inline void AfterFirstFrame(QWidget& window, std::function<void()> action)
{
    window.installEventFilter(new FirstFrameWatch(window, std::move(action)));
}

inline void ExitAfterFirstFrame(QWidget& window)
{
    AfterFirstFrame(window, [] {
        std::printf("first-frame-ns %lld\n", WallClockNanoseconds());
        std::printf("peak-rss-kb %ld\n", PeakResidentKilobytes());
        std::fflush(stdout);
        QApplication::exit(0);
    });
}

} // namespace bench
