// What the coffee dialog shows of a pot.
#include <gtest/gtest.h>

#include <string>

#include "core/dialogs/CoffeeControls.h"

namespace hc {
namespace {

// Before the first Fill the lines hold fixed design text. The 333 minutes belong to no pot.
TEST(CoffeeControls, StartsAsDesigned)
{
    const CoffeeControls controls;
    EXPECT_EQ(controls.StateLine(), "Coffee has been made.");
    EXPECT_EQ(controls.AgeLine(), "This coffee was made 333 minutes ago.");
}

// The minute count is inserted without adapting the wording, hence "1 minutes", and it has no
// upper limit like the widget caption's 99. A clean pot has an empty age line.
TEST(CoffeeControls, FillShowsThePot)
{
    struct Case {
        bool brewed;
        int minutes;
        const char* state;
        const char* age;
    };
    const Case cases[] = {
        {true, 0, "Coffee has been made.", "This coffee was made 0 minutes ago."},
        {true, 1, "Coffee has been made.", "This coffee was made 1 minutes ago."},
        {true, 12, "Coffee has been made.", "This coffee was made 12 minutes ago."},
        {true, 100, "Coffee has been made.", "This coffee was made 100 minutes ago."},
        {true, 250, "Coffee has been made.", "This coffee was made 250 minutes ago."},
        {false, 0, "Coffee pot is cleaned.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        TCoffee coffee;
        if (c.brewed) {
            coffee.Brew();
            // The age is reached by stepping the pot minute by minute after Brew, so the 250 row
            // needs 250 calls.
            for (int i = 0; i < c.minutes; ++i) {
                coffee.AgeOneMinute();
            }
        }
        CoffeeControls controls;
        controls.Fill(coffee);
        EXPECT_EQ(controls.StateLine(), c.state);
        EXPECT_EQ(controls.AgeLine(), c.age);
        EXPECT_EQ(controls.FullCupVisible(), c.brewed);
        // The two cup pictures exclude each other, and the button for cleaning follows the full
        // cup.
        EXPECT_EQ(controls.EmptyCupVisible(), !c.brewed);
        EXPECT_EQ(controls.CleanPotEnabled(), c.brewed);
    }
}

// One controls object is filled three times, so whatever Fill failed to reset would remain visible
// from the previous opening.
TEST(CoffeeControls, EachOpeningShowsThePotAsItIsNow)
{
    TCoffee coffee;
    coffee.Brew();
    coffee.AgeOneMinute();
    CoffeeControls controls;
    controls.Fill(coffee);
    ASSERT_TRUE(controls.CleanPotEnabled());
    coffee.Clean();
    controls.Fill(coffee);
    EXPECT_EQ(controls.StateLine(), "Coffee pot is cleaned.");
    EXPECT_EQ(controls.AgeLine(), "");
    EXPECT_FALSE(controls.CleanPotEnabled());
    // A fresh brew counts from 0 again, even though the pot had aged one minute before it was
    // cleaned.
    coffee.Brew();
    controls.Fill(coffee);
    EXPECT_EQ(controls.AgeLine(), "This coffee was made 0 minutes ago.");
    EXPECT_TRUE(controls.CleanPotEnabled());
}

} // namespace
} // namespace hc
