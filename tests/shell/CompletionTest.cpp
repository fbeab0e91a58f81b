// Tab completion over the vocabulary's keywords and the shell's directives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/command/Parser.h"
#include "shell/Completion.h"
#include "support/RecordingReporter.h"

namespace {

using hc::shell::WordCompleter;

WordCompleter ShellCompleter()
{
    return WordCompleter(hc::shell::VocabularyKeywords(),
                         {std::begin(hc::shell::kDirectives), std::end(hc::shell::kDirectives)});
}

std::size_t End(const std::string& line)
{
    return line.size();
}

struct FirstTab {
    const char* line;
    std::size_t cursor; // npos: at the end
    const char* insert;
};

TEST(Completion, FirstTabCompletesAsFarAsTheCandidatesAgree)
{
    // clang-format off
    const FirstTab cases[] = {
        {"on kit", std::string::npos, "chen "},
        {"KIT", std::string::npos, "CHEN "},
        {"on Kit", std::string::npos, "chen "},
        {"kIT", std::string::npos, "CHEN "},
        {"on kit fan", 6, "chen "},              // the word left of the cursor
        {"on kitfan", 6, "chen "},
        {"therm", std::string::npos, "ostattemperature "},
        {"kitchen", std::string::npos, " "},     // complete already: the blank
        {"on", std::string::npos, " "},
        {"of", std::string::npos, "f"},          // OFF and OFFICE agree this far
        {"bedr", std::string::npos, "oom"},
        {"s", std::string::npos, ""},            // four candidates, no common letter more
        {"x", std::string::npos, ""},
        {"a/c", std::string::npos, ""},          // nicknames are not offered
        {":t", std::string::npos, "ick "},       // :tick takes a count
        {":q", std::string::npos, "uit"},        // :quit takes nothing
        {":s", std::string::npos, "tatus"},      // nor does :status
        {":T", std::string::npos, ""},           // directives as they are spelt
        {" :t", std::string::npos, ""},          // a directive begins the line
        {"on :q", std::string::npos, ""},
        {"on kitchen :t", std::string::npos, ""},
    };
    // clang-format on
    for (const FirstTab& c : cases) {
        WordCompleter completer = ShellCompleter();
        const std::string line = c.line;
        const auto answer = completer.Tab(line, c.cursor == std::string::npos ? End(line) : c.cursor);
        EXPECT_EQ(answer.insert, c.insert) << '"' << c.line << '"';
        EXPECT_TRUE(answer.candidates.empty()) << '"' << c.line << '"';
    }
}

struct SecondTab {
    const char* line;
    std::vector<std::string> listed;
};

TEST(Completion, SecondTabListsTheCandidatesInOrder)
{
    const SecondTab cases[] = {
        {"s", {"securitysystem", "set", "show", "speed"}},
        {"S", {"SECURITYSYSTEM", "SET", "SHOW", "SPEED"}},
        {"on s", {"on securitysystem", "on set", "on show", "on speed"}},
        {"off", {"off", "office"}},
        {"o", {"off", "office", "on", "open"}},
        {"show bedroom", {"show bedroom1", "show bedroom2", "show bedroom3", "show bedroom4", "show bedroom5"}},
        {":", {":quit", ":status", ":tick"}},
    };
    for (const SecondTab& c : cases) {
        WordCompleter completer = ShellCompleter();
        const std::string line = c.line;
        ASSERT_EQ(completer.Tab(line, line.size()).insert, "") << line;
        auto listed = completer.Tab(line, line.size()).candidates;
        // Listed as the words would be inserted: the start as typed.
        const std::size_t word = line.rfind(' ') == std::string::npos ? 0 : line.rfind(' ') + 1;
        std::vector<std::string> expected;
        for (const std::string& full : c.listed)
            expected.push_back(full.substr(word));
        EXPECT_EQ(listed, expected) << line;
        EXPECT_EQ(completer.Tab(line, line.size()).candidates, expected) << "a third Tab lists again: " << line;
    }
}

TEST(Completion, AnEmptyWordOffersEveryKeywordAndAtTheStartTheDirectives)
{
    std::vector<std::string> keywords;
    for (const std::string_view keyword : hc::shell::VocabularyKeywords()) {
        std::string lower(keyword);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; });
        keywords.push_back(lower);
    }
    std::sort(keywords.begin(), keywords.end());

    WordCompleter afterAWord = ShellCompleter();
    afterAWord.Tab("on ", 3);
    EXPECT_EQ(afterAWord.Tab("on ", 3).candidates, keywords);

    std::vector<std::string> withDirectives = keywords;
    withDirectives.insert(withDirectives.begin(), {":quit", ":status", ":tick"});
    WordCompleter atTheStart = ShellCompleter();
    atTheStart.Tab("", 0);
    EXPECT_EQ(atTheStart.Tab("", 0).candidates, withDirectives);
}

TEST(Completion, OnlyATabOnTheSameUnfinishedLineLists)
{
    WordCompleter completer = ShellCompleter();
    completer.Tab("s", 1);
    EXPECT_TRUE(completer.Tab("se", 2).candidates.empty()) << "the line changed: a first Tab again";
    EXPECT_EQ(completer.Tab("se", 2).candidates, (std::vector<std::string>{"securitysystem", "set"}));

    // The cursor moved: a first Tab again.
    completer.Tab("on s fan", 4);
    EXPECT_TRUE(completer.Tab("on s fan", 8).candidates.empty());

    // A new line forgets the last Tab.
    completer.Tab("s", 1);
    completer.NewLine();
    EXPECT_TRUE(completer.Tab("s", 1).candidates.empty());

    // A Tab that completed "of" to "off" leaves that line unfinished: the
    // next Tab on it lists.
    WordCompleter extended = ShellCompleter();
    EXPECT_EQ(extended.Tab("of", 2).insert, "f");
    EXPECT_EQ(extended.Tab("off", 3).candidates, (std::vector<std::string>{"off", "office"}));

    // After a whole word was completed nothing is pending.
    WordCompleter whole = ShellCompleter();
    EXPECT_EQ(whole.Tab("kit", 3).insert, "chen ");
    EXPECT_TRUE(whole.Tab("kitchen ", 8).candidates.empty());
}

// Every word completion offers is one the language reads as itself, in the
// class the vocabulary gives it.
TEST(Completion, EveryKeywordOfferedIsReadByTheVocabulary)
{
    hc::RecordingReporter reporter;
    const hc::TParseLists lists(reporter);
    const auto keywords = hc::shell::VocabularyKeywords();
    ASSERT_FALSE(keywords.empty());
    int byClass[4] = {};
    for (const std::string_view keyword : keywords) {
        const auto expanded = lists.ExpandNickname(keyword);
        EXPECT_TRUE(expanded.found) << keyword;
        EXPECT_EQ(expanded.keyword, keyword);
        const auto found = lists.FindTokenClass(keyword);
        ASSERT_TRUE(found.found) << keyword;
        ASSERT_GE(found.tokenClass, hc::kSystemWord);
        ASSERT_LE(found.tokenClass, hc::kActionWord);
        ++byClass[found.tokenClass];
    }
    EXPECT_TRUE(reporter.messages.empty());
    // Ten systems, eighteen rooms and ALL, and the actions.
    EXPECT_EQ(byClass[hc::kSystemWord], 10);
    EXPECT_EQ(byClass[hc::kAreaWord], 19);
    EXPECT_GT(byClass[hc::kActionWord], 0);
}

} // namespace
