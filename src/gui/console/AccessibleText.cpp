/*
 * Builds spoken phrases from the captions and pictures that the widgets already show, so the
 * wording depends on the exact form of those captions. The functions keep no state, and a caption
 * that fits no known form is mostly returned unchanged. A change to a caption's format has to be
 * matched here, or its description falls back to the bare caption.
 */
#include "gui/console/AccessibleText.h"

#include <optional>

namespace hcgui {
namespace {

QString Text(std::string_view text)
{
    // The length is passed along because a string_view need not end in a null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The number after a prefix, when the rest of the caption is one.
std::optional<QString> NumberAfter(const QString& caption, const QString& prefix)
{
    // A caption that is only the prefix has no number, so "Age: " gives nothing.
    if (!caption.startsWith(prefix) || caption.size() == prefix.size())
        return std::nullopt;
    const QString number = caption.mid(prefix.size());
    for (const QChar digit : number) {
        // Only the digits 0 to 9 pass; a sign, a blank or a word such as "OLD" rejects the whole
        // rest.
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
    }
    return number;
}

// "On: 2" for a fan, "On 35" for music: the switch, then the setting.
QString SwitchAndSetting(const QString& caption, const QString& separator, const QString& setting)
{
    // With separator ": " and setting "speed", "Off: 3" becomes "Off, speed 3". A bare "On" has no
    // number and is returned as it is.
    for (const QString& state : {QStringLiteral("On"), QStringLiteral("Off")}) {
        if (const auto number = NumberAfter(caption, state + separator))
            return state + QStringLiteral(", ") + setting + u' ' + *number;
    }
    return caption;
}

// The picture alone tells what is running; the caption is only the thermostat's figure.
QString HVACDescription(const QString& caption, hc::Picture glyph)
{
    QString state;
    switch (glyph) {
    case hc::Picture::imghvacheat: state = QStringLiteral("Heat on"); break;
    case hc::Picture::imghvacAC: state = QStringLiteral("A/C on"); break;
    case hc::Picture::ImgHVACoff: state = QStringLiteral("Heat and A/C off"); break;
    default: return caption;
    }
    return state + QStringLiteral(", thermostat set to ") + caption;
}

QString CoffeeDescription(const QString& caption)
{
    if (caption == u"Off")
        return QStringLiteral("Clean");
    if (caption == u"Age: OLD")
        return QStringLiteral("Brewed, old");
    // "Age: 1" becomes "Brewed, 1 minute old" and "Age: 12" becomes "Brewed, 12 minutes old".
    if (const auto age = NumberAfter(caption, QStringLiteral("Age: "))) {
        const QString unit = *age == u"1" ? QStringLiteral("minute") : QStringLiteral("minutes");
        return QStringLiteral("Brewed, %1 %2 old").arg(*age, unit);
    }
    return caption; // "Brewed" says it already
}

} // namespace

QString WidgetAccessibleName(std::string_view room, hc::WidgetKind kind)
{
    QString appliance;
    switch (kind) {
    case hc::WidgetKind::HVAC: appliance = QStringLiteral("heating and air conditioning"); break;
    case hc::WidgetKind::Fan: appliance = QStringLiteral("fan"); break;
    case hc::WidgetKind::Music: appliance = QStringLiteral("music"); break;
    case hc::WidgetKind::Computer: appliance = QStringLiteral("computer"); break;
    case hc::WidgetKind::Coffee: appliance = QStringLiteral("coffee pot"); break;
    }
    return Text(room) + u' ' + appliance;
}

QString WidgetAccessibleDescription(hc::WidgetKind kind, const QString& caption, hc::Picture glyph)
{
    switch (kind) {
    case hc::WidgetKind::HVAC: return HVACDescription(caption, glyph);
    case hc::WidgetKind::Fan: return SwitchAndSetting(caption, QStringLiteral(": "), QStringLiteral("speed"));
    case hc::WidgetKind::Music: return SwitchAndSetting(caption, QStringLiteral(" "), QStringLiteral("volume"));
    case hc::WidgetKind::Computer: return caption; // "On" or "Off"
    case hc::WidgetKind::Coffee: return CoffeeDescription(caption);
    }
    return caption;
}

QString WithoutAccelerator(const QString& text)
{
    QString spoken;
    spoken.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The mark is dropped and the character after it is copied unseen, so "Salt && &Pepper"
        // becomes "Salt & Pepper". A single mark at the very end is dropped.
        if (text.at(i) == u'&') {
            if (i + 1 >= text.size())
                break;
            ++i;
        }
        spoken += text.at(i);
    }
    return spoken;
}

} // namespace hcgui
