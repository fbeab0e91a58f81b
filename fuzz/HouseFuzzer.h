#pragma once
// Drives the whole headless system with arbitrary input and stops the run at
// the first broken invariant.
//
// The input is split at '\n'; each piece is one step. A piece that begins with
// the byte 0x01 and has a second byte is a control step chosen by that byte
// (the rest of the piece is its text); every other piece is typed into the
// command line and submitted.
//
//   0x00-0x7F  that many ticks of the clock, plus one
//   0x80-0x8F  a click on "Display animation"
//   0x90-0x97  a click on garage item (byte & 3); 0x98-0x9F security item
//   0xA0-0xAF  the text submitted ((byte & 15) + 1) * 16 times
//   0xB0-0xBF  the text, split at 0x02, queued and submitted as a dialog does
//   0xC0-0xCF  ((byte & 15) + 1) * 8 ticks while the console is locked
//   0xD0-0xDF  the text typed, then the command line gains the focus
//   0xE0-0xEF  a device dialog's Apply: dialog (byte % 5), room and controls
//              from the text's bytes; its statements must all be accepted
//   0xF0-0xFF  a device dialog opened for a room (dialog byte % 5, the room
//              from the text's first byte) and used through its model: the
//              rest of the text is events on its boxes, sliders, spinners and
//              radio groups, then Apply, whose statements must be accepted
//
// A run takes no more steps once they would pass 5000 statements and ticks.
//
// A second system, built the same way, runs every statement one step ahead
// through the parser and the validator directly. Its outcome says whether the
// statement is refused and what the log must gain; the two systems are
// compared whole at the end of every run.
//
// The rules of the house and of the widgets are checked after every step for
// the rooms the step touched (their appliances or their widgets changed), and
// for all of them when the animation changed, where a room's rules and its
// HVAC and music widgets, which follow from its appliances alone, are checked
// again only if those or the two widgets changed; a statement that must
// change nothing is checked against a plain copy of the state taken at its
// echo.
//
// One fuzzer runs every input: it is reset after each (Reset), and its
// replay checks after every input that the reset left it as a new one is.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "HouseState.h"
#include "core/command/ParsedCommand.h"
#include "core/console/HeadlessControls.h"
#include "core/system/HouseSystem.h"

namespace hc::fuzz {

// Breaks off the run with the step and the invariant on standard error.
[[noreturn]] void Fail(const std::string& what);

// Remembers the last message; the panel's two warnings are the only ones a
// run may ever show.
class CountingReporter final : public MessageReporter {
public:
    void ShowMessage(const std::string& text) override
    {
        last = text;
        ++count;
    }
    void Clear()
    {
        last.clear();
        count = 0;
    }
    std::string last;
    int count = 0;
};

// The lines and trims of the log, as the console reports them.
class LogWatch final : public ConsoleObserver {
public:
    LogWatch(HouseSystem& system, const std::vector<const RecordingWidget*>& widgets)
        : system_(system), widgets_(widgets)
    {}
    void LogAppended(const std::string& line) override;
    void LogTrimmed(std::size_t removedFromFront) override;

    // Starts a batch of statements; the state is taken before and after
    // every statement whose flag is set, at the boundaries that the
    // expected line counts give.
    void Begin(const std::vector<std::size_t>& expectedCounts, const std::vector<bool>& watched);
    void End();
    // Forgets the last batch.
    void Clear();

    // The lines of the batch; their buffers serve the batches that follow.
    std::size_t LineCount() const { return lineCount_; }
    const std::string& Line(std::size_t i) const { return lines_[i]; }

    std::vector<std::size_t> trims;      // lines removed, per trim
    std::vector<std::size_t> sizeAtTrim; // the log's size right after it
    // Per statement of the batch: the state at its echo and, where the
    // statement changed it, after it; how many of the two were looked at,
    // and whether the statement changed the state.
    std::vector<std::pair<HouseState, HouseState>> watchedStates;
    std::vector<int> statesTaken;
    std::vector<bool> stateChanged;

private:
    void Boundary(std::size_t appendedSoFar);
    // The state after statement k, against the state at its echo.
    void After(std::size_t k);

    HouseSystem& system_;
    const std::vector<const RecordingWidget*>& widgets_;
    std::vector<std::size_t> starts_;
    std::vector<bool> watched_;
    std::vector<std::string> lines_;
    std::size_t lineCount_ = 0;
};

// What the shadow system made of one statement. A run keeps its verdicts
// from statement to statement, so their buffers are written over.
struct Verdict {
    bool parsed = false;
    CommandOutcome outcome;
    // What ProcessCommand must append: the echo, then at most one more.
    std::string lines[2];
    std::size_t lineCount = 0;
    bool Refused() const { return !outcome.ok; }
    const std::string& Last() const { return lines[lineCount - 1]; }
};

// What the timer or "Display animation" last put on a widget, valid while
// no refresh has touched the widget since.
struct WidgetMemo {
    std::optional<Picture> glyph;
    int glyphSets = 0;
    std::optional<std::string> caption;
    int captionSets = 0;
};

// A room of the widget table with the console's widgets for it, looked up
// once: bindings never change, and every step checks that they did not.
struct BoundRoom {
    TRoom* room = nullptr;
    RecordingWidget* hvac = nullptr;
    RecordingWidget* fan = nullptr;
    RecordingWidget* music = nullptr;
    RecordingWidget* computer = nullptr;
    RecordingWidget* coffee = nullptr;
    // As the room stood when its rules last held; checked again only when
    // this changes or the animation did.
    bool verified = false;
    RoomState state;
    int widgetSets = 0;
    // Of those, the sets on the HVAC and music widgets, whose faces follow
    // from the appliances alone.
    int stillSets = 0;
    // The caption sets on the fan widget, whose caption too follows from
    // the appliances alone while the frames turn.
    int fanCaptionSets = 0;
};

class HouseFuzzer {
public:
    HouseFuzzer();
    HouseFuzzer(const HouseFuzzer&) = delete;
    HouseFuzzer& operator=(const HouseFuzzer&) = delete;

    // One input, from the start state: a fuzzer just built, or reset since
    // its last run.
    void Run(std::string_view input);
    // Both systems and their controls back to the start state, and the
    // checks with them: the next run finds what a new fuzzer would, without
    // the cost of building the systems again.
    void Reset();
    // Where this fuzzer's start state differs from a new one's, in words;
    // empty where it does not. For the harness's own replay, after a reset.
    std::string DifferenceFrom(HouseFuzzer& fresh);

private:
    void Start();
    void Step(std::string_view piece);
    void Control(std::uint8_t op, std::string_view text);

    enum class Route { CommandLine, Queue };
    void Statements(std::span<const std::string> texts, Route route, bool composed);
    // One statement's text as a step gives it, submitted as often as asked.
    void Statement(std::string_view text, int times = 1);
    void Judge(const std::string& text, Verdict& verdict);
    void Ticks(int count, bool locked);
    void ClickAnimation();
    void ClickPanel(bool garage, int index);
    void TypeThenFocus(std::string_view text);
    void DialogApply(int dialog, std::string_view controls);
    void DialogSession(int dialog, std::string_view events);
    void ThermostatSession(TRoom& room, std::string_view events);
    void MusicSession(TRoom& room, std::string_view events);
    void FanSession(TRoom& room, std::string_view events);
    void ComputerSession(TRoom& room, std::string_view events);
    void CoffeeSession(TRoom& room, std::string_view events);
    // The dialog's statements through the queue, as its Apply submits them.
    void SubmitComposed(const std::vector<std::string>& statements);
    void CheckDialogMessages();

    void CheckAll();
    void CheckPanel();
    // The HVAC and music widgets, and the fan's caption where it was set
    // since it last held, only with stillToo.
    void CheckRoomWidgets(const BoundRoom& row, bool stillToo);
    void CheckMessages(int allowed);
    void CheckTwins();

    CountingReporter reporter_;
    CountingReporter shadowReporter_;
    CountingReporter dialogReporter_; // the dialogs' own message boxes
    int dialogMessagesSeen_ = 0;
    HeadlessControls controls_;
    HouseSystem system_{controls_, reporter_};
    HeadlessControls shadowControls_;
    HouseSystem shadow_{shadowControls_, shadowReporter_};
    std::vector<const RecordingWidget*> widgets_;
    std::vector<const RecordingWidget*> shadowWidgets_;
    LogWatch watch_{system_, widgets_};
    HouseState lockedBefore_, lockedAfter_;
    // The animation as the widgets were last checked against it. A new
    // frame, or a memo made or dropped by a tick, has the rooms that show
    // the animation checked again; "Display animation" clicked, every room.
    AnimationState checkedAnimation_;
    bool everyRoomDirty_ = true;
    bool animatedRoomsDirty_ = true;
    int messagesSeen_ = 0;
    std::map<const RecordingWidget*, WidgetMemo> memos_;
    std::map<const RecordingWidget*, Picture> startGlyphs_;
    std::vector<BoundRoom> bound_;
    // Kept from step to step for their buffers.
    std::string statement_;
    std::vector<std::string> queued_;
    std::vector<Verdict> verdicts_;
    std::vector<std::size_t> lineCounts_;
    std::vector<bool> refused_;
    std::vector<std::int32_t> ages_;
};

// The one fuzzer that the entry point runs every input on.
HouseFuzzer& ReusedFuzzer();

// The step being run and the input it belongs to, for the failure message:
// "start" or "end", or the step's number and its text, which must outlive it.
void SetCurrentStep(std::string_view label);
void SetCurrentStep(int number, std::string_view piece);
void SetInputName(std::string name);

} // namespace hc::fuzz
