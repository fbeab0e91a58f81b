// The console for a keyboard-only, high-DPI or small-screen user, on the
// offscreen platform: the walk into the room panels beside the unchanged Tab
// order, the command line's hint, every caption whole at every zoom the
// console reaches, the pictures drawn at the screen's pixels, the spinners
// as a screen reader meets them, the warning boxes at the zoom, and the
// console and its dialogs brought back where a move left them.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSlider>
#include <QStyleOption>
#include <QWindow>

#include "GuiTest.h"
#include "gui/app/ConsoleZoom.h"
#include "gui/console/LayoutZoom.h"
#include "gui/console/PanelWalk.h"
#include "gui/console/PictureStore.h"
#include "gui/console/WidgetButton.h"
#include "gui/dialogs/DeviceDialogSet.h"
#include "gui/dialogs/DeviceDialogWindow.h"
#include "gui/dialogs/UpDownSpinner.h"

using hcgui::test::Program;

namespace {

// An ampersand in a caption marks the shortcut letter and is not drawn, so "E&xit" is compared and
// measured as "Exit". Each ampersand goes, including both of a doubled one.
QString Spoken(const QString& text)
{
    QString spoken = text;
    return spoken.remove(QLatin1Char('&'));
}

// Finds a stop of the walk by its exact accessible name; null if no stop bears it. The first match
// wins, so the tests rely on the names being distinct.
QWidget* Stop(Program& program, const QString& name)
{
    for (QWidget* stop : program.Screen().Walk().Stops()) {
        if (stop->accessibleName() == name)
            return stop;
    }
    return nullptr;
}

// As a screen reader names it: a button without a name of its own by its
// text.
QString FocusName()
{
    // Null while no widget of this application has the keyboard focus. The placeholder keeps a
    // failed comparison readable and spares the callers a null check.
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return QStringLiteral("(none)");
    if (auto* button = qobject_cast<QAbstractButton*>(focus); button != nullptr && focus->accessibleName().isEmpty())
        return Spoken(button->text());
    return focus->accessibleName();
}

// Every window whose layout follows the zoom: the console and the five
// device dialogs.
std::vector<QWidget*> ZoomedWindows(Program& program)
{
    // The numbers 0 to 4 are cast to widget kinds, the same range that indexes Program's opened
    // lists. A sixth kind would need both places changed.
    std::vector<QWidget*> windows{&program.Screen()};
    for (int kind = 0; kind < 5; ++kind)
        windows.push_back(program.app->Dialogs().Dialog(static_cast<hc::WidgetKind>(kind)));
    return windows;
}

} // namespace

class KeyboardWayTest : public QObject {
    Q_OBJECT
private slots:
    void walkFollowsTheScreen_data();
    void walkFollowsTheScreen();
    void keysWalkOpenAndLeave();
    void tabOrderIsTheConsolesOwn();
    void lockedConsoleTakesNoWalk();
    void commandLineShowsTheWayIn();
    void focusIsDrawnAsAFrame();
    void captionsStayWholeAtEveryZoom_data();
    void captionsStayWholeAtEveryZoom();
    void thumbsGrowWithTheZoom();
    void picturesAreDrawnAtTheScreensPixels();
    void spinnersAreSpinButtons();
    void warningBoxesFollowTheZoom();
    void pasteOfSeveralLinesIsSaid();
    void editOfARecalledLineIsKept();
    void consoleComesBackAfterAMove();
    void dialogComesFullyIntoView();
};

// Each row names a starting stop, an arrow key and the stop expected next. The names have to match
// the accessible names letter for letter, since both ends are looked up or compared by them.
void KeyboardWayTest::walkFollowsTheScreen_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to"); // empty: the edge, no move
    const int left = Qt::Key_Left, right = Qt::Key_Right, up = Qt::Key_Up, down = Qt::Key_Down;
    QTest::newRow("along a row") << "Bedroom 1 heating and air conditioning" << right << "Bedroom 1 fan";
    QTest::newRow("back along it") << "Bedroom 1 fan" << left << "Bedroom 1 heating and air conditioning";
    QTest::newRow("left edge") << "Bedroom 1 heating and air conditioning" << left << "";
    QTest::newRow("top edge") << "Bedroom 1 fan" << up << "";
    QTest::newRow("down a column") << "Bedroom 1 fan" << down << "Bedroom 2 fan";
    QTest::newRow("across to the bathrooms") << "Bedroom 1 music" << right << "Bathroom 1 heating and air conditioning";
    QTest::newRow("from the bathrooms back") << "Bathroom 3 heating and air conditioning" << left << "Bedroom 3 music";
    QTest::newRow("down into the wide panels") << "Bedroom 5 music" << down << "Entertainment Room fan";
    QTest::newRow("the computer's column") << "Office computer" << down << "Library computer";
    QTest::newRow("past the coffee pot: the check box") << "Office coffee pot" << right << "Display animation";
    QTest::newRow("the help buttons under it") << "Display animation" << down << "Console system help";
    QTest::newRow("and under that") << "Console system help" << down << "Command system help";
    QTest::newRow("bottom edge") << "Pool music" << down << "";
    QTest::newRow("up from the pool") << "Pool heating and air conditioning" << up
                                      << "Basketball Court heating and air conditioning";
}

void KeyboardWayTest::walkFollowsTheScreen()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    Program program;
    program.Screen().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.Screen()));
    QWidget* start = Stop(program, from);
    QVERIFY2(start != nullptr, qPrintable(from));
    // The walk is asked for its answer directly: no key is sent and the test does not move the
    // focus, so a failure here points to the choice of neighbour and not to key handling.
    QWidget* next = program.Screen().Walk().Neighbour(*start, key);
    // No neighbour becomes an empty string, which QCOMPARE treats as equal to the "" of the edge
    // rows.
    QCOMPARE(next == nullptr ? QString() : next->accessibleName(), to);
}

void KeyboardWayTest::keysWalkOpenAndLeave()
{
    Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    // Waiting for exposure would not be enough here: keyboard focus exists only in an active
    // window, and the whole test follows the focus widget.
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QCOMPARE(QApplication::focusWidget(), &screen.CommandLine());

    QTest::keyClick(&screen.CommandLine(), Qt::Key_F6);
    QCOMPARE(FocusName(), QStringLiteral("Bedroom 1 heating and air conditioning"));
    // Keys go to whichever widget has the focus at that moment, as a real keyboard's would, so a
    // step that went wrong also shows in the steps after it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(FocusName(), QStringLiteral("Bedroom 1 fan"));
    // Space and Enter open the widget's dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Recording dialogs open no window, so the focus stays on the fan after Space and Return
    // reaches the same button. That makes two entries in the fan list, one for each key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const auto& fans = program.opened[static_cast<int>(hc::WidgetKind::Fan)];
    QCOMPARE(fans.size(), std::size_t(2));
    QCOMPARE(static_cast<hcgui::WidgetButton*>(fans.front())->accessibleName(), QStringLiteral("Bedroom 1 fan"));
    // Escape: back on the command line, entered as the user enters it.
    screen.CommandLine().setText(QStringLiteral("left over"));
    // The text typed just before must be gone afterwards: leaving the walk enters the line anew
    // and clears it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), &screen.CommandLine());
    QCOMPARE(screen.CommandLine().text(), QString());
    // Ctrl+Down comes back to the stop walked last; F6 there leaves again.
    QTest::keyClick(&screen.CommandLine(), Qt::Key_Down, Qt::ControlModifier);
    // The stop walked last was the fan, one step to the right of where F6 came in, so landing on
    // it tells a remembered stop from a fresh start at the first one.
    QCOMPARE(FocusName(), QStringLiteral("Bedroom 1 fan"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), &screen.CommandLine());

    // A widget focused by a click walks the same way: the arrows do not
    // jump to the command line.
    QWidget* kitchenFan = Stop(program, QStringLiteral("Kitchen fan"));
    // The click gives the focus by mouse, without F6 or Ctrl+Down before it, so the arrows have to
    // work from a stop the walk itself did not enter.
    QTest::mouseClick(kitchenFan, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), kitchenFan);
    QTest::keyClick(kitchenFan, Qt::Key_Down);
    QCOMPARE(FocusName(), QStringLiteral("Dining Room fan"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(FocusName(), QStringLiteral("Kitchen fan"));
    // Enter on "Display animation" presses it, as Space does.
    QWidget* animation = &screen.DisplayAnimationBox();
    animation->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(animation, Qt::Key_Return);
    // Screen and core are both checked, as a box that merely changed its look would leave the core
    // animating.
    QVERIFY(!screen.DisplayAnimationBox().isChecked());
    QVERIFY(!program.Core().DisplayAnimation());
}

void KeyboardWayTest::tabOrderIsTheConsolesOwn()
{
    Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // A walk first must not change where Tab goes.
    QTest::keyClick(&screen.CommandLine(), Qt::Key_F6);
    // Escape puts the focus back on the command line, so the count of Tabs starts from the same
    // place as it would without a walk.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QStringList stops{FocusName()};
    // Four Tabs give five names with the starting one. The last must equal the first, which shows
    // that the ring closes and that no room widget has slipped into it.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << FocusName();
    }
    QCOMPARE(stops, (QStringList{"Command line", "Process Command Line", "Closed", "Enabled", "Command line"}));
}

void KeyboardWayTest::lockedConsoleTakesNoWalk()
{
    Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    program.Core().DisableConsole();
    // Sent to the console window itself, since a locked console may have no focus widget to
    // receive a key.
    QTest::keyClick(&screen, Qt::Key_F6);
    QTest::keyClick(&screen, Qt::Key_Down, Qt::ControlModifier);
    // F6 enters the walk at a stop whose name ends this way, so the suffix gives an entry away. A
    // console without any focus reads "(none)" and passes too.
    QVERIFY(!FocusName().endsWith(QStringLiteral("heating and air conditioning")));
    QCOMPARE(program.opened[0].size(), std::size_t(0));
    // Unlocks the core again, so that the program is taken down in its ordinary state.
    program.Core().ReturnToConsole();
}

void KeyboardWayTest::commandLineShowsTheWayIn()
{
    Program program;
    hcgui::CommandLineEdit& line = program.Screen().CommandLine();
    // The equality ties the hint to its constant; the two checks below it tie the constant to
    // words a user needs, so a reworded hint has to keep the example command and the F1 key.
    QCOMPARE(line.placeholderText(), hcgui::TConsoleScreen::kCommandLineHint);
    QVERIFY(line.placeholderText().contains(QStringLiteral("on kitchen fan")));
    QVERIFY(line.placeholderText().contains(QStringLiteral("F1: help")));
    // The description starts with the hint and ends with the walk's instructions. What stands
    // between them is left open.
    QVERIFY(line.accessibleDescription().startsWith(hcgui::TConsoleScreen::kCommandLineHint));
    QVERIFY(line.accessibleDescription().endsWith(hcgui::PanelWalk::kHowTo));
    QCOMPARE(program.Screen().accessibleDescription(), hcgui::PanelWalk::kHowTo);
    // The hint is no text of the line, and the log is as it always was.
    QCOMPARE(line.text(), QString());
    QCOMPARE(program.LogLines(), QStringList{QStringLiteral("Awaiting command line input.")});
}

void KeyboardWayTest::focusIsDrawnAsAFrame()
{
    Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // Taken from the active colour group, as the console is the active window while its controls
    // are grabbed.
    const QColor highlight = screen.palette().color(QPalette::Active, QPalette::Highlight);
    // Counts the pixels that match the highlight colour exactly. A blended or antialiased pixel
    // does not count, so the frame has to be drawn in the solid colour.
    const auto framePixels = [&highlight](QWidget& control) {
        const QImage image = control.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == highlight ? 1 : 0;
        return count;
    };
    QWidget* widget = Stop(program, QStringLiteral("Kitchen fan"));
    for (QWidget* control : {widget, static_cast<QWidget*>(&screen.CommandLineButton()),
                             static_cast<QWidget*>(&screen.DisplayAnimationBox())}) {
        // Moves the focus away first, so that the first count shows the control without it, also
        // after the previous round.
        screen.CommandLine().setFocus(Qt::OtherFocusReason);
        const int without = framePixels(*control);
        // The Tab reason marks the focus as coming from the keyboard, which Qt's styles take into
        // account when they decide whether to show it.
        control->setFocus(Qt::TabFocusReason);
        QVERIFY(control->hasFocus());
        const int with = framePixels(*control);
        // Two pixels wide all round: a button's whole frame, the check box's
        // round its caption (at least its height on both sides, twice).
        const int least = qobject_cast<QCheckBox*>(control) != nullptr
                              ? 4 * control->height() - 8
                              : 4 * (control->width() + control->height()) - 32;
        // The difference is tested, so highlight pixels the control shows anyway cancel out. A
        // frame two pixels wide on a 100 x 20 button covers 464 pixels; the bound is 4 * 120 - 32
        // = 448, which leaves 16 for missing corners. For a check box 17 high it is 4 * 17 - 8 =
        // 60.
        QVERIFY2(with - without >= least,
                 qPrintable(QStringLiteral("%1: %2 highlight pixels focused, %3 not, want %4 more")
                                .arg(control->objectName())
                                .arg(with)
                                .arg(without)
                                .arg(least)));
    }
}

// One row for each factor, named by the factor itself, so a failure tells at which zoom a caption
// was cut.
void KeyboardWayTest::captionsStayWholeAtEveryZoom_data()
{
    QTest::addColumn<double>("factor");
    // 0.45: the console on 800 x 600 at a scale factor of 2, the smallest
    // it meets; then the factors the screens gave, the smallest
    // step and the largest ones.
    for (double factor : {0.45, 0.5, 0.503, 0.6, 0.69, 0.75, 1.0, 1.25, 1.883, 2.5, 3.0, 4.0})
        QTest::newRow(qPrintable(QString::number(factor))) << factor;
}

void KeyboardWayTest::captionsStayWholeAtEveryZoom()
{
    QFETCH(double, factor);
    // The real dialogs are asked for, though the test shows the windows itself and clicks no
    // widget.
    Program program(Program::Dialogs::Real);
    // Gathers each misfit with its window, text and sizes, so that one run reports the whole list
    // for a factor instead of stopping at the first.
    QStringList clipped;
    // Shown, as the user sees them: the groups lay out their items then.
    for (QWidget* window : ZoomedWindows(program)) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    for (QWidget* window : ZoomedWindows(program)) {
        // Direct children only, so that the zoom found is the window's own. The empty name matches
        // an object of any name.
        auto* zoom = window->findChild<hcgui::LayoutZoom*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(zoom != nullptr);
        zoom->SetFactor(factor);
        const QString where = window->objectName();
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // isHidden() is true for a label hidden on purpose. Such a label and an empty one have
            // no caption that could be cut.
            if (label->text().isEmpty() || label->isHidden())
                continue;
            // Measured without the ampersands, which take no room on the screen. Counting them
            // would report captions that fit as clipped.
            const int need = label->fontMetrics().horizontalAdvance(Spoken(label->text()));
            if (need > label->contentsRect().width())
                clipped << QStringLiteral("%1 %2 \"%3\": %4 > %5")
                               .arg(where, label->objectName(), label->text())
                               .arg(need)
                               .arg(label->contentsRect().width());
        }
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // Room widgets are left out of this check, as are buttons without text. What remains
            // are push buttons, radio buttons and check boxes.
            if (button->text().isEmpty() || qobject_cast<hcgui::WidgetButton*>(button) != nullptr)
                continue;
            QStyleOptionButton option;
            // Copies size, state, font metrics and direction from the button; the style works out
            // its rectangles from these, so the option has to be filled anew after each change of
            // zoom.
            option.initFrom(button);
            option.text = button->text();
            // Both start as the push button's contents. As long as they stay equal the button has
            // no indicator, and the test for one further down is skipped.
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            QStyle::SubElement indicator = QStyle::SE_PushButtonContents;
            if (qobject_cast<QRadioButton*>(button) != nullptr) {
                contents = QStyle::SE_RadioButtonContents;
                indicator = QStyle::SE_RadioButtonIndicator;
            } else if (qobject_cast<QCheckBox*>(button) != nullptr) {
                contents = QStyle::SE_CheckBoxContents;
                indicator = QStyle::SE_CheckBoxIndicator;
            }
            // The style's own answer to where the text may go, which leaves out borders and the
            // indicator. Measuring against the button's full width would miss a caption that runs
            // into its edge.
            const QRect room = button->style()->subElementRect(contents, &option, button);
            const int need = button->fontMetrics().horizontalAdvance(Spoken(button->text()));
            if (need > room.width())
                clipped << QStringLiteral("%1 %2 \"%3\": %4 > %5")
                               .arg(where, button->objectName(), button->text())
                               .arg(need)
                               .arg(room.width());
            if (indicator != contents) {
                // The indicator grows and shrinks with the text beside it.
                const QRect mark = button->style()->subElementRect(indicator, &option, button);
                // The mark has to lie wholly inside the button and share no pixel with the text. A
                // mark 13 wide at x = 0 covers columns 0 to 12, so text starting at 13 passes and
                // text starting at 12 fails.
                if (!button->rect().contains(mark) || mark.intersects(room))
                    clipped << QStringLiteral("%1 \"%2\": indicator at %3,%4 %5 x %6, text from %7, in %8 x %9")
                                   .arg(where, button->text())
                                   .arg(mark.x())
                                   .arg(mark.y())
                                   .arg(mark.width())
                                   .arg(mark.height())
                                   .arg(room.x())
                                   .arg(button->width())
                                   .arg(button->height());
            }
        }
        // The items of a group never overlap one another.
        for (QWidget* group : window->findChildren<QGroupBox*>()) {
            // Starting j behind i takes each pair once: three items give 0-1, 0-2 and 1-2.
            // Positions are relative to the parent, so comparing them relies on the items of a
            // group sharing one.
            const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
            for (qsizetype i = 0; i < items.size(); ++i)
                for (qsizetype j = i + 1; j < items.size(); ++j)
                    if (items[i]->geometry().intersects(items[j]->geometry()))
                        clipped << QStringLiteral("%1 %2: \"%3\" overlaps \"%4\"")
                                       .arg(where, group->objectName(), items[i]->text(), items[j]->text());
        }
    }
    // Passes only with an empty list; otherwise the message holds the misfits in the order they
    // were found.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

void KeyboardWayTest::thumbsGrowWithTheZoom()
{
    Program program(Program::Dialogs::Real);
    QWidget* dialog = program.app->Dialogs().Dialog(hc::WidgetKind::HVAC);
    auto* zoom = dialog->findChild<hcgui::LayoutZoom*>(QString(), Qt::FindDirectChildrenOnly);
    auto* trackBar = dialog->findChild<QSlider*>(QStringLiteral("TrackBar1"));
    // Checked before the lambda below is first called, as it uses the track bar without asking.
    QVERIFY(zoom != nullptr && trackBar != nullptr);
    // Builds the option afresh on each call, because the slider's size and style metrics may have
    // changed with the zoom since the last one.
    const auto thumb = [trackBar] {
        // Filled by hand: QSlider's own initStyleOption is protected and cannot be called from a
        // test.
        QStyleOptionSlider option;
        option.initFrom(trackBar);
        option.orientation = trackBar->orientation();
        option.minimum = trackBar->minimum();
        option.maximum = trackBar->maximum();
        option.sliderPosition = trackBar->sliderPosition();
        option.tickPosition = trackBar->tickPosition();
        option.subControls = QStyle::SC_SliderHandle;
        return trackBar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, trackBar);
    };
    zoom->SetFactor(1.0);
    const QRect one = thumb();
    zoom->SetFactor(3.0);
    const QRect three = thumb();
    // One pixel is allowed for rounding. A thumb 11 high at 1:1 must be at least 3 * 11 - 1 = 32
    // high at 3, so a thumb of fixed size fails clearly.
    QVERIFY2(three.height() >= 3 * one.height() - 1 && three.width() >= 3 * one.width() - 1,
             qPrintable(QStringLiteral("%1 x %2 at 1:1, %3 x %4 at 3")
                            .arg(one.width())
                            .arg(one.height())
                            .arg(three.width())
                            .arg(three.height())));
}

void KeyboardWayTest::picturesAreDrawnAtTheScreensPixels()
{
    // A store of the test's own, so its cache holds nothing the console has already drawn.
    const hcgui::PictureStore store;
    const QPixmap natural = store.Pixmap(hc::Picture::imgfanon1);
    QVERIFY(!natural.isNull());
    // Twice the size, on a screen of scale 2: four times the pixels each way,
    // drawn from the picture itself, not the natural one blown up.
    const QSize place = natural.size() * 2;
    const QPixmap sharp = store.Sharp(hc::Picture::imgfanon1, place, 2.0);
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    // size() counts the pixmap's real pixels, deviceIndependentSize() divides them by the ratio.
    // Both are checked, since a pixmap with the right pixels but the wrong ratio would be drawn at
    // the wrong size.
    QCOMPARE(sharp.size(), natural.size() * 4);
    QCOMPARE(sharp.deviceIndependentSize().toSize(), place);
    const QImage blownUp = natural.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
    // QImage treats images of different formats as unequal. Without the conversion a mere
    // difference in format would satisfy this check, even if the pixels were the blown-up ones.
    QVERIFY(sharp.toImage().convertToFormat(blownUp.format()) != blownUp);
    // Cached: the same pixmap again; nothing for no picture.
    QCOMPARE(store.Sharp(hc::Picture::imgfanon1, place, 2.0).cacheKey(), sharp.cacheKey());
    QVERIFY(store.Sharp(hc::Picture::None, place, 2.0).isNull());
    // At its own size on a screen of scale 1 the natural picture is already
    // the sharp one: shared, not drawn a second time.
    QCOMPARE(store.Sharp(hc::Picture::imgfanon1, natural.size(), 1.0).cacheKey(), natural.cacheKey());
    // The same place on a screen of scale 2 must not be answered with the natural picture: size
    // alone does not decide, the scale belongs to the question.
    const QPixmap doubled = store.Sharp(hc::Picture::imgfanon1, natural.size(), 2.0);
    QVERIFY(doubled.cacheKey() != natural.cacheKey());
    QCOMPARE(doubled.size(), natural.size() * 2);
}

void KeyboardWayTest::spinnersAreSpinButtons()
{
    Program program(Program::Dialogs::Real);
    // The two kinds whose dialogs are expected to hold an "UpDown1".
    for (int kind : {0, 2}) {
        QWidget* dialog = program.app->Dialogs().Dialog(static_cast<hc::WidgetKind>(kind));
        auto* spinner = dialog->findChild<hcgui::UpDownSpinner*>(QStringLiteral("UpDown1"));
        QVERIFY(spinner != nullptr);
        // Asks for the interface as assistive software would get it, so the role and the name are
        // tested where they are read and not on the widget alone.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(spinner);
        QVERIFY(spoken != nullptr);
        QCOMPARE(spoken->role(), QAccessible::SpinBox);
        // The comparison that follows would also hold if both names were empty, so an empty one is
        // ruled out first.
        QVERIFY(!spoken->text(QAccessible::Name).isEmpty());
        QCOMPARE(spoken->text(QAccessible::Name), spinner->accessibleName());
        QCOMPARE(spoken->childCount(), 2);
    }
}

void KeyboardWayTest::warningBoxesFollowTheZoom()
{
    Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    auto* zoom = screen.findChild<hcgui::LayoutZoom*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(zoom != nullptr);
    // Real boxes, each read and closed from inside its own event loop.
    hcgui::MessageBoxReporter::AnswerBoxesWith({});
    QList<QSize> sizes;
    QList<int> fonts;
    // One factor below 1:1, 1:1 itself and one above. The expected fonts follow from 11 pixels at
    // 1.0 with the fraction dropped: 11 * 0.503 = 5.5 gives 5, and 11 * 1.883 = 20.7 gives 20.
    for (double factor : {0.503, 1.0, 1.883}) {
        zoom->SetFactor(factor);
        // Has to be queued before ShowMessage, which does not return until its box is closed. The
        // box's own event loop then runs it, and the lists it holds by reference are still alive.
        QTimer::singleShot(0, [&sizes, &fonts] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box != nullptr);
            sizes << box->size();
            fonts << box->font().pixelSize();
            // Ends the box's event loop, so ShowMessage returns and the next factor can be set.
            static_cast<QMessageBox*>(box)->accept();
        });
        program.app->Messages().ShowMessage(std::string(hc::testing::kSecurityWarning));
    }
    // Shows that each of the three boxes was met, and guards the fixed indexes used below.
    QCOMPARE(sizes.size(), 3);
    // The text at the console's zoom, and the box the size its text needs
    // (wider, or where the toolkit holds the width, taller).
    QCOMPARE(fonts, (QList<int>{5, 11, 20}));
    // Area and not width is compared, because a box held at one width grows only in height.
    const auto area = [](QSize size) { return size.width() * size.height(); };
    QVERIFY2(area(sizes[0]) < area(sizes[1]) && area(sizes[1]) < area(sizes[2]),
             qPrintable(QStringLiteral("%1x%2, %3x%4, %5x%6")
                            .arg(sizes[0].width())
                            .arg(sizes[0].height())
                            .arg(sizes[1].width())
                            .arg(sizes[1].height())
                            .arg(sizes[2].width())
                            .arg(sizes[2].height())));
}

void KeyboardWayTest::pasteOfSeveralLinesIsSaid()
{
    Program program;
    hcgui::CommandLineEdit& line = program.Screen().CommandLine();
    const QString notice = QStringLiteral(
        "Text of more than one line pasted: the command line keeps its first line, the rest is dropped.");
    // What is pasted, what the line keeps of it, and whether the log has to mention the loss.
    struct Row {
        QString pasted;
        QString kept;
        bool said;
    };
    // The notice is due only when real text is dropped. A single line with its line end, or one
    // followed by nothing but blanks, loses nothing and stays silent; three lines still give one
    // notice, not two.
    for (const Row& row : {Row{"on kitchen fan\noff kitchen fan", "on kitchen fan", true},
                           Row{"on kitchen fan\r\n", "on kitchen fan", false},
                           Row{"on kitchen fan\n  \n", "on kitchen fan", false}, Row{"one\ntwo\nthree", "one", true}}) {
        // An insert goes in at the cursor, so without clearing, the text kept from the previous
        // row would still stand in the line.
        line.clear();
        const QStringList before = program.LogLines();
        line.insert(row.pasted);
        QCOMPARE(line.text(), row.kept);
        // Lets pending events run before the log is read, so that a notice posted for later is
        // seen too and a silent row is really silent.
        QCoreApplication::processEvents();
        // Looks only at lines added since the paste, as the log already holds its opening line and
        // earlier notices. Comparing the whole list makes a repeated notice fail.
        const QStringList added = program.LogLines().mid(before.size());
        QCOMPARE(added, row.said ? QStringList{notice} : QStringList());
    }
}

void KeyboardWayTest::editOfARecalledLineIsKept()
{
    Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    hcgui::CommandLineEdit& line = screen.CommandLine();
    // Two processed statements make the history, with "show pool music" as the newest. The click
    // may take the focus from the line, so it is given back before the next typing.
    for (const char* statement : {"show kitchen fan", "show pool music"}) {
        QTest::keyClicks(&line, QString::fromLatin1(statement));
        QTest::mouseClick(&screen.CommandLineButton(), Qt::LeftButton);
        line.setFocus(Qt::MouseFocusReason);
    }
    // A draft that has not been processed. The first Up leaves it, and the last Down has to bring
    // it back unchanged.
    QTest::keyClicks(&line, QStringLiteral("on pool"));
    QTest::keyClick(&line, Qt::Key_Up);
    QCOMPARE(line.text(), QStringLiteral("show pool music"));
    // Takes the "c" off the recalled "show pool music"; with the typed "fan" the line reads "show
    // pool musifan", a text that could not come from the history as it was entered.
    QTest::keyClick(&line, Qt::Key_Backspace);
    QTest::keyClicks(&line, QStringLiteral("fan"));
    // Leaves the edited line for the older one. The Down after it shows whether the edit was kept
    // or replaced by the statement as it was processed.
    QTest::keyClick(&line, Qt::Key_Up);
    QCOMPARE(line.text(), QStringLiteral("show kitchen fan"));
    QTest::keyClick(&line, Qt::Key_Down);
    QCOMPARE(line.text(), QStringLiteral("show pool musifan"));
    QTest::keyClick(&line, Qt::Key_Down);
    QCOMPARE(line.text(), QStringLiteral("on pool"));
    // The core's command line follows what the user sees.
    QCOMPARE(QString::fromStdString(program.Core().CommandLineText()), QStringLiteral("on pool"));
}

void KeyboardWayTest::consoleComesBackAfterAMove()
{
    Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    program.app->Show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The part of the screen left free by panels and the like. The frame, not just the inner area,
    // is expected to fill it exactly.
    const QRect area = screen.screen()->availableGeometry();
    // Retried, because the window system reports a window's geometry through events that may come
    // after the call has returned. It also sets the starting point: without it the check after the
    // move could not tell a return from a late first placing.
    QTRY_COMPARE(screen.frameGeometry(), area);
    // Stands in for a user dragging the window; on an area starting at 0,0 it would come to rest
    // at 120,90.
    screen.move(area.topLeft() + QPoint(120, 90));
    QTRY_COMPARE(screen.frameGeometry(), area);
}

void KeyboardWayTest::dialogComesFullyIntoView()
{
    Program program(Program::Dialogs::Real);
    hcgui::TConsoleScreen& screen = program.Screen();
    program.app->Show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // With the real dialogs in place this click opens the fan dialog itself, along the same way a
    // user takes.
    QTest::mouseClick(screen.Button("BitBtn71"), Qt::LeftButton); // the Kitchen's fan
    QWidget* dialog = program.app->Dialogs().Dialog(hc::WidgetKind::Fan);
    QTRY_VERIFY(dialog->isVisible());
    const QRect area = screen.screen()->availableGeometry();
    // Leaves about 30 pixels of the dialog on the screen in each direction. On an 800 x 600 area
    // from 0,0 the bottom right is 799,599, so the dialog's corner goes to 769,569.
    dialog->move(area.bottomRight() - QPoint(30, 30));
    // Waits until the dialog really sticks out. Otherwise the last check could pass on the old
    // position, before the move had taken effect.
    QTRY_VERIFY(!area.contains(dialog->frameGeometry()));
    // Sent to the window and not to a chosen widget, so Qt itself finds what lies under the point,
    // as it does for a real click on the console behind the dialog.
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, QPoint(300, 538));
    // Containing the whole frame is asked for, title bar included; the message gives the corner at
    // which the dialog stayed.
    QTRY_VERIFY2(area.contains(dialog->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2").arg(dialog->frameGeometry().x()).arg(dialog->frameGeometry().y())));
}

HOUSE_GUI_TEST_MAIN(KeyboardWayTest)
#include "KeyboardWayTest.moc"
