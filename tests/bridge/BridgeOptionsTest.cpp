#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/BridgeOptions.h"

namespace hc::bridge {
namespace {

struct UrlRow {
    const char* url;
    bool ok;
    bool tls;
    const char* user;
    const char* host;
    int port;
};

TEST(BrokerUrl, ReadsEveryFormAndRefusesTheRest)
{
    const UrlRow rows[] = {
        {"mqtt://127.0.0.1", true, false, "", "127.0.0.1", 1883},
        {"mqtt://broker.local:1884", true, false, "", "broker.local", 1884},
        {"mqtts://broker.local", true, true, "", "broker.local", 8883},
        {"mqtts://ha@broker.local:9000/", true, true, "ha", "broker.local", 9000},
        {"mqtt://[::1]:1883", true, false, "", "::1", 1883},
        // The password has no place on the command line.
        {"mqtt://ha:secret@broker.local", false, false, "", "", 0},
        {"http://broker.local", false, false, "", "", 0},
        {"mqtt://", false, false, "", "", 0},
        {"mqtt://@host", false, false, "", "", 0},
        {"mqtt://host:", false, false, "", "", 0},
        {"mqtt://host:0", false, false, "", "", 0},
        {"mqtt://host:65536", false, false, "", "", 0},
        {"mqtt://host:12ab", false, false, "", "", 0},
        {"mqtt://host/path", false, false, "", "", 0},
        {"mqtt://ho st", false, false, "", "", 0},
        {"mqtt://[::1", false, false, "", "", 0},
    };
    for (const UrlRow& row : rows) {
        std::string error;
        const auto address = ParseBrokerUrl(row.url, error);
        EXPECT_EQ(address.has_value(), row.ok) << row.url << ": " << error;
        if (!address) {
            EXPECT_FALSE(error.empty()) << row.url;
            continue;
        }
        EXPECT_EQ(address->tls, row.tls) << row.url;
        EXPECT_EQ(address->user, row.user) << row.url;
        EXPECT_EQ(address->host, row.host) << row.url;
        EXPECT_EQ(address->port, row.port) << row.url;
    }
}

BridgeArguments Read(std::vector<std::string> words, const char* environment = nullptr)
{
    static std::vector<std::string> kept;
    kept = std::move(words);
    kept.insert(kept.begin(), "house-shell");
    static std::vector<char*> argv;
    argv.clear();
    for (std::string& word : kept)
        argv.push_back(word.data());
    return ReadBridgeArguments(static_cast<int>(argv.size()), argv.data(), environment);
}

TEST(BridgeArguments, WithoutMqttTheyAreAbsentAndOtherArgumentsPassThrough)
{
    const BridgeArguments read = Read({"--help", "extra"});
    EXPECT_EQ(read.outcome, BridgeArguments::Outcome::Absent);
    ASSERT_EQ(read.rest.size(), 3u);
    EXPECT_STREQ(read.rest[1], "--help");
    EXPECT_STREQ(read.rest[2], "extra");
}

TEST(BridgeArguments, TakesEveryOptionInBothForms)
{
    const BridgeArguments read =
        Read({"--mqtt", "mqtt://ha@host", "--version", "--mqtt-topic=sim/house", "--mqtt-discovery-prefix", "ha"},
             "from-env");
    ASSERT_EQ(read.outcome, BridgeArguments::Outcome::Serve) << read.error;
    EXPECT_EQ(read.options.baseTopic, "sim/house");
    EXPECT_EQ(read.options.discoveryPrefix, "ha");
    EXPECT_EQ(read.options.password, "from-env");
    ASSERT_EQ(read.rest.size(), 2u);
    EXPECT_STREQ(read.rest[1], "--version");
}

TEST(BridgeArguments, ThePasswordFileWinsAndLosesItsNewline)
{
    const std::string path = ::testing::TempDir() + "house-mqtt-password";
    std::ofstream(path) << "pass word\r\nsecond line\n";
    const BridgeArguments read = Read({"--mqtt", "mqtt://ha@host", "--mqtt-password-file", path}, "from-env");
    std::remove(path.c_str());
    ASSERT_EQ(read.outcome, BridgeArguments::Outcome::Serve) << read.error;
    EXPECT_EQ(read.options.password, "pass word");
}

TEST(BridgeArguments, AKeptSessionIsAskedForAndOtherwiseClean)
{
    EXPECT_FALSE(Read({"--mqtt", "mqtt://h"}).options.keepSession);
    const BridgeArguments kept = Read({"--mqtt-keep-session", "--mqtt", "mqtt://h", "--json"});
    ASSERT_EQ(kept.outcome, BridgeArguments::Outcome::Serve) << kept.error;
    EXPECT_TRUE(kept.options.keepSession);
    ASSERT_EQ(kept.rest.size(), 2u);
    EXPECT_STREQ(kept.rest[1], "--json");
}

TEST(BridgeArguments, RefusalsSayWhyWithTheirStatus)
{
    struct Row {
        std::vector<std::string> words;
        int status;
    };
    const Row rows[] = {
        {{"--mqtt"}, 2},
        {{"--mqtt-topic", "x"}, 2},
        {{"--mqtt", "mqtt://h", "--mqtt", "mqtt://g"}, 2},
        {{"--mqtt", "mqtt://h", "--mqtt-topic", "a/+/b"}, 2},
        {{"--mqtt", "mqtt://h", "--mqtt-topic", "a//b"}, 2},
        {{"--mqtt", "mqtt://h", "--mqtt-topic", "/a"}, 2},
        {{"--mqtt", "mqtt://h", "--mqtt-discovery-prefix", "#"}, 2},
        {{"--mqtt", "mqtt://h", "--mqtt-cafile", "/nonexistent"}, 2}, // not TLS
        {{"--mqtt", "mqtts://h", "--mqtt-cafile", "/nonexistent/ca.pem"}, 1},
        {{"--mqtt", "mqtt://ha@h", "--mqtt-password-file", "/nonexistent/password"}, 1},
        // A directory opens, and was once read as an empty password.
        {{"--mqtt", "mqtt://ha@h", "--mqtt-password-file", "/tmp"}, 1},
        {{"--mqtt", "mqtts://h", "--mqtt-cafile", "/tmp"}, 1},
        {{"--mqtt", "mqtt://h", "--mqtt-password-file", "/dev/null"}, 2}, // a password without a user
        {{"--mqtt-keep-session"}, 2},
        {{"--mqtt", "mqtt://h", "--mqtt-keep-session", "--mqtt-keep-session"}, 2},
    };
    for (const Row& row : rows) {
        const BridgeArguments read = Read(row.words);
        EXPECT_EQ(read.outcome, BridgeArguments::Outcome::Refuse) << row.words.back();
        EXPECT_EQ(read.status, row.status) << row.words.back();
        EXPECT_FALSE(read.error.empty());
        if (row.words.back() == "/tmp") {
            EXPECT_NE(read.error.find("Is a directory"), std::string::npos) << read.error;
        }
    }
}

} // namespace
} // namespace hc::bridge
