#include "shell/MqttLoop.h"

#include "shell/IdleRelease.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace hc::shell {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

volatile std::sig_atomic_t g_stop = 0;

void AskToStop(int)
{
    g_stop = 1;
}

// SIGTERM, SIGINT and SIGHUP (the terminal gone) reach the loop only inside
// ppoll, so a signal can never fall between the check of the flag and the
// wait; each ends the shell cleanly, "offline" said.
class StopSignals {
public:
    StopSignals()
    {
        g_stop = 0;
        struct sigaction action {};
        action.sa_handler = AskToStop;
        sigemptyset(&action.sa_mask);
        sigset_t blocked;
        sigemptyset(&blocked);
        for (std::size_t i = 0; i < std::size(kStops); ++i) {
            ::sigaction(kStops[i], &action, &old_[i]);
            sigaddset(&blocked, kStops[i]);
        }
        ::sigprocmask(SIG_BLOCK, &blocked, &waitMask_);
        for (const int stop : kStops)
            sigdelset(&waitMask_, stop);
    }
    ~StopSignals()
    {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int stop : kStops)
            sigaddset(&blocked, stop);
        ::sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
        for (std::size_t i = 0; i < std::size(kStops); ++i)
            ::sigaction(kStops[i], &old_[i], nullptr);
    }
    const sigset_t* WaitMask() const { return &waitMask_; }

    static constexpr int kStops[] = {SIGTERM, SIGINT, SIGHUP};

private:
    struct sigaction old_[std::size(kStops)]{};
    sigset_t waitMask_{};
};

// A stop signal that came while the signals are held back: the loop's wait
// takes it.
bool StopPending()
{
    sigset_t pending;
    sigemptyset(&pending);
    ::sigpending(&pending);
    for (const int stop : StopSignals::kStops)
        if (sigismember(&pending, stop) == 1)
            return true;
    return false;
}

} // namespace

int RunServed(ServedShell& shell, const std::function<void(const std::string& what, int error)>& complain)
{
    // About 170 statements' publications and their acknowledgements; a few
    // hundred kilobytes of heap at the most.
    constexpr std::uint64_t kBurst = 1000;
    // Lines of input taken in one turn: a long script piped in leaves the
    // broker's messages and the clock their turns.
    constexpr int kLinesPerTurn = 64;
    if (shell.inputFd < 0) {
        complain("cannot read input", EBADF);
        return 1;
    }
    StopSignals signals;
    bridge::MqttSession& session = shell.house->Session();
    if (shell.house->WaitForBroker(StopPending) == bridge::MqttSession::Start::Refused)
        return 1;
    LineReader lines(shell.inputFd, 64 * 1024, shell.longest);
    lines.ReturnWhenDry();
    bool reading = true;
    // Whole lines already read wait in the reader: no wait this turn.
    bool backlog = false;
    bool quit = false;
    int status = 0;
    SimClock& clock = shell.simulation->TimeClock();
    clock.Start(Clock::now());
    IdleRelease release(kBurst, ReturnFreeMemory);
    std::string line;

    while (!quit && g_stop == 0) {
        if (!shell.out->Flush()) {
            complain("cannot write output", shell.out->Error());
            status = 1;
            break;
        }
        pollfd fds[2];
        nfds_t count = 0;
        int inputIndex = -1;
        int socketIndex = -1;
        if (reading) {
            inputIndex = static_cast<int>(count);
            fds[count++] = {shell.inputFd, POLLIN, 0};
        }
        if (const int socket = session.Socket(); socket >= 0) {
            socketIndex = static_cast<int>(count);
            fds[count++] = {socket, static_cast<short>(session.WantWrite() ? POLLOUT : POLLIN), 0};
        }
        const Clock::time_point now = Clock::now();
        const Clock::time_point due = std::min(clock.NextTick(), shell.simulation->SaveDue());
        const auto untilTick =
            due == Clock::time_point::max() ? 1000ms : std::chrono::ceil<std::chrono::milliseconds>(due - now);
        const long long wait =
            backlog || session.ReadPending()
                ? 0
                : std::clamp<long long>(std::min<long long>(untilTick.count(), session.MillisecondsToService()), 0,
                                        1000);
        const timespec timeout{static_cast<time_t>(wait / 1000), static_cast<long>(wait % 1000) * 1000000L};
        const int ready = ::ppoll(fds, count, &timeout, signals.WaitMask());
        if (ready < 0 && errno != EINTR) {
            complain("cannot wait for input", errno);
            status = 1;
            break;
        }
        const bool socketReady = ready > 0 && socketIndex >= 0;
        if ((socketReady && (fds[socketIndex].revents & (POLLIN | POLLHUP | POLLERR))) || session.ReadPending())
            session.Readable();
        if (socketReady && (fds[socketIndex].revents & POLLOUT))
            session.Writable();
        if (backlog || (ready > 0 && inputIndex >= 0 && fds[inputIndex].revents != 0)) {
            backlog = false;
            for (int taken = 0; !quit; ++taken) {
                if (taken == kLinesPerTurn) {
                    backlog = true;
                    break;
                }
                const LineReader::Result got = lines.Next(line);
                if (got == LineReader::Result::Wait)
                    break;
                if (got == LineReader::Result::Error) {
                    complain("cannot read input", lines.Error());
                    status = 1;
                    quit = true;
                } else if (got == LineReader::Result::End) {
                    reading = false;
                    quit = shell.terminal;
                    break;
                } else if (got == LineReader::Result::TooLong) {
                    shell.tooLong(line, lines.TooLongLength());
                } else {
                    quit = !shell.take(line);
                }
            }
            if (status != 0)
                break;
        }
        session.Service();
        // A wait that ran out with nothing ready: the broker has nothing
        // more for now, and what a burst held has been acknowledged.
        release.Turn(session.Traffic(), ready == 0 && wait > 0);
        // The clock keeps real time at its rate; after a stall it does not
        // race to catch up.
        const Clock::time_point after = Clock::now();
        clock.RunDue(after);
        shell.simulation->Service(after);
    }
    shell.house->Finish();
    if (!shell.out->Flush() && status == 0) {
        complain("cannot write output", shell.out->Error());
        status = 1;
    }
    return status;
}

} // namespace hc::shell
