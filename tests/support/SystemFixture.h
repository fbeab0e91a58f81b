#pragma once
// A freshly started system for the interpreter tests: the console, the
// vocabulary and the house as start-up builds them, plus helpers that read
// the log and compare snapshots line by line.
#include <cstddef>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/console/HeadlessControls.h"
#include "core/house/House.h"
#include "core/house/Room.h"
#include "core/seams/Reporter.h"
#include "core/system/HouseSystem.h"
#include "support/RecordingReporter.h"
#include "support/Snapshot.h"

namespace hc {

inline const std::string kStartLine = "Awaiting command line input.";

// The log lines of one statement: its echo, then what the console wrote.
inline std::vector<std::string> Logged(const std::string& statement, const std::vector<std::string>& lines)
{
    std::vector<std::string> all{"User command: " + statement};
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

// A refusal is logged as its message, one blank and the (empty) word.
inline std::string Failed(const std::string& message)
{
    return message + " ";
}

inline std::vector<std::string> SnapshotLines(const SystemSnapshot& snapshot)
{
    std::vector<std::string> lines;
    std::istringstream in(snapshot.text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The lines of `after` that differ from `before` at the same place; the
// snapshot of this house always has the same number of lines.
inline std::vector<std::string> ChangedLines(const SystemSnapshot& before, const SystemSnapshot& after,
                                             bool withWidgets = true)
{
    const std::vector<std::string> old = SnapshotLines(before);
    const std::vector<std::string> now = SnapshotLines(after);
    std::vector<std::string> changed;
    if (old.size() != now.size()) {
        changed.push_back("line count " + std::to_string(old.size()) + " -> " + std::to_string(now.size()));
        return changed;
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (old[i] != now[i] && (withWidgets || !now[i].starts_with("widget "))) {
            changed.push_back(now[i]);
        }
    }
    return changed;
}

// What the house itself shows changed: widget faces are the display's concern.
inline std::vector<std::string> ChangedHouseLines(const SystemSnapshot& before, const SystemSnapshot& after)
{
    return ChangedLines(before, after, false);
}

struct FreshSystem {
    RecordingReporter reporter;
    HeadlessControls controls;
    HouseSystem system{controls, reporter};

    SystemSnapshot Snapshot() { return TakeSnapshot(system, controls); }

    // Types the statement, presses the button and returns the lines it added.
    std::vector<std::string> Submit(const std::string& statement)
    {
        const std::size_t before = system.Console().Log().size();
        system.Submit(statement);
        const auto& log = system.Console().Log();
        if (log.size() < before) {
            return {"log shrank from " + std::to_string(before) + " to " + std::to_string(log.size()) + " lines"};
        }
        return {log.begin() + static_cast<std::ptrdiff_t>(before), log.end()};
    }

    std::vector<std::string> Log() const
    {
        const auto& log = system.Console().Log();
        return {log.begin(), log.end()};
    }

    TRoom& Room(std::string_view keyword)
    {
        for (TRoom* room = system.House().RoomList; room != nullptr; room = room->Next) {
            if (room->RoomKeyword == keyword) {
                return *room;
            }
        }
        throw std::logic_error("no room " + std::string(keyword));
    }

    std::vector<TRoom*> Rooms()
    {
        std::vector<TRoom*> rooms;
        for (TRoom* room = system.House().RoomList; room != nullptr; room = room->Next) {
            rooms.push_back(room);
        }
        return rooms;
    }
};

// One statement on a freshly built house: the lines it logs after its echo,
// and the house lines of the snapshot that it changes. No changes means that
// nothing at all may change, the widgets and radio groups included.
struct StatementCase {
    std::string statement;
    std::vector<std::string> lines;
    std::vector<std::string> changes;
};

inline void ExpectOnFreshHouse(const std::vector<StatementCase>& cases)
{
    for (const StatementCase& c : cases) {
        SCOPED_TRACE("statement: \"" + c.statement + "\"");
        FreshSystem fresh;
        ASSERT_EQ(fresh.Log(), std::vector<std::string>{kStartLine});
        const SystemSnapshot before = fresh.Snapshot();
        EXPECT_EQ(fresh.Submit(c.statement), Logged(c.statement, c.lines));
        const SystemSnapshot after = fresh.Snapshot();
        if (c.changes.empty()) {
            EXPECT_THAT(ChangedLines(before, after), ::testing::IsEmpty());
        } else {
            EXPECT_EQ(ChangedHouseLines(before, after), c.changes);
        }
        EXPECT_THAT(fresh.reporter.messages, ::testing::IsEmpty());
        EXPECT_EQ(fresh.system.Console().CommandLineText(), "");
    }
}

} // namespace hc
