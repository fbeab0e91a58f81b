#pragma once
// The system as start-up builds it, with the real device dialogs but a
// console without a window: the console's 54 widgets and two radio groups
// are recording objects, message boxes are recorded instead of shown, and
// every log line is kept with the state of the console lock at the moment
// it was written.
#include <QWidget>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/command/InterpreterLinks.h"
#include "core/command/Parser.h"
#include "core/console/CommandConsole.h"
#include "core/console/HeadlessControls.h"
#include "core/house/RoomTable.h"
#include "core/seams/Reporter.h"
#include "core/system/HouseSystem.h"
#include "gui/console/PictureStore.h"
#include "gui/dialogs/CoffeeDialog.h"
#include "gui/dialogs/ComputerDialog.h"
#include "gui/dialogs/DeviceDialogSet.h"
#include "gui/dialogs/FanDialog.h"
#include "gui/dialogs/MusicDialog.h"
#include "gui/dialogs/ThermostatDialog.h"
#include "support/RecordingReporter.h"

namespace hcgui::test {

// One of the console's widgets as the widget table binds it.
struct TableWidget {
    std::string name;
    hc::WidgetKind kind;
    std::string room;
};

inline std::vector<TableWidget> AllWidgets()
{
    std::vector<TableWidget> widgets;
    for (const hc::WidgetRow& row : hc::kWidgetTable) {
        for (const hc::WidgetKind kind : hc::kEveryWidgetKind) {
            if (!row.Widget(kind).empty())
                widgets.push_back({std::string(row.Widget(kind)), kind, std::string(row.RoomName())});
        }
    }
    return widgets;
}

inline const char* KindName(hc::WidgetKind kind)
{
    static constexpr const char* kNames[] = {"HVAC", "Fan", "Music", "Computer", "Coffee"};
    return kNames[static_cast<int>(kind)];
}

class DialogSystem final : private hc::ConsoleObserver {
public:
    // Message boxes are recorded, or, given `boxes`, shown by it.
    explicit DialogSystem(hc::MessageReporter* boxes = nullptr) : messages(boxes != nullptr ? *boxes : reporter)
    {
        dialogs.CreateOthers();
        console.SetDialogs(&dialogs);
        console.AddObserver(*this);
    }
    ~DialogSystem() override
    {
        console.RemoveObserver(*this);
        console.SetDialogs(nullptr);
    }
    DialogSystem(const DialogSystem&) = delete;
    DialogSystem& operator=(const DialogSystem&) = delete;

    // In the start-up's order: the console, the thermostat dialog, the
    // vocabulary, the house bound to the console's widgets, the others.
    hc::RecordingReporter reporter;
    hc::MessageReporter& messages;
    hc::HeadlessControls controls;
    PictureStore pictures;

private:
    std::optional<DeviceDialogSet> dialogSet_;
    hc::StartupChoices ThermostatAfterConsole()
    {
        hc::StartupChoices choices;
        choices.consoleCreated = [this](hc::TCommandConsole& console) {
            dialogSet_.emplace(console, pictures);
            dialogSet_->CreateThermostat();
        };
        return choices;
    }

public:
    hc::HouseSystem root{controls, messages, ThermostatAfterConsole()};
    hc::TCommandConsole& console = root.Console();
    DeviceDialogSet& dialogs = *dialogSet_;
    TThermostat& thermostat = *dialogs.Thermostat();

    struct LoggedLine {
        std::string text;
        bool consoleEnabled;
    };
    std::vector<LoggedLine> logged;
    int lockChanges = 0;

    // A user's click on the console's widget of that name.
    void Click(std::string_view widgetName)
    {
        for (const TableWidget& widget : AllWidgets()) {
            if (widget.name == widgetName)
                console.WidgetClick(widget.kind, *controls.Recording(widgetName));
        }
    }

    // A statement typed into the command line and processed.
    void Type(const std::string& statement)
    {
        console.SetCommandLineText(statement);
        console.CommandLineButtonClick();
    }

    hc::TRoom& Room(std::string_view displayName) { return *console.House().FindRoomByName(displayName); }

    DeviceDialogWindow& Dialog(hc::WidgetKind kind) { return *dialogs.Dialog(kind); }

private:
    void LogAppended(const std::string& line) override { logged.push_back({line, console.IsEnabled()}); }
    void LockChanged(bool) override { ++lockChanges; }
};

} // namespace hcgui::test
