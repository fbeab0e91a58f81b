#pragma once
// What the monkey's walk and its checks share: the dice, the constants of
// the walk, the snapshot of what a user could see, and MONKEY_EXPECT.
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GuiTest.h"
#include "core/house/Room.h"
#include "core/seams/Controls.h"
#include "core/seams/Picture.h"
#include "gui/console/WidgetButton.h"

namespace hcgui::test::monkey {

constexpr int kRecentEvents = 20;

// Below the lowest setting and above the highest, so that the walk also
// tries what the validation refuses.
constexpr int kTypedSettingLow = 45;
constexpr int kTypedSettingHigh = 95;

inline const QString kRangeMessage =
    QStringLiteral("Entered value for thermostat setting must be numeric value between 50 and 90 degrees F.");
inline const QString kEchoPrefix = QStringLiteral("User command: ");

// The only source of chance. mt19937_64 is the same sequence on every
// platform, and the reductions below are written out, so a seed replays the
// same walk wherever it runs.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}
    int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Percent(int percent) { return Below(100) < percent; }
    template <class T>
    T Pick(const std::vector<T>& values)
    {
        return values[static_cast<std::size_t>(Below(static_cast<int>(values.size())))];
    }

private:
    std::mt19937_64 engine_;
};

inline QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

inline QString Name(hc::Picture picture)
{
    const std::string_view name = hc::PictureName(picture);
    return name.empty() ? QStringLiteral("none") : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

inline const char* KindName(hc::WidgetKind kind)
{
    static constexpr const char* kNames[] = {"HVAC", "fan", "music", "computer", "coffee"};
    return kNames[static_cast<int>(kind)];
}

inline bool IsTwoDigits(const QString& text)
{
    return text.size() == 2 && text.at(0).isDigit() && text.at(1).isDigit();
}

// One of the console's widgets, with the room the widget table binds it to.
struct BoundWidget {
    WidgetButton* button;
    hc::WidgetKind kind;
    hc::TRoom* room;
    QString name;
};

// Everything that a user could see change, as named fields, so that two
// moments can be compared and a difference reported by name. The names are
// the same for every snapshot of a run and kept once.
class Snapshot {
public:
    explicit Snapshot(std::vector<std::string>& names) : names_(names) {}

    // The name is only built for the first snapshot of the run.
    template <class MakeName>
    void Add(const MakeName& name, std::string value)
    {
        if (values_.size() == names_.size())
            names_.push_back(name());
        values_.push_back(std::move(value));
    }

    // The fields that differ, among those whose name starts with one of the
    // prefixes (all of them when there are none).
    QStringList DifferencesFrom(const Snapshot& before, const std::vector<std::string_view>& prefixes = {}) const
    {
        return DifferencesFrom(before, [&prefixes](const std::string& name) {
            return prefixes.empty() || std::any_of(prefixes.begin(), prefixes.end(),
                                                   [&](std::string_view p) { return name.starts_with(p); });
        });
    }

    // The fields that differ, among those the filter keeps.
    template <class Filter>
    QStringList DifferencesFrom(const Snapshot& before, const Filter& compared) const
    {
        QStringList differences;
        if (values_.size() != before.values_.size())
            differences << QStringLiteral("the snapshot changed its shape");
        for (std::size_t i = 0; i < values_.size() && i < before.values_.size(); ++i) {
            const std::string& name = names_[i];
            if (!compared(name))
                continue;
            if (before.values_[i] != values_[i])
                differences << QStringLiteral("%1: '%2' became '%3'")
                                   .arg(Text(name), Text(before.values_[i]), Text(values_[i]));
        }
        return differences;
    }

private:
    std::vector<std::string>& names_;
    std::vector<std::string> values_;
};

// A rule of the walk: the text that describes the broken rule is only
// composed when it broke, which keeps the thousands of checks per second cheap.
#define MONKEY_EXPECT(holds, problem)                                                                                  \
    do {                                                                                                               \
        if (!(holds))                                                                                                  \
            Fail(problem);                                                                                             \
    } while (false)

} // namespace hcgui::test::monkey
