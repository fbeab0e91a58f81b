#pragma once
// The whole system, built once in the start-up order and owned in one place:
// the console, the vocabulary and the house bound to the console's widgets.
// Every front end (the desktop, the shell, the tests, the fuzzer) starts
// from it with its own controls and its own way of showing messages; what
// follows the house from outside observes it here, and what changes it from
// outside is a statement submitted here, so the log shows it and the
// language validates it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/command/InterpreterLinks.h"
#include "core/command/Parser.h"
#include "core/console/CommandConsole.h"
#include "core/house/House.h"
#include "core/seams/Controls.h"
#include "core/seams/Reporter.h"

namespace hc {

// What a front end chooses for the system it starts.
struct StartupChoices {
    // Of the number words; the desktop passes the user's own.
    std::string decimalSeparator = ".";
    // Runs once the console exists, before the vocabulary is read and the
    // house is built: the desktop creates its thermostat dialog here, the
    // window that start-up creates between those two.
    std::function<void(TCommandConsole&)> consoleCreated;
};

class HouseSystem final {
public:
    // The console, the vocabulary, then the house: the door and the security
    // system start as the controls' radio groups show, and every room of the
    // widget table, top to bottom, is bound to its widgets, which show its
    // state from then on. The controls and the reporter must outlive the
    // system.
    HouseSystem(ConsoleControls& controls, MessageReporter& messages, StartupChoices choices = {});
    HouseSystem(const HouseSystem&) = delete;
    HouseSystem& operator=(const HouseSystem&) = delete;

    // Console().AddObserver for the log and each statement's outcome.
    TCommandConsole& Console() { return console_; }
    const TCommandConsole& Console() const { return console_; }
    TParseLists& ParseLists() { return parseLists_; }
    TInterpreterLinks& InterpreterLinks() { return interpreterLinks_; }
    // House().Observers() for every change of an appliance, the door or the
    // security system.
    THouse& House() { return interpreterLinks_.House(); }
    const THouse& House() const { return interpreterLinks_.House(); }
    ConsoleControls& Controls() { return controls_; }
    MessageReporter& Messages() { return console_.Messages(); }

    // Back to the state the system was built in, as a new one built over
    // the same controls, reporter and choices would be: the console as
    // FormCreate left it, the house built anew from the radio groups and
    // bound to the widgets. The controls are their owner's to put back to
    // their design first (HeadlessControls::Reset), as a new system would
    // find them. Observers and dialogs stay attached; the vocabulary, which
    // no statement changes, is kept, and the front end's step is not run
    // again. Rooms and devices taken from House() before are gone.
    void Reset();

    // Types the text into the command line and presses the button. Composed
    // statements go through Console().Submit, as a dialog's Apply sends them.
    void Submit(std::string text);

private:
    void BindWidgets();

    ConsoleControls& controls_;
    // Each row's widgets of the widget table, as the controls named them at
    // start-up: the controls outlive the system with the same widgets, so a
    // reset binds them again without looking them up.
    std::vector<std::array<Widget*, kWidgetKinds>> rowWidgets_;
    TCommandConsole console_;
    TParseLists parseLists_;
    TInterpreterLinks interpreterLinks_;
};

} // namespace hc
