// The garage/security panel: the two radio groups of the console, each
// composing its statement when the user changes its selection.
#include "core/console/CommandConsole.h"
#include "core/console/PanelStatements.h"

namespace hc {
namespace {

struct PanelGroup {
    // Shown when the group's first item is selected while the other group
    // shows its first item too.
    const char* warning;
    std::string_view firstStatement;
    std::string_view secondStatement;
};

constexpr PanelGroup kGarageDoor{
    "Warning: security system is still active.  You should de-activate security system before the security system "
    "timer triggers an alarm.",
    GarageDoorStatement(true), GarageDoorStatement(false)};
constexpr PanelGroup kSecuritySystem{
    "Warning: Garage door is open.  You should close garage door before the security system activation timer "
    "triggers an alarm.",
    SecurityStatement(true), SecurityStatement(false)};

// The panel's clicks go through the queue like a dialog's Apply, so the log
// shows the statement each one stands for. A disabled group is being moved
// by a statement and composes nothing.
void PanelClick(TCommandConsole& console, const RadioGroup& group, const RadioGroup& other, const PanelGroup& rules)
{
    if (!group.IsEnabled())
        return;
    const bool first = group.ItemIndex() == 0;
    if (first && other.ItemIndex() == 0)
        console.Messages().ShowMessage(rules.warning);
    const std::string statement(first ? rules.firstStatement : rules.secondStatement);
    console.Submit({&statement, 1});
}

} // namespace

void TCommandConsole::RadioGroup1Click()
{
    PanelClick(*this, controls_.RadioGroup1(), controls_.RadioGroup2(), kGarageDoor);
}

void TCommandConsole::RadioGroup2Click()
{
    PanelClick(*this, controls_.RadioGroup2(), controls_.RadioGroup1(), kSecuritySystem);
}

} // namespace hc
