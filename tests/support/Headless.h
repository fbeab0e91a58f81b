#pragma once
// A freshly built house with its headless console, and views of its log.
#include <string>
#include <vector>

#include "core/console/HeadlessControls.h"
#include "core/seams/Reporter.h"
#include "core/system/HouseSystem.h"
#include "support/RecordingReporter.h"

namespace hc::testing {

// Keeps every line the log gains, also across a trim of the log.
struct AppendedLines final : ConsoleObserver {
    void LogAppended(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

struct Headless {
    Headless() { system.Console().AddObserver(appended); }

    RecordingReporter reporter;
    HeadlessControls controls;
    HouseSystem system{controls, reporter};
    AppendedLines appended;

    TCommandConsole& console() { return system.Console(); }
    TRoom& Room(const std::string& displayName) { return *system.House().FindRoomByName(displayName); }
    RecordingWidget& WidgetNamed(const std::string& controlName) { return *controls.Recording(controlName); }

    // The lines the log gained since `from`.
    std::vector<std::string> LinesSince(std::size_t from) const
    {
        const auto& log = system.Console().Log();
        return {log.begin() + static_cast<std::ptrdiff_t>(from), log.end()};
    }
    // Submits from the command line and returns the lines it appended.
    std::vector<std::string> Run(const std::string& text)
    {
        const std::size_t before = appended.lines.size();
        system.Submit(text);
        return {appended.lines.begin() + static_cast<std::ptrdiff_t>(before), appended.lines.end()};
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            system.Console().Timer1Timer();
    }
};

} // namespace hc::testing
