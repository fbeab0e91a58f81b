#pragma once
// house-shell serving the house over MQTT: one loop on the one thread waits
// for standard input, the broker's socket and the 300 ms clock at once.
#include <chrono>
#include <functional>
#include <string>

#include "bridge/ServedHouse.h"
#include "core/console/CommandConsole.h"
#include "core/system/Simulation.h"
#include "shell/ShellIo.h"

namespace hc::shell {

struct ServedShell {
    // -1: standard input was closed when the shell started, which ends it
    // with status 1 as it would end the shell without --mqtt.
    int inputFd = -1;
    // Input at a terminal: its end (Ctrl-D) ends the shell. Piped input
    // that ends leaves the shell serving until a signal ends it.
    bool terminal = false;
    // One line of input; false when it ends the shell (:quit).
    std::function<bool(std::string& line)> take;
    // A line longer than longest bytes, known by its start and length.
    std::size_t longest = 0;
    std::function<void(std::string_view head, std::size_t length)> tooLong;
    OutputBuffer* out = nullptr;
    TCommandConsole* console = nullptr;
    bridge::ServedHouse* house = nullptr;
    // The clock at its rate, and the state file's saves between events.
    Simulation* simulation = nullptr;
};

// The first connection, then the house served until SIGTERM, SIGINT, SIGHUP,
// :quit or the end of terminal input; then "offline" is published and the
// connection closed. A signal that comes while the first connection is
// waited for ends the shell as cleanly as one that comes later. The exit
// status: 0, or 1 when the broker refused the login or TLS failed, or input
// could not be read or output not written (one line on standard error says
// why).
int RunServed(ServedShell& shell, const std::function<void(const std::string& what, int error)>& complain);

} // namespace hc::shell
