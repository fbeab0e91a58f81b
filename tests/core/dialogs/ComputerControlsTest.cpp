// The computer dialog: the power group, its two monitor pictures and the
// statement it composes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogs/ComputerControls.h"

namespace hc {
namespace {

using Statements = std::vector<std::string>;

// Sets the power state through the device's own call. With false the computer is left as
// constructed, which the tests rely on being off.
TComputer MakeComputer(bool on)
{
    TComputer computer;
    if (on) {
        computer.TurnOn();
    }
    return computer;
}

// A statement results only when a selection exists and differs from the computer's state. With no
// selection the list is empty for both states. The two blanks before "kitchen" arise because the
// fixed text ends in a blank and the room part begins with one.
TEST(ComposeComputer, ComposesOnlyADifference)
{
    struct Row {
        std::optional<bool> selected;
        bool on;
        Statements expected;
    };
    const Row rows[] = {
        {true, false, {" on computer  kitchen "}},
        {false, true, {" off computer  kitchen "}},
        {false, false, {}},
        {true, true, {}},
        {std::nullopt, true, {}},
        {std::nullopt, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.selected ? (*row.selected ? "On" : "Off") : "none") + " for a computer " +
                     (row.on ? "on" : "off"));
        EXPECT_EQ(ComposeComputer(row.selected, MakeComputer(row.on), " kitchen "), row.expected);
    }
}

TEST(ComputerControls, FillSelectsAndPicturesTheComputersState)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        ComputerControls controls;
        // Nothing is selected until Fill has run, which is a third state besides on and off.
        EXPECT_FALSE(controls.PowerOn().has_value());
        controls.Fill(MakeComputer(on));
        EXPECT_EQ(controls.PowerOn(), on);
        EXPECT_EQ(controls.OnPictureVisible(), on);
        EXPECT_EQ(controls.OffPictureVisible(), !on);
    }
}

// Clicks change the selection and the pictures, while Compose compares the final selection with
// the computer itself. Five clicks ending on On thus give a single statement for a computer that
// is off.
TEST(ComputerControls, PictureFollowsTheSelectionAndOneStatementAtMost)
{
    const TComputer computer = MakeComputer(false);
    ComputerControls controls;
    controls.Fill(computer);
    const bool clicks[] = {true, false, true, false, true};
    for (const bool on : clicks) {
        SCOPED_TRACE(on ? "click On" : "click Off");
        controls.RadioGroup1Click(on);
        EXPECT_EQ(controls.OnPictureVisible(), on);
        EXPECT_EQ(controls.OffPictureVisible(), !on);
    }
    EXPECT_EQ(controls.Compose(computer, " office "), Statements{" on computer  office "});
    // Back at the computer's real state there is no difference left, so the earlier clicks leave
    // no trace.
    controls.RadioGroup1Click(false);
    EXPECT_TRUE(controls.Compose(computer, " office ").empty());
}

} // namespace
} // namespace hc
