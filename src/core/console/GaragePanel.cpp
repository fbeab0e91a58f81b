// The garage/security panel: the two radio groups of the console, each
// composing its statement when the user changes its selection.
#include "console/CommandConsole.h"

namespace hc {

// The panel's clicks go through the queue like a dialog's Apply, so the log
// shows the statement each one stands for.
void TCommandConsole::RadioGroup1Click()
{
    RadioGroup& garage = controls_.RadioGroup1();
    if (!garage.IsEnabled())
        return;
    const bool open = garage.ItemIndex() == 0;
    if (open && controls_.RadioGroup2().ItemIndex() == 0)
        controls_.Messages().ShowMessage("Warning: security system is still active.  You should de-activate "
                                         "security system before the security system timer triggers an alarm.");
    pendingCommands_.clear();
    pendingCommands_.push_back(open ? " open garagedoor " : " close garagedoor ");
    SubmitPendingCommands();
}

void TCommandConsole::RadioGroup2Click()
{
    RadioGroup& security = controls_.RadioGroup2();
    if (!security.IsEnabled())
        return;
    const bool enabled = security.ItemIndex() == 0;
    if (enabled && controls_.RadioGroup1().ItemIndex() == 0)
        controls_.Messages().ShowMessage("Warning: Garage door is open.  You should close garage door before the "
                                         "security system activation timer triggers an alarm.");
    pendingCommands_.clear();
    pendingCommands_.push_back(enabled ? " on security " : " off security ");
    SubmitPendingCommands();
}

} // namespace hc
