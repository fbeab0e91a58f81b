/*
 * Takes the MQTT options out of a program's arguments and turns them into checked settings,
 * leaving the other arguments for the program. ReadBridgeArguments first collects the raw values,
 * so options may come in any order, and only then checks them. The broker URL is parsed before the
 * rest because the CA file depends on its TLS choice and the password on its user name. The first
 * failure ends the work with a message and an exit status.
 */
#include "bridge/BridgeOptions.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace hc::bridge {
namespace {

// The ports used when the URL names none; the help text below repeats both.
constexpr int kPlainPort = 1883;
constexpr int kTlsPort = 8883;

// Decides by explicit ASCII ranges, so the locale has no say. Neither ':' nor '/' is included,
// which is how a path left in the URL is noticed.
bool HostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

// Five digits at most keep the value at 99999 or less, so the std::stoi calls in ParseBrokerUrl
// cannot throw. Signs and blanks are refused too, which std::stoi alone would let through at the
// front.
bool Digits(std::string_view text)
{
    if (text.empty() || text.size() > 5)
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// What a file begins with, at most `most` bytes; false with errno set when
// it cannot be read (a directory opens, but its read fails with EISDIR).
bool ReadStart(const std::string& path, std::size_t most, std::string& text)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    text.resize(most);
    std::size_t size = 0;
    // A read may return fewer bytes than asked for, so the loop goes on until the limit or the end
    // of the file. A read interrupted by a signal is simply tried again.
    while (size < most) {
        const ssize_t n = ::read(fd, text.data() + size, most - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // close may overwrite errno, and the callers build their message from it, so the
            // read's error is kept across the call.
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        if (n == 0)
            break;
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Drops the unused tail: a 10-byte file read with a limit of 65538 leaves 10 bytes, not 65538
    // padded with NULs.
    text.resize(size);
    return true;
}

// The first line of the file: editors and `echo` end it with a newline that
// is no part of the password.
bool ReadPasswordFile(const std::string& path, std::string& password, std::string& error)
{
    constexpr std::size_t kLongest = 64 * 1024;
    std::string text;
    // The two extra bytes leave room for "\r\n" after a password of the full 65536 bytes. They
    // also let a longer line show itself, since 65537 characters still exceed the limit once the
    // line end is gone.
    if (!ReadStart(path, kLongest + 2, text)) {
        error = "cannot read the MQTT password file '" + path + "': " + std::strerror(errno);
        return false;
    }
    if (const std::size_t newline = text.find('\n'); newline != std::string::npos)
        text.resize(newline);
    // Comes after the cut at the newline, so that a "\r\n" ending loses both characters. Other
    // blanks stay, as they may belong to the password.
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    if (text.size() > kLongest) {
        error = "the MQTT password file '" + path + "' holds no password (its first line is too long)";
        return false;
    }
    password = std::move(text);
    return true;
}

} // namespace

// A host with a colon in it gets its brackets back, since ParseBrokerUrl stores it without them:
// "::1" with port 1883 reads "[::1]:1883", where the bare form would blur host and port.
std::string BridgeOptions::BrokerName() const
{
    const bool bare = broker.host.find(':') == std::string::npos;
    return (bare ? broker.host : "[" + broker.host + "]") + ":" + std::to_string(broker.port);
}

std::optional<BrokerAddress> ParseBrokerUrl(std::string_view url, std::string& error)
{
    BrokerAddress address;
    constexpr std::string_view kPlain = "mqtt://";
    constexpr std::string_view kTls = "mqtts://";
    if (url.substr(0, kPlain.size()) == kPlain) {
        url.remove_prefix(kPlain.size());
    } else if (url.substr(0, kTls.size()) == kTls) {
        url.remove_prefix(kTls.size());
        address.tls = true;
    } else {
        error = "the MQTT broker must be given as mqtt://[user@]host[:port] or mqtts://[user@]host[:port]";
        return std::nullopt;
    }
    if (!url.empty() && url.back() == '/')
        url.remove_suffix(1);
    // The last '@' is the divider, so a user name may hold one itself: "a@b@host" gives the user
    // "a@b". A colon before it would start a password, which is refused without being repeated in
    // the message.
    if (const std::size_t at = url.rfind('@'); at != std::string_view::npos) {
        const std::string_view user = url.substr(0, at);
        if (user.find(':') != std::string_view::npos) {
            error = "the MQTT password does not belong on the command line; use --mqtt-password-file FILE or "
                    "HOUSE_MQTT_PASSWORD";
            return std::nullopt;
        }
        if (user.empty()) {
            error = "the MQTT user name before '@' is empty";
            return std::nullopt;
        }
        address.user = std::string(user);
        url.remove_prefix(at + 1);
    }
    std::string_view port;
    // Brackets mark an address with colons of its own, so the port is looked for only after the
    // closing one.
    if (!url.empty() && url.front() == '[') {
        const std::size_t close = url.find(']');
        if (close == std::string_view::npos) {
            error = "the MQTT broker's address lacks its closing ']'";
            return std::nullopt;
        }
        address.host = std::string(url.substr(1, close - 1));
        const std::string_view after = url.substr(close + 1);
        if (!after.empty() && after.front() != ':') {
            error = "unexpected text after the MQTT broker's address";
            return std::nullopt;
        }
        if (!after.empty())
            port = after.substr(1);
        for (const char c : address.host)
            if (!(HostCharacter(c) || c == ':')) {
                error = "the MQTT broker's address is not an IPv6 address";
                return std::nullopt;
            }
    } else {
        const std::size_t colon = url.find(':');
        // Without a colon the position is npos, and substr then takes all the text as the host.
        address.host = std::string(url.substr(0, colon));
        if (colon != std::string_view::npos)
            port = url.substr(colon + 1);
        for (const char c : address.host)
            if (!HostCharacter(c)) {
                error = "the MQTT broker's host name holds a character no host name has (a path or a query "
                        "does not belong in the URL)";
                return std::nullopt;
            }
        // "host:" is refused here; further down, an empty port means that none was given and
        // selects the default.
        if (colon != std::string_view::npos && port.empty()) {
            error = "the MQTT broker's port after ':' is empty";
            return std::nullopt;
        }
    }
    if (address.host.empty()) {
        error = "the MQTT broker's host is missing";
        return std::nullopt;
    }
    if (port.empty()) {
        address.port = address.tls ? kTlsPort : kPlainPort;
    } else {
        // Digits has to be asked first, as it guards the conversions. 0 and 65536 are refused, 1
        // and 65535 pass.
        if (!Digits(port) || std::stoi(std::string(port)) < 1 || std::stoi(std::string(port)) > 65535) {
            error = "the MQTT broker's port must be a number from 1 to 65535";
            return std::nullopt;
        }
        address.port = std::stoi(std::string(port));
    }
    return address;
}

// '+' and '#' are MQTT wildcards, which a topic published to may not hold. The last test finds
// empty levels inside, as in "a//b"; those at the ends are caught by the first.
bool UsableBaseTopic(std::string_view topic)
{
    if (topic.empty() || topic.front() == '/' || topic.back() == '/' || topic.size() > 1024)
        return false;
    for (const char c : topic)
        if (c == '+' || c == '#' || c == '\0')
            return false;
    return topic.find("//") == std::string_view::npos;
}

BridgeArguments ReadBridgeArguments(int argc, char** argv, const char* environmentPassword)
{
    BridgeArguments result;
    if (argc > 0)
        result.rest.push_back(argv[0]);
    // Marks the shared result as refused and returns a copy of it, so a check can end the function
    // in one statement. Status 2 stands unless the caller passes 1 for a file that cannot be read.
    const auto refuse = [&result](std::string error, int status = 2) {
        result.outcome = BridgeArguments::Outcome::Refuse;
        result.error = std::move(error);
        result.status = status;
        return result;
    };
    struct Option {
        std::string_view name;
        std::optional<std::string> value;
    };
    Option url{"--mqtt", {}}, topic{"--mqtt-topic", {}}, prefix{"--mqtt-discovery-prefix", {}},
        caFile{"--mqtt-cafile", {}}, passwordFile{"--mqtt-password-file", {}};
    Option* options[] = {&url, &topic, &prefix, &caFile, &passwordFile};

    constexpr std::string_view kKeepSession = "--mqtt-keep-session";
    bool keepSession = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Handled apart from the table because the flag takes no value. "--mqtt-keep-session=1"
        // matches neither this test nor an option, and so goes to the remaining arguments.
        if (argument == kKeepSession) {
            if (keepSession)
                return refuse("option '" + std::string(kKeepSession) + "' is given twice");
            keepSession = true;
            continue;
        }
        Option* matched = nullptr;
        std::optional<std::string_view> value;
        for (Option* option : options) {
            // "--mqtt" is also the beginning of the other names, so a prefix counts only when '='
            // follows it directly: in "--mqtt-topic=x" the character after "--mqtt" is '-', and
            // only the topic option matches.
            if (argument == option->name) {
                matched = option;
            } else if (argument.size() > option->name.size() &&
                       argument.substr(0, option->name.size()) == option->name &&
                       argument[option->name.size()] == '=') {
                matched = option;
                value = argument.substr(option->name.size() + 1);
            }
        }
        if (matched == nullptr) {
            result.rest.push_back(argv[i]);
            continue;
        }
        // The test is for a missing value, not an empty one: "--mqtt-topic=" has an empty value
        // and does not swallow the next argument.
        if (!value) {
            if (i + 1 >= argc)
                return refuse("option '" + std::string(matched->name) + "' needs a value; try --help");
            // Stepping i here keeps the value from being read again as an argument of its own. It
            // is taken as it stands, even if it begins with dashes.
            value = argv[++i];
        }
        if (matched->value)
            return refuse("option '" + std::string(matched->name) + "' is given twice");
        matched->value = std::string(*value);
    }

    // Without a URL there is no bridge: the outcome stays Absent and an environment password is
    // ignored, but any other bridge option is an error.
    if (!url.value) {
        for (const Option* option : options)
            if (option->value)
                return refuse("option '" + std::string(option->name) + "' needs --mqtt URL");
        if (keepSession)
            return refuse("option '" + std::string(kKeepSession) + "' needs --mqtt URL");
        return result;
    }
    result.options.keepSession = keepSession;
    std::string error;
    const std::optional<BrokerAddress> broker = ParseBrokerUrl(*url.value, error);
    if (!broker)
        return refuse(error);
    result.options.broker = *broker;
    if (topic.value) {
        if (!UsableBaseTopic(*topic.value))
            return refuse("the MQTT base topic must be a topic without '+', '#' or empty levels");
        result.options.baseTopic = *topic.value;
    }
    if (prefix.value) {
        if (!UsableBaseTopic(*prefix.value))
            return refuse("the MQTT discovery prefix must be a topic without '+', '#' or empty levels");
        result.options.discoveryPrefix = *prefix.value;
    }
    if (caFile.value) {
        if (!broker->tls)
            return refuse("option '--mqtt-cafile' needs an mqtts:// broker");
        std::string start;
        // Reads one byte only to learn now whether the file can be read, directories included; its
        // content is not examined here. An empty file passes this test.
        if (!ReadStart(*caFile.value, 1, start))
            return refuse("cannot read the MQTT CA file '" + *caFile.value + "': " + std::strerror(errno), 1);
        result.options.caFile = *caFile.value;
    }
    std::optional<std::string> password;
    if (passwordFile.value) {
        std::string read;
        if (!ReadPasswordFile(*passwordFile.value, read, error))
            return refuse(error, 1);
        password = std::move(read);
    } else if (environmentPassword != nullptr) {
        password = std::string(environmentPassword);
    }
    // A password is of use only with a user name. One from a file was asked for, so its lack of a
    // user is an error, while one from the environment is dropped.
    if (password && broker->user.empty()) {
        // An environment left over from another program is no reason to refuse.
        if (passwordFile.value)
            return refuse("an MQTT password needs a user name in the URL (mqtt://user@host)");
        password.reset();
    }
    result.options.password = password.value_or("");
    result.outcome = BridgeArguments::Outcome::Serve;
    return result;
}

// The values in parentheses repeat the port constants above and the defaults in BridgeOptions, so
// a change to either has to be made here as well.
std::string_view BridgeOptionsHelp()
{
    return "  --mqtt URL                 serve the house on the MQTT broker at URL,\n"
           "                             mqtt://[user@]host[:port] (port 1883) or\n"
           "                             mqtts://[user@]host[:port] (TLS, port 8883)\n"
           "  --mqtt-topic TOPIC         the base of the house's topics (house-console)\n"
           "  --mqtt-discovery-prefix P  Home Assistant's discovery prefix (homeassistant)\n"
           "  --mqtt-cafile FILE         trust the CA certificates in FILE for mqtts://\n"
           "                             instead of the system's\n"
           "  --mqtt-password-file FILE  the login's password, the first line of FILE;\n"
           "                             otherwise HOUSE_MQTT_PASSWORD, if set\n"
           "  --mqtt-keep-session        a session the broker keeps while the house is\n"
           "                             stopped: commands sent meanwhile run when it\n"
           "                             returns (MQTT 3.1.1, one house per base topic)\n";
}

} // namespace hc::bridge
