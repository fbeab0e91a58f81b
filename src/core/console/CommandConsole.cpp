// Command processing: every statement, typed or composed, passes through
// ProcessCommand and leaves its echo and its outcome in the log.
#include "core/console/CommandConsole.h"

#include <algorithm>
#include <memory>

#include "core/console/StatementLimit.h"

namespace hc {
namespace {

// The longest trimmed line whose buffer is kept for the lines that follow;
// the console's echoes and answers are well within it.
constexpr std::size_t kSpareLineCapacity = 256;

// A line of blanks, or nothing, is no statement: the button ignores it.
bool HasWord(const std::string& text)
{
    return text.find_first_not_of(' ') != std::string::npos;
}

} // namespace

TCommandConsole::TCommandConsole(ConsoleControls& controls, MessageReporter& messages, TParseLists* parseLists,
                                 TInterpreterLinks* interpreterLinks)
    : controls_(controls), messages_(messages), parseLists_(parseLists), interpreterLinks_(interpreterLinks),
      display_(animation_, messages)
{
    Reset();
}

void TCommandConsole::Reset()
{
    // The log's lines and the spare buffers are let go: a console that
    // starts over holds no more memory than a new one, whatever it ran
    // before. A cleared log would keep the block its first line was in,
    // wherever trimming had left that line in it, so it is replaced.
    std::deque<std::string>().swap(log_);
    std::vector<std::string>().swap(spareLines_);
    log_.emplace_back("Awaiting command line input.");
    // Made anew rather than assigned or cleared: an empty string moved into
    // one that holds a buffer leaves the buffer there.
    std::destroy_at(&outcome_);
    std::construct_at(&outcome_);
    std::string().swap(commandLine_);
    std::vector<std::string>().swap(pendingCommands_);
    enabled_ = true;
    cursor_ = crDefault;
    animation_ = AnimationState();
    animationPhase_ = 0;
    coffeeClock_ = 0;
    timerInterval_ = kDesignTimerInterval;
}

void TCommandConsole::AddObserver(ConsoleObserver& observer)
{
    observers_.push_back(&observer);
}

void TCommandConsole::RemoveObserver(ConsoleObserver& observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

THouse& TCommandConsole::House()
{
    return interpreterLinks_->House();
}

void TCommandConsole::AssociateRoomNameWithIcons(THouse& house, std::string_view roomName, Widget* hvacWidget,
                                                 Widget* fanWidget, Widget* musicWidget, Widget* computerWidget,
                                                 Widget* coffeeWidget)
{
    display_.AssociateRoomNameWithIcons(house, roomName, hvacWidget, fanWidget, musicWidget, computerWidget,
                                        coffeeWidget);
}

void TCommandConsole::AssociateRoomWithIcons(TRoom& room, Widget* hvacWidget, Widget* fanWidget, Widget* musicWidget,
                                             Widget* computerWidget, Widget* coffeeWidget)
{
    display_.AssociateRoomWithIcons(room, hvacWidget, fanWidget, musicWidget, computerWidget, coffeeWidget);
}

void TCommandConsole::AppendLine(std::string&& line)
{
    log_.push_back(std::move(line));
    for (ConsoleObserver* observer : observers_)
        observer->LogAppended(log_.back());
}

inline std::string TCommandConsole::SpareLine()
{
    if (spareLines_.empty())
        return {};
    // Moved out rather than swapped: the empty string left behind is
    // destroyed at once.
    std::string line = std::move(spareLines_.back());
    spareLines_.pop_back();
    return line;
}

void TCommandConsole::ProcessCommand(std::string text)
{
    if (StatementTooLong(text.size())) {
        RefuseOverlong(text, text.size());
        return;
    }
    std::string echo = SpareLine();
    echo.reserve(kUserCommandEcho.size() + text.size());
    echo.append(kUserCommandEcho).append(text);
    ParsedCommand parsed;
    CommandOutcome& outcome = outcome_;
    parseLists_->ParseCommand(std::move(text), parsed, outcome);
    // A line may be as long as the user likes: it is not kept past its parse.
    parseLists_->ClearWordList();
    AppendLine(std::move(echo));
    // The log's lines keep their place while more are appended.
    const std::string& echoed = log_.back();
    // The last answer went into the log with its buffer; this one is built
    // in a spare one, in place.
    if (outcome.response.capacity() <= std::string().capacity())
        outcome.response = SpareLine();
    outcome.response.clear();
    if (outcome.ok) {
        HouseContext context = interpreterLinks_->Context();
        TInterpreterLinks::ValidateCommand(parsed, outcome, context);
    }
    if (outcome.ok) {
        if (!outcome.response.empty())
            AppendLine(std::move(outcome.response));
    } else if (!outcome.message.empty() || !outcome.word.empty()) {
        // The message, one blank and the word.
        std::string line = SpareLine();
        line.reserve(outcome.message.size() + 1 + outcome.word.size());
        line.append(outcome.message).append(1, ' ').append(outcome.word);
        AppendLine(std::move(line));
    }
    if (!observers_.empty()) {
        const std::string_view statement = std::string_view(echoed).substr(kUserCommandEcho.size());
        for (ConsoleObserver* observer : observers_)
            observer->StatementConcluded(statement, outcome);
    }
    // A long blamed word is not kept; a short one's buffer serves the next.
    if (outcome.word.capacity() > kSpareLineCapacity)
        std::string().swap(outcome.word);
    else
        outcome.word.clear();
    outcome.response.clear();
}

void TCommandConsole::RefuseOverlong(std::string_view head, std::size_t length)
{
    AppendLine(OverlongEcho(head, length));
    const std::string& echoed = log_.back();
    std::string answer = OverlongAnswer();
    AppendLine(std::string(answer));
    if (!observers_.empty()) {
        CommandOutcome refused;
        refused.ok = false;
        refused.message = std::move(answer);
        const std::string_view statement = std::string_view(echoed).substr(kUserCommandEcho.size());
        for (ConsoleObserver* observer : observers_)
            observer->StatementConcluded(statement, refused);
    }
}

void TCommandConsole::ReportCutPaste()
{
    AppendLine(CutPasteNotice());
}

void TCommandConsole::ReportFirstLineKept()
{
    AppendLine("Text of more than one line pasted: the command line keeps its first line, the rest is dropped.");
}

void TCommandConsole::TrimLog()
{
    if (log_.size() > kLogTrimAbove) {
        const std::size_t removed = log_.size() - kLogTrimTo;
        const auto kept = log_.begin() + static_cast<std::ptrdiff_t>(removed);
        spareLines_.reserve(kLogTrimTo);
        for (auto line = log_.begin(); line != kept && spareLines_.size() < kLogTrimTo; ++line) {
            if (line->capacity() <= kSpareLineCapacity) {
                line->clear();
                spareLines_.push_back(std::move(*line));
            }
        }
        log_.erase(log_.begin(), kept);
        for (ConsoleObserver* observer : observers_)
            observer->LogTrimmed(removed);
    }
}

void TCommandConsole::CommandLineButtonClick()
{
    TrimLog();
    // The echo keeps the line as typed, leading blanks included. The line is
    // handed on rather than copied; the command line is emptied after it.
    std::string text = std::move(commandLine_);
    commandLine_.clear();
    if (HasWord(text))
        ProcessCommand(std::move(text));
    SetCommandLineText(std::string());
}

void TCommandConsole::SubmitLine(std::string&& text)
{
    TrimLog();
    if (HasWord(text))
        ProcessCommand(std::move(text));
}

void TCommandConsole::Edit1Enter()
{
    SetCommandLineText(std::string());
}

void TCommandConsole::SetCommandLineText(std::string text)
{
    commandLine_ = std::move(text);
    for (ConsoleObserver* observer : observers_)
        observer->CommandLineChanged(commandLine_);
}

void TCommandConsole::Submit(std::span<const std::string> statements, LogBound bound)
{
    if (bound == LogBound::Trimmed)
        TrimLog();
    pendingCommands_.assign(statements.begin(), statements.end());
    SubmitPendingCommands();
}

void TCommandConsole::SubmitPendingCommands()
{
    while (!pendingCommands_.empty()) {
        std::string statement = pendingCommands_.front();
        ProcessCommand(std::move(statement));
        pendingCommands_.erase(pendingCommands_.begin());
    }
}

void TCommandConsole::DisableConsole()
{
    cursor_ = crNo;
    enabled_ = false;
    for (ConsoleObserver* observer : observers_)
        observer->LockChanged(enabled_);
}

void TCommandConsole::EnableConsole()
{
    enabled_ = true;
    cursor_ = crDefault;
    for (ConsoleObserver* observer : observers_)
        observer->LockChanged(enabled_);
}

void TCommandConsole::WidgetClick(WidgetKind kind, Widget& widget)
{
    static constexpr const char* kNoRoom[] = {
        "Room has not been assigned to this generic HVAC icon.",
        "Room has not been assigned to this generic Fan icon.",
        "Room has not been assigned to this generic Music icon.",
        "Room has not been assigned to this generic Computer icon.",
        "Room has not been assigned to this generic Coffee icon.",
    };
    if (House().getRoomFromIcon(&widget) == nullptr) {
        messages_.ShowMessage(kNoRoom[static_cast<int>(kind)]);
        return;
    }
    if (dialogs_ != nullptr)
        dialogs_->AcceptBitBtnPopup(kind, widget);
}

} // namespace hc
