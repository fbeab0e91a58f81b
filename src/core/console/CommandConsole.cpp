// Command processing: every statement, typed or composed, passes through
// ProcessCommand and leaves its echo and its outcome in the log.
#include "core/console/CommandConsole.h"

#include <algorithm>
#include <array>

#include "core/house/RoomTable.h"

namespace hc {
namespace {

// The log's echo of every statement, before the statement as given.
constexpr std::string_view kEcho = "User command: ";

} // namespace

TCommandConsole::TCommandConsole(ConsoleControls& controls)
    : controls_(controls), display_(animation_, controls.Messages())
{
    log_.emplace_back("Awaiting command line input.");
}

void TCommandConsole::Attach(TParseLists& parseLists, TInterpreterLinks& interpreterLinks)
{
    parseLists_ = &parseLists;
    interpreterLinks_ = &interpreterLinks;
    for (const WidgetRow& row : kWidgetTable) {
        std::array<Widget*, kWidgetKinds> widgets{};
        for (std::size_t kind = 0; kind < kWidgetKinds; ++kind) {
            if (!row.widgets[kind].empty())
                widgets[kind] = controls_.FindWidget(row.widgets[kind]);
        }
        AssociateRoomNameWithIcons(House(), row.room, widgets[0], widgets[1], widgets[2], widgets[3], widgets[4]);
    }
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

void TCommandConsole::AppendLine(std::string line)
{
    log_.push_back(std::move(line));
    for (ConsoleObserver* observer : observers_)
        observer->LogAppended(log_.back());
}

void TCommandConsole::ProcessCommand(const std::string& text)
{
    parseLists_->ParseCommand(text, parsed_, outcome_);
    Conclude(std::string(kEcho) + text);
}

void TCommandConsole::ProcessCommand(std::string&& text)
{
    // A typed line may be as long as the user likes: the echo is its one
    // copy, the parser upper-cases the line where it stands, and neither the
    // line nor a blamed word is kept once the answer is in the log.
    std::string echo = std::string(kEcho) + text;
    parseLists_->ParseOwnedCommand(std::move(text), parsed_, outcome_);
    parseLists_->ClearWordList();
    Conclude(std::move(echo));
    outcome_.word.clear();
    outcome_.word.shrink_to_fit();
}

void TCommandConsole::Conclude(std::string echo)
{
    ParsedCommand& parsed = parsed_;
    CommandOutcome& outcome = outcome_;
    AppendLine(std::move(echo));
    // The log's lines keep their place while more are appended.
    const std::string& echoed = log_.back();
    outcome.response.clear();
    if (!outcome.ok) {
        AppendLine(outcome.message + " " + outcome.word);
    } else {
        HouseContext context = interpreterLinks_->Context();
        TInterpreterLinks::ValidateCommand(parsed, outcome, context);
        if (outcome.ok) {
            if (!outcome.response.empty())
                AppendLine(outcome.response);
        } else if (!outcome.message.empty() || !outcome.word.empty()) {
            AppendLine(outcome.message + " " + outcome.word);
        }
    }
    if (!observers_.empty()) {
        const std::string_view statement = std::string_view(echoed).substr(kEcho.size());
        for (ConsoleObserver* observer : observers_)
            observer->StatementConcluded(statement, outcome);
    }
}

void TCommandConsole::TrimLog()
{
    if (log_.size() > kLogTrimAbove) {
        const std::size_t removed = log_.size() - kLogTrimTo;
        log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(removed));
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
    if (text.find_first_not_of(' ') != std::string::npos)
        ProcessCommand(std::move(text));
    SetCommandLineText(std::string());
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
        observer->LockChanged(enabled_, cursor_);
}

void TCommandConsole::EnableConsole()
{
    enabled_ = true;
    cursor_ = crDefault;
    for (ConsoleObserver* observer : observers_)
        observer->LockChanged(enabled_, cursor_);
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
    if (interpreterLinks_ == nullptr || House().getRoomFromIcon(&widget) == nullptr) {
        controls_.Messages().ShowMessage(kNoRoom[static_cast<int>(kind)]);
        return;
    }
    if (dialogs_ != nullptr)
        dialogs_->AcceptBitBtnPopup(kind, widget);
}

} // namespace hc
