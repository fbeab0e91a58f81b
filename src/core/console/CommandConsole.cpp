// Command processing: every statement, typed or composed, passes through
// ProcessCommand and leaves its echo and its outcome in the log.
#include "core/console/CommandConsole.h"

#include <array>

#include "core/console/StatementLimit.h"
#include "core/house/RoomTable.h"

namespace hc {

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
    if (observer_ != nullptr)
        observer_->LogAppended(log_.back());
}

void TCommandConsole::ProcessCommand(const std::string& text)
{
    if (StatementTooLong(text.size())) {
        RefuseOverlong(text, text.size());
        return;
    }
    parseLists_->ParseCommand(text, parsed_, outcome_);
    Conclude("User command: " + text);
}

void TCommandConsole::ProcessCommand(std::string&& text)
{
    // A typed line may be as long as the user likes: the echo is its one
    // copy, the parser upper-cases the line where it stands, and neither the
    // line nor a blamed word is kept once the answer is in the log.
    if (StatementTooLong(text.size())) {
        RefuseOverlong(text, text.size());
        return;
    }
    std::string echo = "User command: " + text;
    parseLists_->ParseOwnedCommand(std::move(text), parsed_, outcome_);
    parseLists_->ClearWordList();
    Conclude(std::move(echo));
    outcome_.word.clear();
    outcome_.word.shrink_to_fit();
}

void TCommandConsole::RefuseOverlong(std::string_view head, std::size_t length)
{
    AppendLine(OverlongEcho(head, length));
    AppendLine(OverlongAnswer());
}

void TCommandConsole::ReportCutPaste()
{
    AppendLine(CutPasteNotice());
}

void TCommandConsole::Conclude(std::string echo)
{
    ParsedCommand& parsed = parsed_;
    CommandOutcome& outcome = outcome_;
    AppendLine(std::move(echo));
    outcome.response.clear();
    if (!outcome.ok) {
        AppendLine(outcome.message + " " + outcome.word);
        return;
    }
    HouseContext context = interpreterLinks_->Context();
    TInterpreterLinks::ValidateCommand(parsed, outcome, context);
    if (outcome.ok) {
        if (!outcome.response.empty())
            AppendLine(outcome.response);
    } else if (!outcome.message.empty() || !outcome.word.empty()) {
        AppendLine(outcome.message + " " + outcome.word);
    }
}

void TCommandConsole::CommandLineButtonClick()
{
    if (log_.size() > kLogTrimAbove) {
        const std::size_t removed = log_.size() - kLogTrimTo;
        log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(removed));
        if (observer_ != nullptr)
            observer_->LogTrimmed(removed);
    }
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
    if (observer_ != nullptr)
        observer_->CommandLineChanged(commandLine_);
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
    if (observer_ != nullptr)
        observer_->LockChanged(enabled_, cursor_);
}

void TCommandConsole::EnableConsole()
{
    enabled_ = true;
    cursor_ = crDefault;
    if (observer_ != nullptr)
        observer_->LockChanged(enabled_, cursor_);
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
