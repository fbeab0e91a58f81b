#pragma once
// The user's hand on a dialog's real controls, and two views of a dialog to
// compare: what its controls show, and what they must show for a room's
// appliance right after opening.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include <algorithm>

#include "DialogFixture.h"
#include "gui/dialogs/DialogRadioGroup.h"
#include "gui/dialogs/UpDownSpinner.h"

namespace hcgui::test {

template <class Control>
Control* Find(QWidget& dialog, const QString& name)
{
    Control* control = dialog.findChild<Control*>(name);
    if (control == nullptr)
        qWarning("no control %s in %s", qPrintable(name), qPrintable(dialog.objectName()));
    return control;
}

inline QRadioButton* RadioItem(QWidget& dialog, const QString& group, const QString& caption)
{
    if (auto* radioGroup = Find<DialogRadioGroup>(dialog, group)) {
        for (int i = 0; i < radioGroup->ItemCount(); ++i) {
            if (radioGroup->Item(i).text() == caption)
                return &radioGroup->Item(i);
        }
    }
    return nullptr;
}

// One step of the user, in words:
//   "select GROUP CAPTION"  clicks the radio item
//   "type BOX TEXT"         selects the box's text with Ctrl+A and types over it
//   "slide TRACKBAR N"      drags the thumb to position N
//   "spin SPINNER ARROW"    clicks the arrow: up or right, down or left
//   "press BUTTON"          clicks the button
//   "close"                 the window's close box
// Returns false for a step it cannot carry out.
inline bool Act(QWidget& dialog, const QString& step)
{
    if (step == QLatin1String("close")) {
        dialog.close();
        return true;
    }
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    const QString name = step.section(QLatin1Char(' '), 1, 1);
    const QString rest = step.section(QLatin1Char(' '), 2);
    if (verb == QLatin1String("select")) {
        QRadioButton* item = RadioItem(dialog, name, rest);
        if (item == nullptr)
            return false;
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
        return item->isChecked();
    }
    if (verb == QLatin1String("type")) {
        auto* box = Find<QLineEdit>(dialog, name);
        if (box == nullptr)
            return false;
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, rest);
        return true;
    }
    if (verb == QLatin1String("slide")) {
        auto* trackBar = Find<QSlider>(dialog, name);
        if (trackBar == nullptr)
            return false;
        trackBar->setSliderPosition(rest.toInt());
        return true;
    }
    if (verb == QLatin1String("spin")) {
        auto* spinner = Find<UpDownSpinner>(dialog, name);
        if (spinner == nullptr)
            return false;
        const bool up = rest == QLatin1String("up") || rest == QLatin1String("right");
        QTest::mouseClick(up ? &spinner->UpArrow() : &spinner->DownArrow(), Qt::LeftButton);
        return true;
    }
    if (verb == QLatin1String("press")) {
        auto* button = Find<QPushButton>(dialog, name);
        if (button == nullptr || !button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    return false;
}

inline bool Shown(QWidget& dialog, const QString& name)
{
    QWidget* control = Find<QWidget>(dialog, name);
    return control != nullptr && !control->isHidden();
}

// What the controls that mirror the appliance show.
inline QString ShownState(hc::WidgetKind kind, QWidget& dialog)
{
    const auto item = [&](const char* group) {
        return Find<DialogRadioGroup>(dialog, QLatin1String(group))->ItemIndex();
    };
    const auto text = [&](const char* label) { return Find<QLabel>(dialog, QLatin1String(label))->text(); };
    switch (kind) {
    case hc::WidgetKind::HVAC:
        return QStringLiteral("mode %1, box %2, track %3, %4")
            .arg(item("Settings"))
            .arg(Find<QLineEdit>(dialog, QStringLiteral("Thermosetting"))->text())
            .arg(Find<QSlider>(dialog, QStringLiteral("TrackBar1"))->value())
            .arg(text("CurrentTemperature"));
    case hc::WidgetKind::Fan:
        return QStringLiteral("power %1, speed %2").arg(item("Settings")).arg(item("RadioGroup1"));
    case hc::WidgetKind::Music:
        return QStringLiteral("power %1, track %2, %3")
            .arg(item("Settings"))
            .arg(Find<QSlider>(dialog, QStringLiteral("TrackBar1"))->value())
            .arg(text("VolumeLabel"));
    case hc::WidgetKind::Computer:
        return QStringLiteral("power %1, off picture %2, on picture %3")
            .arg(item("RadioGroup1"))
            .arg(int(Shown(dialog, QStringLiteral("Image1"))))
            .arg(int(Shown(dialog, QStringLiteral("Image2"))));
    case hc::WidgetKind::Coffee:
        return QStringLiteral("%1 | %2 | full cup %3, empty cup %4, clean %5")
            .arg(text("Label1"), text("Label2"))
            .arg(int(Shown(dialog, QStringLiteral("Image1"))))
            .arg(int(Shown(dialog, QStringLiteral("Image2"))))
            .arg(int(Find<QPushButton>(dialog, QStringLiteral("Button2"))->isEnabled()));
    }
    return {};
}

// What an opening for the room must show, by the filling rules of each dialog.
inline QString FilledState(hc::WidgetKind kind, const hc::TRoom& room)
{
    switch (kind) {
    case hc::WidgetKind::HVAC: {
        const hc::THVAC& hvac = room.HVAC;
        const int mode = hvac.IsHeatOn() ? 1 : hvac.IsACOn() ? 2 : 0;
        return QStringLiteral("mode %1, box %2, track %3, Current temperature is %4 deg F")
            .arg(mode)
            .arg(hvac.GetThermostat())
            .arg(std::clamp(90 - hvac.GetThermostat(), 0, 40))
            .arg(hvac.GetAmbient());
    }
    case hc::WidgetKind::Fan:
        return QStringLiteral("power %1, speed %2").arg(room.Fan.IsOn() ? 1 : 0).arg(room.Fan.GetSpeed() - 1);
    case hc::WidgetKind::Music:
        return QStringLiteral("power %1, track %2, Volume: %2")
            .arg(room.Music.IsOn() ? 0 : 1)
            .arg(std::clamp(room.Music.GetVolume(), 0, 100));
    case hc::WidgetKind::Computer: {
        const bool on = room.Computer.IsOn();
        return QStringLiteral("power %1, off picture %2, on picture %3").arg(on ? 0 : 1).arg(int(!on)).arg(int(on));
    }
    case hc::WidgetKind::Coffee:
        if (room.Coffee.IsBrewed())
            return QStringLiteral("Coffee has been made. | This coffee was made %1 minutes ago. | full cup 1, "
                                  "empty cup 0, clean 1")
                .arg(room.Coffee.GetAge());
        return QStringLiteral("Coffee pot is cleaned. |  | full cup 0, empty cup 1, clean 0");
    }
    return {};
}

inline QStringList ToStrings(const std::vector<std::string>& lines)
{
    QStringList strings;
    for (const std::string& line : lines)
        strings << QString::fromStdString(line);
    return strings;
}

} // namespace hcgui::test
