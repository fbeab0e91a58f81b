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

// SIGTERM and SIGINT reach the loop only inside ppoll, so a signal can never
// fall between the check of the flag and the wait.
class StopSignals {
public:
    StopSignals()
    {
        g_stop = 0;
        struct sigaction action {};
        action.sa_handler = AskToStop;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGTERM, &action, &oldTerm_);
        ::sigaction(SIGINT, &action, &oldInt_);
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGTERM);
        sigaddset(&blocked, SIGINT);
        ::sigprocmask(SIG_BLOCK, &blocked, &waitMask_);
        sigdelset(&waitMask_, SIGTERM);
        sigdelset(&waitMask_, SIGINT);
    }
    ~StopSignals()
    {
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGTERM);
        sigaddset(&blocked, SIGINT);
        ::sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
        ::sigaction(SIGTERM, &oldTerm_, nullptr);
        ::sigaction(SIGINT, &oldInt_, nullptr);
    }
    const sigset_t* WaitMask() const { return &waitMask_; }

private:
    struct sigaction oldTerm_ {};
    struct sigaction oldInt_ {};
    sigset_t waitMask_{};
};

// A stop signal that came while the signals are held back: the loop's wait
// takes it.
bool StopPending()
{
    sigset_t pending;
    sigemptyset(&pending);
    ::sigpending(&pending);
    return sigismember(&pending, SIGTERM) == 1 || sigismember(&pending, SIGINT) == 1;
}

// Whole lines out of what was read; the rest waits for its newline. A line
// longer than any statement is not held: its start is kept for the answer,
// the rest counted and dropped as it comes.
class LineSplitter {
public:
    LineSplitter(std::size_t longest, std::function<void(std::string_view head, std::size_t length)> tooLong)
        : longest_(longest), tooLong_(std::move(tooLong))
    {
    }

    template <typename Take>
    bool Feed(const char* data, std::size_t size, Take&& take)
    {
        std::string_view rest(data, size);
        while (!rest.empty()) {
            const std::size_t newline = rest.find('\n');
            const std::string_view piece = rest.substr(0, newline);
            if (dropping_) {
                droppedLength_ += piece.size();
            } else {
                pending_.append(piece);
                if (pending_.size() > longest_) {
                    dropping_ = true;
                    droppedLength_ = pending_.size();
                    pending_ = std::string(pending_, 0, kKeptOfTooLong);  // lets the long buffer go
                }
            }
            if (newline == std::string_view::npos)
                break;
            rest.remove_prefix(newline + 1);
            if (!EndLine(take))
                return false;
        }
        return true;
    }
    // A last line without its newline is still a line.
    template <typename Take>
    bool Finish(Take&& take)
    {
        if (pending_.empty() && !dropping_)
            return true;
        return EndLine(take);
    }

private:
    // What is kept of a line too long to hold: enough for its echo.
    static constexpr std::size_t kKeptOfTooLong = 256;

    template <typename Take>
    bool EndLine(Take&& take)
    {
        if (dropping_) {
            dropping_ = false;
            tooLong_(pending_, droppedLength_);
            pending_.clear();
            return true;
        }
        std::string line = std::move(pending_);
        pending_.clear();
        return take(line);
    }

    std::size_t longest_;
    std::function<void(std::string_view, std::size_t)> tooLong_;
    std::string pending_;
    bool dropping_ = false;
    std::size_t droppedLength_ = 0;
};

} // namespace

int RunServed(ServedShell& shell, const std::function<void(const std::string& what, int error)>& complain)
{
    // About 170 statements' publications and their acknowledgements; a few
    // hundred kilobytes of heap at the most.
    constexpr std::uint64_t kBurst = 1000;
    StopSignals signals;
    bridge::MqttSession& session = *shell.session;
    if (session.Begin(shell.patience, StopPending) == bridge::MqttSession::Start::Refused)
        return 1;
    LineSplitter lines(shell.longest, shell.tooLong);
    bool reading = shell.inputFd >= 0;
    bool quit = false;
    int status = 0;
    SimClock& clock = shell.simulation->TimeClock();
    clock.Start(Clock::now());
    std::vector<char> buffer(64 * 1024);
    IdleRelease release(kBurst, ReturnFreeMemory);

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
            fds[count++] = {socket, static_cast<short>(POLLIN | (session.WantWrite() ? POLLOUT : 0)), 0};
        }
        const Clock::time_point now = Clock::now();
        const Clock::time_point due = std::min(clock.NextTick(), shell.simulation->SaveDue());
        const auto untilTick =
            due == Clock::time_point::max() ? 1000ms : std::chrono::ceil<std::chrono::milliseconds>(due - now);
        const long long wait = std::clamp<long long>(
            std::min<long long>(untilTick.count(), session.MillisecondsToService()), 0, 1000);
        const timespec timeout{static_cast<time_t>(wait / 1000), static_cast<long>(wait % 1000) * 1000000L};
        const int ready = ::ppoll(fds, count, &timeout, signals.WaitMask());
        if (ready < 0 && errno != EINTR) {
            complain("cannot wait for input", errno);
            status = 1;
            break;
        }
        if (ready > 0 && socketIndex >= 0) {
            const short events = fds[socketIndex].revents;
            if (events & (POLLIN | POLLHUP | POLLERR))
                session.Readable();
            if (events & POLLOUT)
                session.Writable();
        }
        if (ready > 0 && inputIndex >= 0 && fds[inputIndex].revents != 0) {
            const ssize_t n = ::read(shell.inputFd, buffer.data(), buffer.size());
            if (n < 0 && errno != EINTR && errno != EAGAIN) {
                complain("cannot read input", errno);
                status = 1;
                break;
            }
            if (n > 0) {
                quit = !lines.Feed(buffer.data(), static_cast<std::size_t>(n), shell.take);
            } else if (n == 0) {
                reading = false;
                quit = !lines.Finish(shell.take) || shell.terminal;
            }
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
    session.Finish(2s);
    if (!shell.out->Flush() && status == 0) {
        complain("cannot write output", shell.out->Error());
        status = 1;
    }
    return status;
}

} // namespace hc::shell
