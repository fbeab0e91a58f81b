#pragma once
// The command console without a window: the log, the command line, the queue
// of composed statements, the console lock, the animation clock, the widget
// display and the garage/security panel. The desktop mirrors this state; the
// shell and the tests drive it directly.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/command/Interpreter.h"
#include "core/command/Parser.h"
#include "core/console/WidgetDisplay.h"
#include "core/seams/Controls.h"
#include "core/seams/Reporter.h"

namespace hc {

// Told of every change the console's window has to mirror.
class ConsoleObserver {
public:
    virtual ~ConsoleObserver() = default;
    virtual void LogAppended(const std::string& /*line*/) {}
    virtual void LogTrimmed(std::size_t /*removedFromFront*/) {}
    virtual void CommandLineChanged(const std::string& /*text*/) {}
    virtual void LockChanged(bool /*enabled*/, int /*cursor*/) {}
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

class TCommandConsole final {
public:
    // FormCreate: the log holds its first line, the queue is empty, the
    // clock at 0, no animation frame yet.
    explicit TCommandConsole(ConsoleControls& controls);
    TCommandConsole(const TCommandConsole&) = delete;
    TCommandConsole& operator=(const TCommandConsole&) = delete;

    // Start-up joins the console with the parser and the house once both
    // exist (they are created after the console), and binds every room of
    // the widget table, top to bottom, to its widgets: the last step of
    // building the house.
    void Attach(TParseLists& parseLists, TInterpreterLinks& interpreterLinks);
    void SetObserver(ConsoleObserver* observer) { observer_ = observer; }
    void SetDialogs(DeviceDialogs* dialogs) { dialogs_ = dialogs; }

    // Binds one room to its widgets and shows its state on them.
    void AssociateRoomNameWithIcons(THouse& house, std::string_view roomName, Widget* hvacWidget, Widget* fanWidget,
                                    Widget* musicWidget, Widget* computerWidget, Widget* coffeeWidget);

    // Command processing.
    // One statement, typed or composed: its echo and its outcome go to the log.
    void ProcessCommand(const std::string& text);
    void ProcessCommand(std::string&& text);
    // A statement too long to be run, known by its start and its length:
    // the front ends that never hold it whole refuse it here.
    void RefuseOverlong(std::string_view head, std::size_t length);
    // The command line could not take the whole of a paste.
    void ReportCutPaste();
    void CommandLineButtonClick();
    void Edit1Enter();
    void SubmitPendingCommands();
    std::vector<std::string>& PendingCommands() { return pendingCommands_; }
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
    MessageReporter& Messages() { return controls_.Messages(); }
    THouse& House();

private:
    void AppendLine(std::string line);
    // After the parse: the echo, then the refusal or the validated outcome.
    void Conclude(std::string echo);

    ConsoleControls& controls_;
    ConsoleObserver* observer_ = nullptr;
    DeviceDialogs* dialogs_ = nullptr;
    TParseLists* parseLists_ = nullptr;
    TInterpreterLinks* interpreterLinks_ = nullptr;

    // One statement at a time: kept between statements only so that their
    // strings keep their buffers.
    ParsedCommand parsed_;
    CommandOutcome outcome_;

    std::deque<std::string> log_;
    std::string commandLine_;
    std::vector<std::string> pendingCommands_;
    bool enabled_ = true;
    int cursor_ = crDefault;

    AnimationState animation_;
    TWidgetDisplay display_;
    int animationPhase_ = 0;
    int coffeeClock_ = 0;
    int timerInterval_ = 300;
};

} // namespace hc
