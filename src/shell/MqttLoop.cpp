#include "shell/MqttLoop.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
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

// Whole lines out of what was read; the rest waits for its newline.
class LineSplitter {
public:
    template <typename Take>
    bool Feed(const char* data, std::size_t size, Take&& take)
    {
        pending_.append(data, size);
        std::size_t begin = 0;
        for (;;) {
            const std::size_t newline = pending_.find('\n', begin);
            if (newline == std::string::npos)
                break;
            std::string line = pending_.substr(begin, newline - begin);
            begin = newline + 1;
            if (!take(line)) {
                pending_.clear();
                return false;
            }
        }
        pending_.erase(0, begin);
        return true;
    }
    // A last line without its newline is still a line.
    template <typename Take>
    bool Finish(Take&& take)
    {
        if (pending_.empty())
            return true;
        std::string line = std::move(pending_);
        pending_.clear();
        return take(line);
    }

private:
    std::string pending_;
};

} // namespace

int RunServed(ServedShell& shell, const std::function<void(const std::string& what, int error)>& complain)
{
    constexpr auto kTick = 300ms;
    StopSignals signals;
    LineSplitter lines;
    bridge::MqttSession& session = *shell.session;
    bool reading = shell.inputFd >= 0;
    bool quit = false;
    int status = 0;
    Clock::time_point nextTick = Clock::now() + kTick;
    std::vector<char> buffer(64 * 1024);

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
        const auto untilTick = std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - now);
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
        // The clock keeps real time; after a stall it does not race to catch up.
        const Clock::time_point after = Clock::now();
        if (after >= nextTick) {
            shell.console->Timer1Timer();
            nextTick += kTick;
            if (after - nextTick > 10 * kTick)
                nextTick = after + kTick;
        }
    }
    session.Finish(2s);
    if (!shell.out->Flush() && status == 0) {
        complain("cannot write output", shell.out->Error());
        status = 1;
    }
    return status;
}

} // namespace hc::shell
