#pragma once
// The monkey: a seeded random walk of user events over the real program, with
// the house's rules checked after every single event. Its events are in
// MonkeyEvents.cpp, its checks in MonkeyChecks.cpp, and the faces the widgets
// must show, written out from the rules, in ReferenceFaces.cpp.
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "MonkeySupport.h"
#include "gui/app/HouseApp.h"
#include "gui/console/CommandLineEdit.h"
#include "gui/console/ConsoleScreen.h"
#include "gui/dialogs/DeviceDialogSet.h"
#include "gui/dialogs/DeviceDialogWindow.h"
#include "gui/help/CommandHelpScreen.h"
#include "gui/help/ConsoleHelpScreen.h"
#include "gui/help/HelpScreenWindow.h"

class QAbstractButton;
class QSlider;

namespace hcgui {
class DialogRadioGroup;
}

namespace hcgui::test::monkey {

class Monkey {
public:
    struct Counts {
        int events = 0;
        int ticks = 0;
        int lockedAttempts = 0;
        int typedStatements = 0;
        int logTrims = 0;
        int helpLeaves = 0;
        int secondDialogs = 0;
        std::array<int, hc::kWidgetKinds> applies{}; // by hc::WidgetKind
        std::array<int, hc::kWidgetKinds> leaves{};  // Cancel, "&No change" and the close box
        int oldCoffee = 0;                           // events after which a widget showed "Age: OLD"
        int warnings = 0;                            // the panel's two warnings
        int rangeMessages = 0;                       // the thermostat's range message
        int integerMessages = 0;                     // the thermostat spinner's "not a valid integer"
        int heldApplies = 0; // Apply pressed from an invalid setting box: its exit check waits for the release
    };

    // boxes: the text of every message box, in order, as the program's
    // answering hook records them.
    Monkey(HouseApp& app, const QStringList& boxes, std::uint64_t seed);

    const QStringList& boxes;

    // Checks the starting state, then runs the events; returns the report
    // of the first broken rule, or an empty text when every rule held.
    QString Run(int events);

    const Counts& Tally() const { return counts_; }

    // The end of a walk: the user leaves every dialog, then closes the
    // console, which ends the program whatever help screen is still shown.
    QString CloseTheConsole();

private:
    // --- the program's parts --------------------------------------------
    hc::TCommandConsole& Core() { return app_.Console(); }
    DeviceDialogWindow& Dialog(hc::WidgetKind kind) { return *app_.Dialogs().Dialog(kind); }
    HelpScreenWindow& Help(bool command);
    // The command help leaves with Button1, the console help with Button2.
    QPushButton& HelpLeaveButton(bool command) { return command ? Help(true).Button1() : Help(false).Button2(); }
    QPushButton& HelpOtherButton(bool command) { return command ? Help(true).Button2() : Help(false).Button1(); }

    template <class Control>
    Control& In(QWidget& window, const char* name)
    {
        Control* control = window.findChild<Control*>(QLatin1String(name));
        if (control == nullptr)
            qFatal("no control %s in %s", name, qPrintable(window.objectName()));
        return *control;
    }

    std::vector<hc::TRoom*> Rooms();

    // --- bookkeeping ----------------------------------------------------
    void Note(const QString& what);

    void Fail(const QString& problem) { problems_ << problem; }

    // The thermostat's setting box as the user last entered it.
    QString thermostatBoxOnEntry_;

    QString Report(int number, int events) const;
    Snapshot Take();

    // --- the walk -------------------------------------------------------
    struct Choice {
        int weight;
        std::function<void()> run;
    };

    void Step();

    // Runs a user's action on the console. While a dialog holds the console
    // locked, the same action is a mere attempt: nothing may change.
    void OnConsole(const QString& what, const std::function<void()>& action, const std::function<void()>& check);
    void ClickWidget();
    void ClickConsoleRadioItem();
    void ClickDisplayAnimation();
    void ClickConsoleHelpButton();

    // --- the command line -----------------------------------------------
    std::string RandomCase(std::string word);
    std::string Blanks(int low, int high);
    std::string Number(int low, int high);

    // A statement as a user might type it: mostly well formed, sometimes
    // with a word too many, too few or of the wrong system.
    std::string Statement();
    std::string Garbage();
    void CheckCommandLineInStep();

    // The lines that an event appended to the log, exactly.
    void ExpectLogTail(std::size_t logBefore, const QStringList& lines);

    // A submission of the command line: the trimming first, then one echo
    // and at most one outcome line for a line that is not blank, nothing
    // for a blank one; the command line is empty afterwards.
    void CheckSubmission(const QString& text, std::size_t logBefore);

    void TypeText(const std::string& text) { QTest::keyClicks(&screen_.CommandLine(), Text(text)); }

    void EnterStatement();
    void TypeIntoCommandLine();
    void PressProcessCommandLine();

    // Process Command Line is not the window's default button: Return in
    // the command line submits nothing.
    void PressReturnInCommandLine();
    void ClickIntoCommandLine();
    void TryToCloseTheConsole();
    void ActivateSomeWindow();

    // A user's click first brings its window to the front and activates
    // it, as a desktop does on a click into an inactive window.
    void Click(QWidget& widget, QPoint at = QPoint());

    // A click where a user aims at a radio item or a check box: on its indicator.
    void ClickIndicator(QAbstractButton& button) { Click(button, QPoint(8, button.height() / 2)); }

    void Activate(QWidget& window);

    // --- the timer ------------------------------------------------------
    // A tick of the locked console changes nothing at all; an unlocked one
    // moves the clock, ages the brewed coffee and animates, and nothing else.
    void Tick(int times);
    void TickOnce();

    // --- the device dialogs ---------------------------------------------
    void DialogEvent(hc::WidgetKind kind);
    void ChangeControls(hc::WidgetKind kind, DeviceDialogWindow& dialog);
    void ChangeThermostat(DeviceDialogWindow& dialog);
    void ChangeMusic(DeviceDialogWindow& dialog);

    // A click on the item, or the keyboard: Tab to the item, then an arrow
    // or Space.
    void SelectInDialog(const QString& dialogName, DeviceDialogWindow& dialog, DialogRadioGroup& group, int index);

    // The user's ways with a track bar: the keys, or dragging the thumb.
    // Returns whether the track bar took it as a move of the user's.
    bool SlideTrackBar(const QString& dialogName, QSlider& track);

    // The focus moves between the dialog's controls as a click or Tab would
    // move it; the window is made active first, as the user's click would.
    void MoveFocus(const QString& dialogName, DeviceDialogWindow& dialog, const std::vector<QWidget*>& controls);
    void CheckThermostatInStep(DeviceDialogWindow& dialog);

    // What a dialog shows right after it opened for a room.
    void CheckFilled(hc::WidgetKind kind, const hc::TRoom& room);

    // Confirms the dialog with a real click. The press moves the focus
    // (which may correct the thermostat's box) before the release submits,
    // so what the controls say is read between the two.
    void ApplyDialog(hc::WidgetKind kind, DeviceDialogWindow& dialog);

    // Composed statements are valid and each has its answer: the lines a
    // dialog's submission adds are pairs of echo and outcome.
    void CheckComposedStatements(std::size_t logBefore, int statements);
    void LeaveDialog(hc::WidgetKind kind, DeviceDialogWindow& dialog, bool closeBox);

    // Whichever way a dialog is left, it is hidden and the console is
    // usable again: the lock is one flag, not a count of open dialogs.
    void LeftDialog(hc::WidgetKind kind, DeviceDialogWindow& dialog);
    bool AnyDialogShown();

    // --- the help screens -----------------------------------------------
    void HelpEvent();

    // --- the rules checked after every event ---------------------------
    void CheckStartingState();
    void CheckEverything();
    void CheckHouse();

    // Each widget shows what the refresh rules compute from its appliance
    // now, with what the animation adds: a running fan or computer shows the
    // frame of the last animated tick (a refresh may have put the static
    // computer picture back since), and right after "Display animation" is
    // ticked again the fans and coffee pots keep their static faces until
    // the next tick. afterTick: an animated tick has just run, so every
    // running fan and computer shows its frame exactly.
    void CheckWidgetFaces(bool afterTick);
    void CheckConsole();
    void CheckWindows();
    void CheckBoxes();
    HouseApp& app_;
    TConsoleScreen& screen_;
    Dice dice_;
    std::uint64_t seed_;
    std::vector<BoundWidget> widgets_;
    QPushButton* helpButton1_ = nullptr;
    QPushButton* helpButton2_ = nullptr;
    bool trace_ = false;

    // The model of the console lock: dialogs lock it, leaving a dialog or a
    // help screen gives it back.
    bool expectEnabled_ = true;
    // "Display animation" was ticked again and no animated tick has run since.
    bool staleUntilTick_ = false;
    int checkedBoxes_ = 0;
    std::vector<std::string> snapshotNames_;
    int number_ = 0;
    QString event_;
    std::deque<QString> recent_;
    QStringList problems_;
    Counts counts_;
};

} // namespace hcgui::test::monkey
