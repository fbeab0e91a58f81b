/*
 * Drives the garage and security radio groups of a headless house and checks which statements
 * reach the console log and which warnings reach the reporter. Clicks pass through the groups'
 * handlers, which compose a statement and may warn first, while typed statements go straight to
 * the console and move the groups afterwards. Both routes share the house, the groups and the log,
 * so a group moved by a statement must not submit a statement of its own.
 */
#include <gtest/gtest.h>

#include "support/Headless.h"
#include "support/PanelClicks.h"
#include "support/PanelWarnings.h"

namespace hc {
namespace {

using testing::ClickGarage;
using testing::ClickSecurity;
using testing::Headless;
using testing::kGarageWarning;
using testing::kSecurityWarning;
using Lines = std::vector<std::string>;

TEST(GaragePanel, ClicksComposeTheirStatementWithTheWarningsWhereTheyApply)
{
    Headless h;
    std::size_t before = h.console().Log().size();
    // The composed statement carries a blank on each side, hence the two blanks after the colon in
    // the echo. The warning does not hold the statement back: the door opens all the same.
    ClickGarage(h.system, 0); // "Open" while security is enabled
    EXPECT_EQ(h.reporter.messages, (Lines{std::string(kSecurityWarning)}));
    EXPECT_EQ(h.LinesSince(before), (Lines{"User command:  open garagedoor ", "Garage Door opened."}));
    EXPECT_TRUE(h.system.House().GarageDoor->IsOpen());
    EXPECT_EQ(h.controls.RadioGroup1().ItemIndex(), 0);

    before = h.console().Log().size();
    ClickSecurity(h.system, 1); // "Not active": no warning
    EXPECT_EQ(h.reporter.messages.size(), 1u);
    EXPECT_EQ(h.LinesSince(before), (Lines{"User command:  off security ", "Security system disabled."}));

    before = h.console().Log().size();
    ClickSecurity(h.system, 0); // "Enabled" while the door is open
    EXPECT_EQ(h.reporter.messages.back(), kGarageWarning);
    EXPECT_EQ(h.LinesSince(before), (Lines{"User command:  on security ", "Security system activated."}));

    before = h.console().Log().size();
    ClickGarage(h.system, 1);
    // The count stays at two although security is on again, because closing the door is no reason
    // to warn.
    EXPECT_EQ(h.reporter.messages.size(), 2u);
    EXPECT_EQ(h.LinesSince(before), (Lines{"User command:  close garagedoor ", "Garage Door closed."}));
}

TEST(GaragePanel, ClickingTheSelectedItemDoesNothing)
{
    // A new house starts with the door closed (item 1) and security enabled (item 0), so both
    // clicks below choose what is already selected.
    Headless h;
    const std::size_t before = h.console().Log().size();
    ClickGarage(h.system, 1);
    ClickSecurity(h.system, 0);
    EXPECT_EQ(h.console().Log().size(), before);
    EXPECT_TRUE(h.reporter.messages.empty());
}

TEST(GaragePanel, TypedStatementsMoveTheGroupsWithoutWarningOrSecondStatement)
{
    Headless h;
    // Security is enabled here, the state in which a click on "Open" warns. Exactly two log lines
    // show that moving the group added no second statement.
    EXPECT_EQ(h.Run("open door"), (Lines{"User command: open door", "Garage Door opened."}));
    EXPECT_EQ(h.controls.RadioGroup1().ItemIndex(), 0);
    // The group has to be enabled after the update, since its handler ignores changes while it is
    // disabled.
    EXPECT_TRUE(h.controls.RadioGroup1().IsEnabled());
    EXPECT_EQ(h.Run("off sec"), (Lines{"User command: off sec", "Security system disabled."}));
    EXPECT_EQ(h.Run("on sec"), (Lines{"User command: on sec", "Security system activated."}));
    EXPECT_EQ(h.controls.RadioGroup2().ItemIndex(), 0);
    EXPECT_EQ(h.Run("close door"), (Lines{"User command: close door", "Garage Door closed."}));
    EXPECT_EQ(h.controls.RadioGroup1().ItemIndex(), 1);
    EXPECT_TRUE(h.reporter.messages.empty());
}

TEST(GaragePanel, AHandlerIgnoresAChangeWhileItsGroupIsDisabled)
{
    Headless h;
    auto& garage = h.controls.RadioGroup1();
    garage.SetEnabled(false);
    // "Open" is now selected while the door is closed, so only the disabled state keeps the
    // handler from submitting.
    garage.SetItemIndex(0);
    const std::size_t before = h.console().Log().size();
    h.console().RadioGroup1Click();
    EXPECT_EQ(h.console().Log().size(), before);
    EXPECT_FALSE(h.system.House().GarageDoor->IsOpen());
}

} // namespace
} // namespace hc
