// A reused fuzzer against a new one, item by item: a reset that left
// anything of a run behind would let one input see what an earlier one did,
// and libFuzzer could then no longer replay a finding on its own.
#include <algorithm>
#include <string>

#include "HouseFuzzer.h"
#include "support/Snapshot.h"

namespace hc::fuzz {
namespace {

// Returns words for the first difference found, or an empty string when the consoles agree;
// callers test for the empty string. What comes after the first difference is not looked at.
std::string ConsoleDifference(TCommandConsole& mine, TCommandConsole& fresh)
{
    if (mine.Log() != fresh.Log())
        return "the log (" + std::to_string(mine.Log().size()) + " lines)";
    if (mine.CommandLineText() != fresh.CommandLineText())
        return "the command line";
    if (mine.PendingCommands() != fresh.PendingCommands())
        return "the queue";
    if (mine.IsEnabled() != fresh.IsEnabled() || mine.Cursor() != fresh.Cursor())
        return "the console lock";
    // The frames are optionals, and an unset one equals only another unset one, so a frame left
    // from an earlier run shows up even if no animated tick has followed.
    const AnimationState& a = mine.Animation();
    const AnimationState& b = fresh.Animation();
    if (a.displayAnimation != b.displayAnimation || a.currentFanFrame != b.currentFanFrame ||
        a.currentComputerFrame != b.currentComputerFrame)
        return "the animation";
    if (mine.AnimationPhase() != fresh.AnimationPhase() || mine.CoffeeClock() != fresh.CoffeeClock() ||
        mine.TimerInterval() != fresh.TimerInterval())
        return "the clock";
    return {};
}

// The system, its controls (faces, groups and the counts of sets that the
// checks rely on) and its console.
std::string SystemDifference(HouseSystem& mine, HeadlessControls& mineControls, HouseSystem& fresh,
                             HeadlessControls& freshControls)
{
    // The snapshot comes first because its message shows both states in full. The steps after it
    // compare what is held apart from it: the counts of sets, the word list and the console.
    const SystemSnapshot a = TakeSnapshot(mine, mineControls);
    const SystemSnapshot b = TakeSnapshot(fresh, freshControls);
    if (!(a == b))
        return "the snapshot:\n" + a.text + "\nand new:\n" + b.text;
    // Both maps are walked in step, which takes the two systems to have the same widgets in the
    // same order.
    auto theirs = freshControls.Widgets().begin();
    for (const auto& [name, widget] : mineControls.Widgets()) {
        const RecordingWidget& other = *(theirs++)->second;
        // Equal faces are not enough: CheckAll decides by these counts whether a room is checked
        // again, so a leftover count could change which checks a run makes.
        if (widget->captionSets != other.captionSets || widget->glyphSets != other.glyphSets)
            return "the counts of sets on " + name;
    }
    if (mine.ParseLists().WordList() != fresh.ParseLists().WordList())
        return "the parser's word list";
    return ConsoleDifference(mine.Console(), fresh.Console());
}

// The last text is compared along with the count, since the checks of messages read it too.
bool SameReporter(const CountingReporter& a, const CountingReporter& b)
{
    return a.count == b.count && a.last == b.last;
}

} // namespace

// To be called on a fuzzer just after its reset, with a newly built one to hold it against. An
// empty result means that no difference was found; otherwise the text names the first one, with
// the system or the twin it belongs to.
std::string HouseFuzzer::DifferenceFrom(HouseFuzzer& fresh)
{
    if (std::string d = SystemDifference(system_, controls_, fresh.system_, fresh.controls_); !d.empty())
        return "the console's system: " + d;
    if (std::string d = SystemDifference(shadow_, shadowControls_, fresh.shadow_, fresh.shadowControls_); !d.empty())
        return "the twin: " + d;
    if (!SameReporter(reporter_, fresh.reporter_) || !SameReporter(shadowReporter_, fresh.shadowReporter_) ||
        !SameReporter(dialogReporter_, fresh.dialogReporter_) || messagesSeen_ != fresh.messagesSeen_ ||
        dialogMessagesSeen_ != fresh.dialogMessagesSeen_)
        return "the messages counted";
    // Start sets both dirty flags, so they are true on both sides until the first CheckAll.
    if (checkedAnimation_.displayAnimation != fresh.checkedAnimation_.displayAnimation ||
        checkedAnimation_.currentFanFrame != fresh.checkedAnimation_.currentFanFrame ||
        checkedAnimation_.currentComputerFrame != fresh.checkedAnimation_.currentComputerFrame ||
        everyRoomDirty_ != fresh.everyRoomDirty_ || animatedRoomsDirty_ != fresh.animatedRoomsDirty_)
        return "the animation the widgets were checked against";
    // Start empties the memos, so both sizes are 0 when nothing is left over, and there are no
    // entries to compare.
    if (memos_.size() != fresh.memos_.size())
        return "the memos of widgets";
    // Widgets and rooms are told apart by their place, since each fuzzer has
    // its own.
    const auto place = [](const std::vector<const RecordingWidget*>& widgets, const RecordingWidget* widget) {
        // Pointers from two fuzzers cannot be compared, but their indexes can. Null, for an
        // appliance without a widget, gives -1 and so matches only another null.
        return widget == nullptr
                   ? -1
                   : static_cast<long>(std::find(widgets.begin(), widgets.end(), widget) - widgets.begin());
    };
    if (widgets_.size() != fresh.widgets_.size() || startGlyphs_.size() != fresh.startGlyphs_.size())
        return "the widgets watched";
    // Each map is asked with its own fuzzer's pointer for the same index; the message counts
    // widgets from 1.
    for (std::size_t i = 0; i < widgets_.size(); ++i)
        if (startGlyphs_.at(widgets_[i]) != fresh.startGlyphs_.at(fresh.widgets_[i]))
            return "the start glyph of widget " + std::to_string(i + 1);
    if (bound_.size() != fresh.bound_.size())
        return "the rooms bound";
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        const BoundRoom& a = bound_[i];
        const BoundRoom& b = fresh.bound_[i];
        // The bound room has to be the very object the house finds under that name, and both
        // fuzzers must have bound the same name in this row.
        if (a.room != system_.House().FindRoomByName(a.room->DisplayName) || a.room->DisplayName != b.room->DisplayName)
            return "the room bound in row " + std::to_string(i + 1);
        // Both arrays list the kinds in the same order, so index k compares like with like.
        const RecordingWidget* mineWidgets[] = {a.hvac, a.fan, a.music, a.computer, a.coffee};
        const RecordingWidget* freshWidgets[] = {b.hvac, b.fan, b.music, b.computer, b.coffee};
        for (std::size_t k = 0; k < kWidgetKinds; ++k)
            if (place(widgets_, mineWidgets[k]) != place(fresh.widgets_, freshWidgets[k]))
                return "a widget bound in row " + std::to_string(i + 1);
        if (a.verified != b.verified || !(a.state == b.state) || a.widgetSets != b.widgetSets ||
            a.stillSets != b.stillSets || a.fanCaptionSets != b.fanCaptionSets)
            return "what the checks remember of row " + std::to_string(i + 1);
    }
    return {};
}

} // namespace hc::fuzz
