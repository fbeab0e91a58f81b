#include "core/system/HouseSystem.h"

#include <array>
#include <utility>

#include "core/house/RoomTable.h"

namespace hc {
namespace {

// The front end's step between the console and the vocabulary, run where
// the member list reaches the vocabulary: members are built in the order
// they are declared, and that order is the start-up's.
MessageReporter& AfterConsole(const StartupChoices& choices, TCommandConsole& console, MessageReporter& messages)
{
    if (choices.consoleCreated)
        choices.consoleCreated(console);
    return messages;
}

} // namespace

HouseSystem::HouseSystem(ConsoleControls& controls, MessageReporter& messages, StartupChoices choices)
    : controls_(controls), console_(controls, messages, &parseLists_, &interpreterLinks_),
      parseLists_(AfterConsole(choices, console_, messages)), interpreterLinks_(controls)
{
    parseLists_.SetDecimalSeparator(std::move(choices.decimalSeparator));
    rowWidgets_.reserve(kWidgetTable.size());
    for (const WidgetRow& row : kWidgetTable) {
        std::array<Widget*, kWidgetKinds>& widgets = rowWidgets_.emplace_back();
        for (std::size_t kind = 0; kind < kWidgetKinds; ++kind) {
            if (!row.widgets[kind].empty())
                widgets[kind] = controls_.FindWidget(row.widgets[kind]);
        }
    }
    BindWidgets();
}

void HouseSystem::Reset()
{
    console_.Reset();
    parseLists_.ClearWordList();
    interpreterLinks_.BuildHouse();
    BindWidgets();
}

// The last step of building the house. The house was just built from the
// room table, so each row's room is found by its place in the build rather
// than by a walk comparing names: the reset between fuzz inputs binds every
// room again.
void HouseSystem::BindWidgets()
{
    for (std::size_t i = 0; i < kWidgetTable.size(); ++i) {
        const std::array<Widget*, kWidgetKinds>& widgets = rowWidgets_[i];
        TRoom& room = House().BuiltRoom(static_cast<std::size_t>(kWidgetTable[i].room));
        console_.AssociateRoomWithIcons(room, widgets[0], widgets[1], widgets[2], widgets[3], widgets[4]);
    }
}

void HouseSystem::Submit(std::string text)
{
    console_.SetCommandLineText(std::move(text));
    console_.CommandLineButtonClick();
}

} // namespace hc
