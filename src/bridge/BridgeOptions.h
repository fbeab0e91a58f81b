#pragma once
// The command-line options by which either program serves the house over
// MQTT. The password never comes from the command line, where every user of
// the machine can read it: from a file or the environment only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hc::bridge {

struct BrokerAddress {
    bool tls = false;
    std::string user; // empty: no login
    std::string host;
    int port = 0;
};

struct BridgeOptions {
    BrokerAddress broker;
    std::string password; // only with a user
    std::string caFile;   // empty: the system's CAs
    std::string baseTopic = "house-console";
    std::string discoveryPrefix = "homeassistant";
    // --mqtt-keep-session: a client id of the base topic's alone and a
    // session the broker keeps, so that commands sent while the house is
    // stopped run when it comes back. Without it, a clean session: a
    // stand-in device that was off does not run commands hours old.
    bool keepSession = false;

    // "host:port" as the status lines name the broker.
    std::string BrokerName() const;
};

// mqtt://[user@]host[:port] or mqtts://...; empty with why in `error`.
std::optional<BrokerAddress> ParseBrokerUrl(std::string_view url, std::string& error);

// A topic of our own to build under: not empty, no wildcard, no empty level
// at either end, no NUL.
bool UsableBaseTopic(std::string_view topic);

// The --mqtt options taken out of a program's arguments.
struct BridgeArguments {
    enum class Outcome { Absent, Serve, Refuse };
    Outcome outcome = Outcome::Absent;
    BridgeOptions options;
    std::string error; // for Refuse: the text after "program: "
    int status = 2;    // for Refuse: 2 for a usage error, 1 for an unreadable file
    // The arguments that are not the bridge's, argv[0] first, in their order.
    std::vector<char*> rest;
};

// Reads --mqtt URL, --mqtt-topic T, --mqtt-discovery-prefix P, --mqtt-cafile F
// and --mqtt-password-file F (each also as --name=value) and the flag
// --mqtt-keep-session; the password file
// wins over HOUSE_MQTT_PASSWORD (passed in as `environmentPassword`).
BridgeArguments ReadBridgeArguments(int argc, char** argv, const char* environmentPassword);

// The lines the programs' --help gives the options.
std::string_view BridgeOptionsHelp();

} // namespace hc::bridge
