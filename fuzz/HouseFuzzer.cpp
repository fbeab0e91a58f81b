/*
 * Reads the input as steps separated by newlines and drives two houses with them: the system
 * through its console, and a twin whose parser and validator say beforehand what each statement
 * must answer. A piece that begins with byte 1 is a control step, such as ticks, clicks or a
 * dialog; other pieces are typed at the command line. CheckAll and CheckMessages hold the system
 * to its rules along the way, and CheckTwins compares both houses at the end. Ticks and clicks
 * must therefore reach both systems. A broken rule ends the process in Fail; Reset must come
 * between two runs.
 */
#include "HouseFuzzer.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/dialogs/ComputerControls.h"
#include "core/dialogs/DialogRules.h"
#include "core/dialogs/FanControls.h"
#include "core/dialogs/MusicControls.h"
#include "core/dialogs/ThermostatControls.h"
#include "core/house/RoomTable.h"
#include "support/HouseRules.h"
#include "support/PanelClicks.h"

namespace hc::fuzz {
namespace {

// The step being run, put in words only when a check fails: a step's text
// is a view into the input, which outlives the run.
std::string_view currentLabel = "start";
// 0 means that currentLabel names the step; any other number goes with currentPiece.
int currentNumber = 0;
std::string_view currentPiece;
std::string inputName;

// Steps that would take the run past this many statements and ticks are
// dropped, so that a short input cannot ask for minutes of work.
constexpr long kWorkBudget = 5000;

// Judge builds the first expected line of each statement from this, so it must match the console's
// echo to the last blank.
constexpr std::string_view kEcho = "User command: ";

// Keeps a message on one readable line whatever bytes the input holds: a newline becomes \x0a. The
// backslash is escaped too, as \x5c, so that a typed backslash cannot be taken for an escape. The
// limit counts bytes of the input, not characters of the result.
std::string Printable(std::string_view text, std::size_t limit = 120)
{
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (text.size() > limit)
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

// True for an empty text and for one made of spaces alone; a tab is not blank here. Statements
// expects no log line for such a text on the command line.
bool Blank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string PictureText(Picture picture)
{
    const std::string_view name = PictureName(picture);
    return name.empty() ? "none" : std::string(name);
}

// The message is composed only when the invariant is broken: the checks run
// after every step and must stay cheap.
#define INVARIANT(condition, what)                                                                                     \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            Fail(what);                                                                                                \
    } while (false)

// Follows the house's linked list, so the rooms come in the same order on each walk while the list
// is not relinked. Ticks relies on that when it pairs rooms with ages by index.
template <typename Each>
void ForEachRoom(HouseSystem& system, Each each)
{
    for (TRoom* room = system.House().RoomList; room != nullptr; room = room->Next)
        each(*room);
}

// What a control step costs of the budget.
long Cost(std::uint8_t op)
{
    // The amounts here must stay equal to the counts that Control passes on, or the budget no
    // longer measures the work. Op 0x7F runs 128 ticks and costs 128.
    if (op < 0x80)
        return op + 1;
    // Op 0xA2 repeats its statement 3 * 16 = 48 times; op 0xC1 runs 2 * 8 = 16 locked ticks.
    if (op >= 0xA0 && op < 0xB0)
        return ((op & 15) + 1) * 16;
    if (op >= 0xC0 && op < 0xD0)
        return ((op & 15) + 1) * 8;
    return 4;
}

} // namespace

// Keeps the view and not a copy, so the label must outlive the step, as a literal does. Setting
// the number to 0 makes Fail print the label.
void SetCurrentStep(std::string_view label)
{
    currentLabel = label;
    currentNumber = 0;
}

// Numbers have to start at 1, since 0 selects the label.
void SetCurrentStep(int number, std::string_view piece)
{
    currentNumber = number;
    currentPiece = piece;
}

void SetInputName(std::string name)
{
    inputName = std::move(name);
}

// Does not return, and callers count on that: they dereference a pointer right after the check
// that it is not null. The stream is flushed first because abort does not promise to do it.
void Fail(const std::string& what)
{
    const std::string currentStep = currentNumber == 0
                                        ? std::string(currentLabel)
                                        : std::to_string(currentNumber) + " '" + Printable(currentPiece) + "'";
    std::fprintf(stderr, "house_fuzz: invariant broken%s%s at step %s:\n  %s\n", inputName.empty() ? "" : " in ",
                 inputName.c_str(), currentStep.c_str(), what.c_str());
    std::fflush(stderr);
    std::abort();
}

// --- LogWatch -------------------------------------------------------------

void LogWatch::Begin(const std::vector<std::size_t>& expectedCounts, const std::vector<bool>& watched)
{
    // The strings in lines_ are kept; lineCount_ says how many of them belong to the batch, and
    // the others lend their memory to later lines.
    lineCount_ = 0;
    trims.clear();
    sizeAtTrim.clear();
    starts_.clear();
    std::size_t start = 0;
    for (const std::size_t count : expectedCounts) {
        // The number of lines that must be logged before statement k is echoed: counts of 2, 1 and
        // 2 give starts of 0, 2 and 3.
        starts_.push_back(start);
        start += count;
    }
    watched_ = watched;
    // The states only grow in number, so their memory is reused from batch to batch. Entries may
    // hold an older batch's state; statesTaken tells which were filled in this one.
    if (watchedStates.size() < watched_.size())
        watchedStates.resize(watched_.size());
    statesTaken.assign(watched_.size(), 0);
    stateChanged.assign(watched_.size(), false);
}

// Closes statement k by comparing the house with the state taken at its echo. When nothing
// changed, the second half of the pair is not written, so it may be read only where
// stateChanged[k] is true.
void LogWatch::After(std::size_t k)
{
    auto& [atEcho, afterwards] = watchedStates[k];
    // Taken whole only for the failure's words.
    if (!StateHolds(system_, widgets_, atEcho)) {
        TakeState(system_, widgets_, afterwards);
        stateChanged[k] = true;
    }
    ++statesTaken[k];
}

// Called before a line is stored, with the number of lines stored so far. If that is where
// statement k starts, its echo is the line about to come, and statement k - 1 is finished. With
// starts of 0, 2 and 3, the call with 2 closes the first statement and opens the second.
void LogWatch::Boundary(std::size_t appendedSoFar)
{
    for (std::size_t k = 0; k < starts_.size(); ++k) {
        if (starts_[k] != appendedSoFar)
            continue;
        if (k > 0 && watched_[k - 1])
            After(k - 1);
        if (watched_[k]) {
            TakeState(system_, widgets_, watchedStates[k].first);
            ++statesTaken[k];
        }
    }
}

void LogWatch::LogAppended(const std::string& line)
{
    // The echo of a statement is written after its parse and before its
    // validation: the house there is as the statement found it.
    Boundary(lineCount_);
    // A string is added only when none is left from earlier batches; otherwise the next one is
    // overwritten.
    if (lineCount_ == lines_.size())
        lines_.emplace_back();
    lines_[lineCount_++].assign(line);
}

void LogWatch::LogTrimmed(std::size_t removedFromFront)
{
    trims.push_back(removedFromFront);
    // The size is read inside the callback, and Statements expects it to be kLogTrimTo, so the
    // console has to report a trim after the cut and not before.
    sizeAtTrim.push_back(system_.Console().Log().size());
}

void LogWatch::Clear()
{
    lineCount_ = 0;
    trims.clear();
    sizeAtTrim.clear();
    statesTaken.clear();
    stateChanged.clear();
    starts_.clear();
    watched_.clear();
}

void LogWatch::End()
{
    // No echo follows the last statement to close it, so that is done here. A count of 1 means its
    // echo was seen; if the echo never came, the count stays 0 and the checks in Statements fail.
    if (!starts_.empty() && watched_.back() && statesTaken.back() == 1)
        After(starts_.size() - 1);
    // Lines logged outside a batch are still stored, but without starts no state is taken for
    // them.
    starts_.clear();
    watched_.clear();
}

// --- the run --------------------------------------------------------------

HouseFuzzer::HouseFuzzer()
{
    // Registered once and not again in Reset, so a reset of the system has to keep its observers;
    // without this one Statements would see no lines.
    system_.Console().AddObserver(watch_);
    // Both systems' widgets in the same order (their names'), for taking
    // and comparing the state.
    for (const auto& [name, widget] : controls_.Widgets())
        widgets_.push_back(widget.get());
    for (const auto& [name, widget] : shadowControls_.Widgets())
        shadowWidgets_.push_back(widget.get());
    // An empty name in the table means that the room has no such widget and gives null. A name the
    // console does not know is a failure, so a null in a bound row can only mean a missing
    // appliance.
    const auto widget = [this](std::string_view name) -> RecordingWidget* {
        if (name.empty())
            return nullptr;
        RecordingWidget* found = controls_.Recording(name);
        INVARIANT(found != nullptr, "the console has no control " + std::string(name));
        return found;
    };
    for (const WidgetRow& row : kWidgetTable) {
        // The names are unpacked by position, so their order in the table's rows matters. The room
        // itself is left for Start, since it changes with each reset while the widgets do not.
        const auto& [hvac, fan, music, computer, coffee] = row.widgets;
        BoundRoom bound;
        bound.hvac = widget(hvac);
        bound.fan = widget(fan);
        bound.music = widget(music);
        bound.computer = widget(computer);
        bound.coffee = widget(coffee);
        bound_.push_back(bound);
    }
    Start();
}

// Start has to come last: it takes the start glyphs from the widgets and the rooms from the house
// as the resets have left them.
void HouseFuzzer::Reset()
{
    controls_.Reset();
    system_.Reset();
    shadowControls_.Reset();
    shadow_.Reset();
    Start();
}

// What the checks know at the start of a run, from the systems as they were
// just built or reset: nothing of an earlier run may reach the next.
void HouseFuzzer::Start()
{
    reporter_.Clear();
    shadowReporter_.Clear();
    dialogReporter_.Clear();
    // Both go back to 0 together with the reporters' counts, because the checks work with the
    // difference between the two.
    dialogMessagesSeen_ = 0;
    messagesSeen_ = 0;
    checkedAnimation_ = AnimationState();
    // The first CheckAll of a run then visits every room, even where the animation equals the
    // default state set above.
    everyRoomDirty_ = true;
    animatedRoomsDirty_ = true;
    memos_.clear();
    // The last batch's lines go with the run: libFuzzer's leak check runs
    // an input again wherever it ended holding more blocks than it began.
    watch_.Clear();
    // The widgets are the same objects from run to run: their entries are
    // overwritten rather than made again.
    for (const RecordingWidget* widget : widgets_)
        startGlyphs_[widget] = widget->glyph;

    // A reset builds the house anew: the rooms are found again, each row's
    // widgets stay.
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        BoundRoom& bound = bound_[i];
        const std::string_view name = kWidgetTable[i].RoomName();
        // The room is fetched by its index and its name is checked afterwards, so a table whose
        // rows do not match the order of building is noticed here.
        bound.room = &system_.House().BuiltRoom(static_cast<std::size_t>(kWidgetTable[i].room));
        INVARIANT(bound.room->DisplayName == name,
                  "the room built for " + std::string(name) + " is " + bound.room->DisplayName);
        // As long as this is false CheckAll checks the row in full, so the zeros below are not
        // taken for counts at which the widgets were found right.
        bound.verified = false;
        bound.state = RoomState();
        bound.widgetSets = 0;
        bound.stillSets = 0;
        bound.fanCaptionSets = 0;
    }
    // The walk shows that the list holds as many rooms as the table, and the size of bound_ that
    // each of them has a row of widgets.
    std::size_t rooms = 0;
    ForEachRoom(system_, [&](TRoom&) { ++rooms; });
    INVARIANT(rooms == kRoomTable.size() && bound_.size() == kRoomTable.size(),
              "the house has " + std::to_string(rooms) + " rooms");
}

void HouseFuzzer::Run(std::string_view input)
{
    long work = 0;
    SetCurrentStep("start");
    // The house is checked before the first step, so that a wrong start state is reported as
    // "start" and not blamed on step 1.
    CheckAll();
    CheckMessages(0);
    std::size_t pos = 0;
    int number = 0;
    while (pos < input.size() && work < kWorkBudget) {
        const std::size_t end = input.find('\n', pos);
        // Without a closing newline the piece is the rest of the input, so the last step runs as
        // well. Two newlines in a row give an empty piece, which is run as an empty statement.
        const std::string_view piece = input.substr(pos, end == std::string_view::npos ? end : end - pos);
        ++number;
        SetCurrentStep(number, piece);
        // A control step needs both the marker and an op byte; a piece of the marker alone is run
        // as a statement.
        if (piece.size() >= 2 && piece[0] == '\x01') {
            const auto op = static_cast<std::uint8_t>(piece[1]);
            // The cost is added before the test, so a step that would pass the budget is dropped
            // and also ends the loop. With 4990 spent, op 0x7F brings the sum to 5118 and does not
            // run.
            work += Cost(op);
            if (work <= kWorkBudget)
                Control(op, piece.substr(2));
        } else {
            ++work;
            Statement(piece);
        }
        if (end == std::string_view::npos)
            break;
        pos = end + 1;
    }
    SetCurrentStep("end");
    // The twins are compared once for the whole run; the label "end" tells such a failure from one
    // found within a step.
    CheckTwins();
}

// The op's range picks the kind of step, and its low bits or its remainder give the argument. The
// bounds are tested in rising order, so each branch relies on the earlier ones having failed.
void HouseFuzzer::Control(std::uint8_t op, std::string_view text)
{
    if (op < 0x80) {
        Ticks(op + 1, false);
    } else if (op < 0x90) {
        ClickAnimation();
    } else if (op < 0xA0) {
        // 0x90 to 0x97 click the garage group, 0x98 to 0x9F the security group. The low two bits
        // give an index of 0 to 3; 2 and 3 name no item, and ClickPanel expects them to do
        // nothing.
        ClickPanel(op < 0x98, op & 3);
    } else if (op < 0xB0) {
        Statement(text, ((op & 15) + 1) * 16);
    } else if (op < 0xC0) {
        // Byte 2 separates the statements of a batch: two separators make three statements, and an
        // empty text makes one empty statement. queued_ keeps strings from longer batches, so the
        // span is cut to count.
        std::size_t count = 0;
        std::size_t pos = 0;
        for (;;) {
            const std::size_t end = text.find('\x02', pos);
            if (count == queued_.size())
                queued_.emplace_back();
            queued_[count++].assign(text.substr(pos, end == std::string_view::npos ? end : end - pos));
            if (end == std::string_view::npos)
                break;
            pos = end + 1;
        }
        Statements(std::span<const std::string>(queued_.data(), count), Route::Queue, false);
    } else if (op < 0xD0) {
        Ticks(((op & 15) + 1) * 8, true);
    } else if (op < 0xE0) {
        TypeThenFocus(text);
    } else if (op < 0xF0) {
        // The remainder spreads the sixteen ops of the range over the five dialogs: 0xE0 is 224
        // and gives 4.
        DialogApply(op % 5, text);
    } else {
        DialogSession(op % 5, text);
    }
}

// What ProcessCommand must make of the statement, found on the twin by the
// parser and the validator themselves.
void HouseFuzzer::Judge(const std::string& text, Verdict& verdict)
{
    // Verdicts are reused from batch to batch, so what an earlier statement left in this one has
    // to be overwritten before it is read.
    verdict.parsed = false;
    ParsedCommand parsed;
    shadow_.ParseLists().ParseCommand(text, parsed, verdict.outcome);
    verdict.lines[0].assign(kEcho).append(text);
    verdict.lineCount = 1;
    // Cleared after the parse, so that a response found further down comes from the validator.
    verdict.outcome.response.clear();
    const auto secondLine = [&](const std::string& message, const std::string& word) {
        // The blank between message and word is written even when the word is empty, and the log
        // must hold it too.
        verdict.lines[1].assign(message).append(" ").append(word);
        verdict.lineCount = 2;
    };
    if (!verdict.outcome.ok) {
        const std::string& word = verdict.outcome.word;
        INVARIANT(word.find(' ') == std::string::npos, "the parser blamed a word with a blank: '" + word + "'");
        // The blamed word is looked up in the upper-cased statement, so a statement typed in small
        // letters passes as well.
        INVARIANT(word.empty() || UpperCaseAscii(text).find(word) != std::string::npos,
                  "the parser blamed '" + Printable(word) + "', which is not in the statement");
        secondLine(verdict.outcome.message, word);
        return;
    }
    verdict.parsed = true;
    // The count and the keyword must tell the same story: either 0 with an empty keyword, or 1
    // with a filled one.
    const auto single = [&](std::int32_t count, std::string_view keyword, const char* what) {
        INVARIANT(count == 0 || count == 1,
                  std::string("a parsed statement has ") + std::to_string(count) + " " + what);
        INVARIANT(keyword.empty() == (count == 0), std::string("the ") + what + " keyword disagrees with its count");
    };
    single(parsed.systemCount, parsed.system, "system words");
    single(parsed.areaCount, parsed.area, "area words");
    single(parsed.actionCount, parsed.action, "action words");
    INVARIANT(parsed.parameterCount >= 0 && (parsed.parameterCount > 0 || parsed.parameter == -1),
              "a statement without a number word has the number " + std::to_string(parsed.parameter));

    // The context belongs to the twin, and this call is also what carries an accepted typed or
    // queued statement out there; nothing else sends it to the twin. Each statement must therefore
    // be judged exactly once and in order, or CheckTwins finds two different houses.
    HouseContext context = shadow_.InterpreterLinks().Context();
    TInterpreterLinks::ValidateCommand(parsed, verdict.outcome, context);
    // An accepted statement leaves its echo and, if there is one, its response. A refusal with
    // neither message nor word leaves the echo alone.
    if (verdict.outcome.ok) {
        if (!verdict.outcome.response.empty()) {
            verdict.lines[1].assign(verdict.outcome.response);
            verdict.lineCount = 2;
        }
    } else if (!verdict.outcome.message.empty() || !verdict.outcome.word.empty()) {
        secondLine(verdict.outcome.message, verdict.outcome.word);
    }
}

void HouseFuzzer::Statement(std::string_view text, int times)
{
    // Statements wants a std::string, so the text is copied once into a member whose memory is
    // reused. Each repetition goes through all the checks, not just the last.
    statement_.assign(text);
    for (int i = 0; i < times; ++i)
        Statements(std::span<const std::string>(&statement_, 1), Route::CommandLine, false);
}

void HouseFuzzer::Statements(std::span<const std::string> texts, Route route, bool composed)
{
    // The whole batch is judged before the system sees any of it, because Begin needs the line
    // counts and the refusals in advance. Each verdict is thus given on a twin that the statements
    // before it have already changed, and the twin is ahead of the system until the submission
    // returns.
    std::size_t judged = 0;
    lineCounts_.clear();
    refused_.clear();
    for (const std::string& text : texts) {
        // A blank command line is not a statement: it gets no verdict, and the log must then gain
        // nothing. In a queue a blank text is judged like any other.
        if (route == Route::CommandLine && Blank(text))
            continue;
        if (judged == verdicts_.size())
            verdicts_.emplace_back();
        Verdict& verdict = verdicts_[judged++];
        Judge(text, verdict);
        lineCounts_.push_back(verdict.lineCount);
        refused_.push_back(verdict.Refused());
    }
    const std::span<const Verdict> verdicts(verdicts_.data(), judged);
    TCommandConsole& console = system_.Console();
    const std::size_t before = console.Log().size();

    watch_.Begin(lineCounts_, refused_);
    if (route == Route::CommandLine) {
        system_.Submit(texts.front());
    } else {
        console.Submit(texts);
    }
    watch_.End();

    // Only a submission from the command line trims, and only a log of more
    // than 500 lines, down to 250.
    std::size_t kept = before;
    // kept is how many old lines are still in front of the new ones. With 501 lines before, 251
    // must go and 250 stay; with 500 nothing may be cut.
    if (route == Route::CommandLine && before > kLogTrimAbove) {
        INVARIANT(watch_.trims.size() == 1 && watch_.trims[0] == before - kLogTrimTo,
                  "a log of " + std::to_string(before) + " lines was not cut to " + std::to_string(kLogTrimTo));
        INVARIANT(watch_.sizeAtTrim[0] == kLogTrimTo && kLogTrimTo <= kLogTrimAbove,
                  "the log holds " + std::to_string(watch_.sizeAtTrim[0]) + " lines after a trim");
        kept = kLogTrimTo;
    } else {
        INVARIANT(watch_.trims.empty(), "a log of " + std::to_string(before) + " lines was trimmed");
    }

    // The verdicts' lines, one after the other, are what the log must gain.
    std::size_t expectedCount = 0;
    // The passing case compares strings in place and builds none; the list of expected lines is
    // put together only after a mismatch.
    bool same = true;
    for (const Verdict& verdict : verdicts) {
        INVARIANT(verdict.lineCount == 1 || verdict.lineCount == 2,
                  "a statement must leave its echo and at most one more line");
        for (std::size_t j = 0; j < verdict.lineCount; ++j, ++expectedCount)
            same = same && expectedCount < watch_.LineCount() && watch_.Line(expectedCount) == verdict.lines[j];
    }
    // The count is compared as well, for a log with extra lines at the end would still match every
    // expected one. The detail names the first line that differs, with "(nothing)" where one side
    // has run out.
    if (!same || watch_.LineCount() != expectedCount) {
        std::vector<const std::string*> expected;
        for (const Verdict& verdict : verdicts)
            for (std::size_t j = 0; j < verdict.lineCount; ++j)
                expected.push_back(&verdict.lines[j]);
        std::string detail;
        for (std::size_t i = 0; i < watch_.LineCount() || i < expected.size(); ++i) {
            const std::string got = i < watch_.LineCount() ? Printable(watch_.Line(i)) : "(nothing)";
            const std::string want = i < expected.size() ? Printable(*expected[i]) : "(nothing)";
            if (got != want) {
                detail = "line " + std::to_string(i + 1) + " is '" + got + "', expected '" + want + "'";
                break;
            }
        }
        Fail("the log gained " + std::to_string(watch_.LineCount()) + " lines instead of " +
             std::to_string(expected.size()) + "; " + detail);
    }
    // Up to here the lines were those the observer was told of. The log itself must hold the same
    // ones, directly after the lines it kept.
    const auto& log = console.Log();
    INVARIANT(log.size() == kept + watch_.LineCount(), "the log holds " + std::to_string(log.size()) +
                                                           " lines; expected " +
                                                           std::to_string(kept + watch_.LineCount()));
    for (std::size_t i = 0; i < watch_.LineCount(); ++i)
        INVARIANT(log[kept + i] == watch_.Line(i), "the log does not hold the line its observer was told of");

    // A statement refused by the parser, the validator or the executor
    // leaves everything as it found it.
    for (std::size_t k = 0; k < verdicts.size(); ++k) {
        if (!verdicts[k].Refused())
            continue;
        // One state comes from the statement's echo and one from the next echo or from End. With
        // fewer, stateChanged would be false without a comparison having been made.
        INVARIANT(watch_.statesTaken[k] == 2, "the state was not taken around a refused statement");
        const auto& [atEcho, afterwards] = watch_.watchedStates[k];
        if (watch_.stateChanged[k])
            Fail("the refused statement '" + Printable(verdicts[k].lines[0]) + "' (" + Printable(verdicts[k].Last()) +
                 ") changed " + FirstChange(atEcho, afterwards));
        // Verdict k belongs to text k here: composed batches take the queue, on which no text is
        // skipped.
        if (composed)
            Fail("the composed statement '" + Printable(texts[k]) + "' was refused: " + Printable(verdicts[k].Last()));
    }
    if (route == Route::CommandLine)
        INVARIANT(console.CommandLineText().empty(), "the command line is not empty after a submission");
    else
        INVARIANT(console.PendingCommands().empty(), "PendingCommands is not empty after SubmitPendingCommands");
    // Statements report their errors in the log, so not even a warning may be shown for them.
    CheckMessages(0);
    CheckAll();
}

void HouseFuzzer::Ticks(int count, bool locked)
{
    TCommandConsole& console = system_.Console();
    if (locked) {
        console.DisableConsole();
        shadow_.Console().DisableConsole();
        const int phase = console.AnimationPhase();
        const int clock = console.CoffeeClock();
        const AnimationState animation = console.Animation();
        // One state serves all the ticks and is compared after the last; the clock and the frames
        // are compared after each tick.
        TakeState(system_, widgets_, lockedBefore_);
        for (int i = 0; i < count; ++i) {
            console.Timer1Timer();
            shadow_.Console().Timer1Timer();
            INVARIANT(console.AnimationPhase() == phase && console.CoffeeClock() == clock,
                      "a tick moved the clock while the console was locked");
            INVARIANT(console.Animation().currentFanFrame == animation.currentFanFrame &&
                          console.Animation().currentComputerFrame == animation.currentComputerFrame,
                      "a tick changed the frames while the console was locked");
        }
        if (!StateHolds(system_, widgets_, lockedBefore_)) {
            TakeState(system_, widgets_, lockedAfter_);
            Fail("ticks while the console was locked changed " + FirstChange(lockedBefore_, lockedAfter_));
        }
        console.ReturnToConsole();
        shadow_.Console().ReturnToConsole();
        INVARIANT(console.IsEnabled(), "ReturnToConsole left the console locked");
        CheckMessages(0);
        CheckAll();
        return;
    }
    // The ages after one tick are the ages before the next: only the
    // timer runs in between.
    ages_.clear();
    ForEachRoom(system_, [&](TRoom& room) { ages_.push_back(room.Coffee.GetAge()); });
    for (int i = 0; i < count; ++i) {
        const int phase = console.AnimationPhase();
        const int clock = console.CoffeeClock();

        console.Timer1Timer();
        shadow_.Console().Timer1Timer();

        INVARIANT(console.AnimationPhase() == (phase + 1) % 4, "the animation phase did not step on by one");
        // The clock goes back to 0 and does not carry the excess over: with an interval of 300, a
        // clock of 900 gives a sum of 1200 and must then read 0, not 200.
        const int sum = clock + console.TimerInterval();
        const int expectedClock = sum >= 1000 ? 0 : sum;
        INVARIANT(console.CoffeeClock() == expectedClock, "the coffee clock reads " +
                                                              std::to_string(console.CoffeeClock()) + ", expected " +
                                                              std::to_string(expectedClock));
        std::size_t index = 0;
        ForEachRoom(system_, [&](TRoom& room) {
            std::int32_t& age = ages_[index++];
            const std::int32_t was = age;
            // 0 in expectedClock marks the tick on which the clock started again. A pot ages by
            // one on such a tick, and only if it is brewed and has a widget.
            const bool aged =
                expectedClock == 0 && room.HasCoffee && room.CoffeeWidget != nullptr && room.Coffee.IsBrewed();
            age = room.Coffee.GetAge();
            INVARIANT(age == was + (aged ? 1 : 0), "the coffee at " + room.DisplayName + " is " + std::to_string(age) +
                                                       " minutes old after a tick, was " + std::to_string(was));
        });
        if (console.DisplayAnimation()) {
            animatedRoomsDirty_ = true;
            const AnimationState& now = console.Animation();
            INVARIANT(now.currentFanFrame.has_value() && now.currentComputerFrame.has_value(),
                      "an animated tick left no frame");
            // The tick has put every running fan and computer on the new
            // frame and redrawn every brewed pot.
            ForEachRoom(system_, [&](TRoom& room) {
                // Memos made when the animation was ticked describe widgets that were still to be
                // redrawn. This tick has redrawn them, so from here on their normal faces apply.
                if (!memos_.empty())
                    for (Widget* widget : {room.FanWidget, room.CoffeeWidget})
                        if (widget != nullptr)
                            memos_.erase(static_cast<RecordingWidget*>(widget));
                if (room.ComputerWidget == nullptr)
                    return;
                auto* widget = static_cast<RecordingWidget*>(room.ComputerWidget);
                // ComputerFace is not given the animation and so cannot name the frame. The memo
                // supplies it, until the glyph is set again or the next animated tick replaces it.
                if (room.Computer.IsOn())
                    memos_[widget] = WidgetMemo{now.currentComputerFrame, widget->glyphSets, {}, 0};
                else if (!memos_.empty())
                    memos_.erase(widget);
            });
        }
        CheckMessages(0);
        CheckAll();
    }
}

void HouseFuzzer::ClickAnimation()
{
    // A click turns the box into the opposite of what it shows. The twin gets the same value
    // rather than its own opposite.
    const bool ticked = !system_.Console().DisplayAnimation();
    system_.Console().CheckBox1Click(ticked);
    shadow_.Console().CheckBox1Click(ticked);
    INVARIANT(system_.Console().DisplayAnimation() == ticked, "\"Display animation\" did not take the click");
    everyRoomDirty_ = true;
    if (!ticked) {
        // Unticking redraws every fan, computer and coffee widget.
        memos_.clear();
    } else {
        // Ticking redraws nothing: until the next tick, running fans keep the
        // still picture and brewed pots say "Brewed".
        const AnimationState& animation = system_.Console().Animation();
        ForEachRoom(system_, [&](TRoom& room) {
            // While no frame exists the fan gets no memo; CheckRoomWidgets has its own branch for
            // that case.
            if (room.FanWidget != nullptr && room.Fan.IsOn() && animation.currentFanFrame) {
                auto* widget = static_cast<RecordingWidget*>(room.FanWidget);
                // The number of sets at this moment is stored with the picture, so the memo lapses
                // by itself as soon as the glyph is set again.
                memos_[widget] = WidgetMemo{Picture::imgfanon1, widget->glyphSets, {}, 0};
            }
            if (room.CoffeeWidget != nullptr && room.Coffee.IsBrewed()) {
                auto* widget = static_cast<RecordingWidget*>(room.CoffeeWidget);
                memos_[widget] = WidgetMemo{{}, 0, std::string("Brewed"), widget->captionSets};
            }
        });
    }
    CheckMessages(0);
    CheckAll();
}

void HouseFuzzer::ClickPanel(bool garage, int index)
{
    PlainRadioGroup& group = garage ? controls_.RadioGroup1() : controls_.RadioGroup2();
    PlainRadioGroup& other = garage ? controls_.RadioGroup2() : controls_.RadioGroup1();
    // Only a move to the other item counts. A click on the selected item, or with an index of 2 or
    // 3, must leave the log and the house as they are.
    const bool changes = index != group.ItemIndex() && (index == 0 || index == 1);
    // Item 0 is the open or active one. Choosing it while the other group is on item 0 too must
    // bring up exactly one warning.
    const bool warns = changes && index == 0 && other.ItemIndex() == 0;
    const std::size_t before = system_.Console().Log().size();
    const std::size_t shadowBefore = shadow_.Console().Log().size();
    const bool wasOn = garage ? system_.House().GarageDoor->IsOpen() : system_.House().SecuritySystem->IsActive();

    // An empty batch: the watch notes trims and lines but takes no states, since no statement was
    // judged beforehand.
    watch_.Begin({}, {});
    garage ? testing::ClickGarage(system_, index) : testing::ClickSecurity(system_, index);
    garage ? testing::ClickGarage(shadow_, index) : testing::ClickSecurity(shadow_, index);
    watch_.End();

    const bool isOn = garage ? system_.House().GarageDoor->IsOpen() : system_.House().SecuritySystem->IsActive();
    const auto& log = system_.Console().Log();
    const auto& shadowLog = shadow_.Console().Log();
    INVARIANT(watch_.trims.empty(), "a click on the panel trimmed the log");
    if (!changes) {
        INVARIANT(log.size() == before && isOn == wasOn, "a click that moved no selection did something");
    } else {
        INVARIANT(log.size() == before + 2 && log[before].starts_with(kEcho),
                  "a panel click must log its statement and the answer");
        INVARIANT(isOn == (index == 0) && isOn != wasOn, "a panel click left the house as it was");
        // Judge takes no part in a click, so the expected lines come from the twin, which was
        // clicked in the same way.
        INVARIANT(shadowLog.size() == shadowBefore + 2 && shadowLog[shadowBefore] == log[before] &&
                      shadowLog[shadowBefore + 1] == log[before + 1],
                  "the twins logged different lines for the same click");
    }
    // The number is checked exactly here, because CheckMessages takes only an upper limit. It
    // still has to follow, for the wording, for the twin's count and to move messagesSeen_ on.
    const int shown = reporter_.count - messagesSeen_;
    INVARIANT(shown == (warns ? 1 : 0), std::string("a panel click showed ") + std::to_string(shown) +
                                            " messages; expected " + (warns ? "the warning" : "none"));
    CheckMessages(1);
    CheckAll();
}

void HouseFuzzer::TypeThenFocus(std::string_view text)
{
    const std::size_t before = system_.Console().Log().size();
    // Only the system's console takes part: no statement runs, and the text must be gone when the
    // focus arrives, so the twins stay equal.
    system_.Console().SetCommandLineText(std::string(text));
    system_.Console().Edit1Enter();
    INVARIANT(system_.Console().CommandLineText().empty(), "the command line kept its text when it gained the focus");
    INVARIANT(system_.Console().Log().size() == before, "the command line gaining the focus wrote to the log");
    CheckMessages(0);
}

void HouseFuzzer::DialogApply(int dialog, std::string_view controls)
{
    // Byte 0 picks the room, and bytes 1 and 2 the values of the dialog. Missing bytes read as 0,
    // so the shortest input still makes a complete choice.
    const auto byte = [&](std::size_t i) -> int {
        return i < controls.size() ? static_cast<unsigned char>(controls[i]) : 0;
    };
    const RoomRow& row = kRoomTable[static_cast<std::size_t>(byte(0)) % kRoomTable.size()];
    TRoom* room = system_.House().FindRoomByName(row.displayName);
    INVARIANT(room != nullptr, "no room named " + std::string(row.displayName));
    const auto kind = static_cast<DeviceDialog>(dialog);
    if (!RoomHasDevice(*room, kind))
        return; // the dialog says so and stays hidden

    const std::string part = RoomPart(*room);
    std::vector<std::string> statements;
    switch (kind) {
    case DeviceDialog::Thermostat:
        // The remainder gives 0 to 40 and the sum 50 to 90, the whole range of settings: a byte of
        // 100 makes 50 + 18 = 68.
        statements = ComposeThermostat(static_cast<ThermostatMode>(byte(1) % 3), std::to_string(50 + byte(2) % 41),
                                       room->HVAC, part);
        break;
    case DeviceDialog::Fan: {
        // 0 stands for a dialog in which no speed is selected; 1 to 3 are the speeds.
        const int speed = byte(2) % 4;
        statements = ComposeFan(byte(1) & 1, speed == 0 ? std::nullopt : std::optional<int>(speed), room->Fan, part);
        break;
    }
    case DeviceDialog::Music: statements = ComposeMusic(byte(1) & 1, byte(2) % 101, room->Music, part); break;
    case DeviceDialog::Computer: {
        // 0 leaves nothing selected, 1 selects on and 2 off.
        const int choice = byte(1) % 3;
        statements =
            ComposeComputer(choice == 0 ? std::nullopt : std::optional<bool>(choice == 1), room->Computer, part);
        break;
    }
    case DeviceDialog::Coffee:
        // "Clean Pot" is enabled only while the pot holds coffee.
        if ((byte(1) & 1) == 0 || !room->Coffee.IsBrewed())
            statements = {BrewStatement(*room)};
        else
            statements = {CleanStatement(*room)};
        break;
    }
    system_.Console().DisableConsole();
    shadow_.Console().DisableConsole();
    Statements(statements, Route::Queue, true);
    system_.Console().ReturnToConsole();
    shadow_.Console().ReturnToConsole();
}

// --- invariants -----------------------------------------------------------

void HouseFuzzer::CheckAll()
{
    // The panel is checked on each call, while a room is gone through again only if something that
    // its checks depend on may have changed. That keeps long runs of ticks cheap.
    CheckPanel();
    const AnimationState& animation = system_.Console().Animation();
    if (animation.displayAnimation != checkedAnimation_.displayAnimation)
        everyRoomDirty_ = true;
    if (animation.currentFanFrame != checkedAnimation_.currentFanFrame ||
        animation.currentComputerFrame != checkedAnimation_.currentComputerFrame)
        animatedRoomsDirty_ = true;
    checkedAnimation_ = animation;
    // Counting the sets notices every drawing on a widget, even one that put the same face there
    // again.
    const auto setsOn = [](const RecordingWidget* w) { return w == nullptr ? 0 : w->captionSets + w->glyphSets; };
    for (BoundRoom& row : bound_) {
        const RoomState state = RoomStateOf(*row.room);
        const int stillSets = setsOn(row.hvac) + setsOn(row.music);
        const int sets = stillSets + setsOn(row.fan) + setsOn(row.computer) + setsOn(row.coffee);
        // Only running fans and computers and brewed pots show the animation.
        const bool animated = state.fanOn || state.computerOn || state.brewed;
        // A room is skipped only if its appliances and its sets are as they were when it last
        // passed. After a new frame, a room with its fan and computer off and its pot clean is
        // still skipped; ticking or unticking the animation box skips none.
        if (row.verified && !everyRoomDirty_ && !(animatedRoomsDirty_ && animated) && state == row.state &&
            sets == row.widgetSets)
            continue;
        // The rules of the room are a matter of its appliances, and so are
        // the faces of its HVAC and music widgets: while the appliances and
        // the sets on those two widgets are as they were when they last held,
        // they hold still. A new frame is checked on the animated widgets.
        const bool asChecked = row.verified && state == row.state && stillSets == row.stillSets;
        if (!asChecked) {
            const std::string broken = testing::BrokenRoomRule(*row.room);
            INVARIANT(broken.empty(), broken);
        }
        CheckRoomWidgets(row, !asChecked);
        row.verified = true;
        row.state = state;
        row.widgetSets = sets;
        row.stillSets = stillSets;
        row.fanCaptionSets = row.fan == nullptr ? 0 : row.fan->captionSets;
    }
    // Cleared only after the loop, because each row has to see the flags.
    everyRoomDirty_ = false;
    animatedRoomsDirty_ = false;
}

void HouseFuzzer::CheckPanel()
{
    const std::string broken =
        testing::BrokenPanelRule(system_.House(), controls_.RadioGroup1(), controls_.RadioGroup2());
    INVARIANT(broken.empty(), broken);
}

// With stillToo false the faces of the HVAC and music widgets are passed over, but their pointers
// are still compared. The widgets that can show the animation are looked at in either case.
void HouseFuzzer::CheckRoomWidgets(const BoundRoom& row, bool stillToo)
{
    const AnimationState& animation = system_.Console().Animation();
    // A memo holds while the widget has not been drawn on since it was made.
    const auto memoGlyph = [&](const RecordingWidget* widget) -> std::optional<Picture> {
        const auto found = memos_.find(widget);
        if (found == memos_.end() || !found->second.glyph || found->second.glyphSets != widget->glyphSets)
            return std::nullopt;
        return found->second.glyph;
    };
    const auto memoCaption = [&](const RecordingWidget* widget) -> const std::string* {
        const auto found = memos_.find(widget);
        if (found == memos_.end() || !found->second.caption || found->second.captionSets != widget->captionSets)
            return nullptr;
        return &*found->second.caption;
    };
    const TRoom* room = row.room;
    // The comparison covers null as well: a row without a widget demands that the room have none.
    // The null returned then makes the caller skip the face.
    const auto widgetAt = [&](RecordingWidget* expected, Widget* bound, const char* kind) -> RecordingWidget* {
        INVARIANT(bound == expected, room->DisplayName + "'s " + kind + " widget is no longer the one it was bound to");
        return expected;
    };
    const auto caption = [&](const RecordingWidget& widget, const std::string& expected, const char* kind) {
        INVARIANT(widget.caption == expected, room->DisplayName + "'s " + kind + " widget says '" +
                                                  Printable(widget.caption) + "', expected '" + Printable(expected) +
                                                  "'");
    };
    const auto glyph = [&](const RecordingWidget& widget, Picture expected, const char* kind) {
        INVARIANT(widget.glyph == expected, room->DisplayName + "'s " + kind + " widget shows " +
                                                PictureText(widget.glyph) + ", expected " + PictureText(expected));
    };

    {
        if (RecordingWidget* w = widgetAt(row.hvac, room->HVACWidget, "HVAC"); w != nullptr && stillToo) {
            const WidgetFace face = HVACFace(room->HVAC);
            caption(*w, *face.caption, "HVAC");
            glyph(*w, *face.glyph, "HVAC");
        }
        if (RecordingWidget* w = widgetAt(row.fan, room->FanWidget, "fan")) {
            // A tick puts only a new frame on a fan: its caption, as it was
            // when it last held, still holds while it has not been set since.
            if (stillToo || w->captionSets != row.fanCaptionSets)
                caption(*w, *FanFace(room->Fan, animation).caption, "fan");
            const std::optional<Picture> faceGlyph = FanGlyph(room->Fan, animation);
            // The memo goes before the face: after the animation box is ticked, a running fan
            // keeps its still picture until the next tick, while the face already asks for a
            // frame.
            if (const std::optional<Picture> memo = memoGlyph(w)) {
                glyph(*w, *memo, "fan (untouched since the animation was ticked)");
            } else if (faceGlyph) {
                glyph(*w, *faceGlyph, "fan");
            } else {
                // No frame exists yet: the glyph was never changed for a
                // running fan, only put on the still fan for a stopped one.
                INVARIANT(w->glyph == Picture::imgfanoff || w->glyph == startGlyphs_[w],
                          room->DisplayName + "'s fan widget shows " + PictureText(w->glyph) +
                              " before the first animated tick");
            }
        }
        if (RecordingWidget* w = widgetAt(row.music, room->MusicWidget, "music"); w != nullptr && stillToo) {
            caption(*w, *MusicFace(room->Music).caption, "music");
            // No picture is expected to be put on a music widget, on or off, so it must still show
            // the one it started the run with.
            glyph(*w, startGlyphs_[w], "music");
        }
        if (RecordingWidget* w = widgetAt(row.computer, room->ComputerWidget, "computer")) {
            const WidgetFace face = ComputerFace(room->Computer);
            caption(*w, *face.caption, "computer");
            if (const std::optional<Picture> memo = memoGlyph(w))
                glyph(*w, *memo, "computer (untouched since the last tick)");
            else
                glyph(*w, *face.glyph, "computer");
        }
        if (RecordingWidget* w = widgetAt(row.coffee, room->CoffeeWidget, "coffee")) {
            const WidgetFace face = CoffeeFace(room->Coffee, animation);
            // Only the caption can lag behind the animation here, so the glyph is held to the face
            // without asking for a memo.
            glyph(*w, *face.glyph, "coffee");
            if (const std::string* memo = memoCaption(w))
                caption(*w, *memo, "coffee (untouched since the animation was ticked)");
            else
                caption(*w, *face.caption, "coffee");
        }
    }
}

void HouseFuzzer::CheckMessages(int allowed)
{
    // Only messages since the last call count against the limit, so every step that may show one
    // has to be followed by a call, or the next step is blamed for it.
    const int shown = reporter_.count - messagesSeen_;
    INVARIANT(shown <= allowed, std::to_string(shown) + " messages shown; the last: '" + reporter_.last + "'");
    INVARIANT(shown == 0 || reporter_.last.starts_with("Warning: "),
              "a program error was shown: '" + reporter_.last + "'");
    INVARIANT(shadowReporter_.count == reporter_.count, "the twins showed different messages");
    messagesSeen_ = reporter_.count;
}

void HouseFuzzer::CheckTwins()
{
    // Both widget lists are in the order of the widgets' names, so the two states line up entry by
    // entry.
    HouseState mine, twin;
    TakeState(system_, widgets_, mine);
    TakeState(shadow_, shadowWidgets_, twin);
    // The twin goes first, in the place of the state before, so that the words for the first
    // change read from the twin to the system.
    if (!(mine == twin))
        Fail("the system driven through the console and its twin driven through the interpreter differ in " +
             FirstChange(twin, mine));
    const TCommandConsole& a = system_.Console();
    const TCommandConsole& b = shadow_.Console();
    // Equal houses are not enough: a clock or phase that had drifted would show in the rooms only
    // some ticks later.
    INVARIANT(a.AnimationPhase() == b.AnimationPhase() && a.CoffeeClock() == b.CoffeeClock() &&
                  a.DisplayAnimation() == b.DisplayAnimation() &&
                  a.Animation().currentFanFrame == b.Animation().currentFanFrame &&
                  a.Animation().currentComputerFrame == b.Animation().currentComputerFrame,
              "the twins' clocks differ");
}

} // namespace hc::fuzz
