// The statement object that house-shell --json writes and the MQTT bridge
// answers a request with: byte for byte what the house's one JSON string
// writer (AppendJsonString) makes of each string, whether the quick test of
// eight bytes at once passes it as plain or hands it on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console/StatementJson.h"
#include "core/house/StateDocument.h"

namespace hc {
namespace {

std::string Expected(const std::string& text)
{
    std::string object = "{\"statement\":";
    AppendJsonString(object, text);
    object += ",\"ok\":false,\"answer\":[";
    AppendJsonString(object, text);
    object += ",\"second\"],\"message\":";
    AppendJsonString(object, text);
    object += ",\"word\":\"W\"}";
    return object;
}

TEST(StatementJson, EachStringAsTheHousesJsonWriterWritesIt)
{
    // Lengths around the eight bytes tested at once, each awkward byte at
    // each place; and bytes next to which a borrow could hide one.
    std::vector<std::string> texts = {"", "on kitchen fan", "Fan(s) switched on.", "volume pool music 42"};
    const std::vector<std::string> awkwardOnes = {"\"",   "\\",       "\x01", "\x1f",
                                                  "\x7f", "\xc3\xa9", "\xff", std::string(1, '\0')};
    for (const std::string& awkward : awkwardOnes)
        for (const std::size_t length : {1u, 7u, 8u, 9u, 16u, 17u})
            for (std::size_t at = 0; at < length; ++at) {
                std::string text(length, 'a');
                text.replace(at, 1, awkward);
                texts.push_back(text);
            }
    texts.push_back(std::string("\x20\x21\x1f\x80", 4) + "abcdefgh");
    texts.push_back(std::string("\x21\x00\x20\x5b\x5d\x23", 6) + "abcdefgh");
    for (const std::string& text : texts) {
        std::string elements;
        AppendAnswerLine(elements, text);
        AppendAnswerLine(elements, "second");
        CommandOutcome refused;
        refused.ok = false;
        refused.message = text;
        refused.word = "W";
        std::string object;
        AppendStatementObject(object, text, refused, elements);
        EXPECT_EQ(object, Expected(text)) << testing::PrintToString(text);
    }
}

} // namespace
} // namespace hc
