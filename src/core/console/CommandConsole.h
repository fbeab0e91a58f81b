#pragma once
// The command console without a window: the log, the command line, the queue
// of composed statements, the console lock, the animation clock, the widget
// display and the garage/security panel. The desktop mirrors this state; the
// shell and the tests drive it directly.
#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/command/InterpreterLinks.h"
#include "core/command/Parser.h"
#include "core/console/WidgetDisplay.h"
#include "core/seams/Controls.h"
#include "core/seams/Reporter.h"

namespace hc {

// The log's echo of every statement, before the statement as given.
inline constexpr std::string_view kUserCommandEcho = "User command: ";

// Told of every change the console's window has to mirror, and of each
// statement's outcome once its lines are in the log.
class ConsoleObserver {
public:
    virtual ~ConsoleObserver() = default;
    virtual void LogAppended(const std::string& /*line*/) {}
    // The statement as echoed (without "User command: "), once its lines are
    // in the log; the outcome tells whether it was refused, and its message
    // and word why (its answer is the log's last line).
    virtual void StatementConcluded(std::string_view /*statement*/, const CommandOutcome& /*outcome*/) {}
    virtual void LogTrimmed(std::size_t /*removedFromFront*/) {}
    virtual void CommandLineChanged(const std::string& /*text*/) {}
    // The cursor goes with the flag (Cursor()).
    virtual void LockChanged(bool /*enabled*/) {}
    // A tick of the clock completed a simulated minute (the coffee pots
    // have just aged); what else runs on simulated time steps here.
    virtual void SimulatedMinute() {}
};

// The device dialogs as the widget clicks reach them.
class DeviceDialogs {
public:
    virtual ~DeviceDialogs() = default;
    virtual void AcceptBitBtnPopup(WidgetKind kind, Widget& widget) = 0;
};

inline constexpr int crDefault = 0;
inline constexpr int crNo = -18;

inline constexpr std::size_t kLogTrimAbove = 500;
inline constexpr std::size_t kLogTrimTo = 250;

// Timer1's interval as designed, in milliseconds.
inline constexpr int kDesignTimerInterval = 300;

class TCommandConsole final {
public:
    // FormCreate: the log holds its first line, the queue is empty, the
    // clock at 0, no animation frame yet. Start-up creates the vocabulary
    // and the house after the console (HouseSystem): the console is told
    // where both will be and uses neither before its first statement, tick
    // or click.
    TCommandConsole(ConsoleControls& controls, MessageReporter& messages, TParseLists* parseLists,
                    TInterpreterLinks* interpreterLinks);
    TCommandConsole(const TCommandConsole&) = delete;
    TCommandConsole& operator=(const TCommandConsole&) = delete;
    // Back to the state FormCreate left: one line in the log, the command
    // line and the queue empty, unlocked, the clock at 0 with its interval
    // of 300 ms, no animation frame and "Display animation" ticked. The
    // observers and the dialogs stay attached and are not told: this is a
    // front end starting over (HouseSystem::Reset), not a change a user
    // makes.
    void Reset();
    // Observers are told in the order they were added.
    void AddObserver(ConsoleObserver& observer);
    void RemoveObserver(ConsoleObserver& observer);
    void SetDialogs(DeviceDialogs* dialogs) { dialogs_ = dialogs; }

    // Binds one room to its widgets and shows its state on them.
    void AssociateRoomNameWithIcons(THouse& house, std::string_view roomName, Widget* hvacWidget, Widget* fanWidget,
                                    Widget* musicWidget, Widget* computerWidget, Widget* coffeeWidget);
    // The same for a room already in hand, as a rebuilt house's rooms are.
    void AssociateRoomWithIcons(TRoom& room, Widget* hvacWidget, Widget* fanWidget, Widget* musicWidget,
                                Widget* computerWidget, Widget* coffeeWidget);

    // Command processing.
    // One statement, typed or composed: its echo and its outcome go to the log.
    // The echo is the text's one copy: the parser keeps the text itself.
    void ProcessCommand(std::string text);
    // A statement too long to be run, known by its start and its length:
    // the front ends that never hold it whole refuse it here.
    void RefuseOverlong(std::string_view head, std::size_t length);
    // The command line could not take the whole of a paste.
    void ReportCutPaste();
    void CommandLineButtonClick();
    // What the button does with a line, for a front end without a command
    // line of its own (the shell): the log trimmed, a line with a word in it
    // processed. The command line is neither read nor changed, so no
    // observer hears of a line typed and emptied that nobody sees.
    void SubmitLine(std::string&& text);
    // Above 500 lines the log is cut to its last 250: the command line does
    // this before each submission, and so does every other source that is no
    // dialog of the user's (a network bridge), lest the log grow for ever.
    void TrimLog();
    void Edit1Enter();
    // The one way in for composed statements: a dialog's Apply, the panel's
    // radio groups, a network bridge. The statements replace the queue and
    // run through it in order, each echoed and answered in the log. A dialog
    // or the panel leaves the log as it is (only the command line trims
    // it); a source that is no control of the console's own asks for the
    // log's bound first, lest a house served for weeks grow its log for ever.
    enum class LogBound { AsIs, Trimmed };
    void Submit(std::span<const std::string> statements, LogBound bound = LogBound::AsIs);
    // Empty whenever no submission runs.
    const std::vector<std::string>& PendingCommands() const { return pendingCommands_; }
    const std::deque<std::string>& Log() const { return log_; }
    const std::string& CommandLineText() const { return commandLine_; }
    void SetCommandLineText(std::string text);

    // The console lock.
    void DisableConsole();
    void EnableConsole();
    void ReturnToConsole() { EnableConsole(); }
    bool IsEnabled() const { return enabled_; }
    int Cursor() const { return cursor_; }

    // The animation timer and "Display animation".
    void Timer1Timer();
    // Runs after the check box has taken its new state.
    void CheckBox1Click(bool ticked);
    bool DisplayAnimation() const { return animation_.displayAnimation; }
    const AnimationState& Animation() const { return animation_; }
    int AnimationPhase() const { return animationPhase_; }
    int CoffeeClock() const { return coffeeClock_; }
    int TimerInterval() const { return timerInterval_; }
    void SetTimerInterval(int milliseconds) { timerInterval_ = milliseconds; }

    // The garage/security panel; each runs after its group's selection changed.
    void RadioGroup1Click();
    void RadioGroup2Click();

    // Widget clicks: BitBtn1Click to BitBtn5Click by kind.
    void WidgetClick(WidgetKind kind, Widget& widget);

    TWidgetDisplay& Display() { return display_; }
    MessageReporter& Messages() { return messages_; }
    THouse& House();

private:
    void SubmitPendingCommands();
    void AppendLine(std::string&& line);
    // An empty string for the next log line, with the buffer of a line that
    // trimming let go where there is one.
    std::string SpareLine();

    ConsoleControls& controls_;
    MessageReporter& messages_;
    std::vector<ConsoleObserver*> observers_;
    DeviceDialogs* dialogs_ = nullptr;
    TParseLists* const parseLists_;
    TInterpreterLinks* const interpreterLinks_;

    // One statement at a time: the outcome is kept between statements so
    // that its message keeps its buffer. Its word and answer move into the
    // log, so nothing of a long line stays behind.
    CommandOutcome outcome_;

    std::deque<std::string> log_;
    // The buffers of trimmed lines, handed to the next echoes and answers:
    // a busy console then appends its lines without asking for memory. Only
    // short lines' buffers are kept, so a long line is let go at its trim.
    std::vector<std::string> spareLines_;
    std::string commandLine_;
    std::vector<std::string> pendingCommands_;
    bool enabled_ = true;
    int cursor_ = crDefault;

    AnimationState animation_;
    TWidgetDisplay display_;
    int animationPhase_ = 0;
    int coffeeClock_ = 0;
    int timerInterval_ = kDesignTimerInterval;
};

} // namespace hc
