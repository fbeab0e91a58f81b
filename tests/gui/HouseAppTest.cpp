// Start-up: the ten windows in their order, each once, the house built
// between the thermostat and the fan dialog, and the help buttons.
#include "GuiTest.h"
#include "gui/dialogs/CoffeeDialog.h"
#include "gui/dialogs/ComputerDialog.h"
#include "gui/dialogs/DeviceDialogSet.h"
#include "gui/dialogs/FanDialog.h"
#include "gui/dialogs/MusicDialog.h"
#include "gui/dialogs/ThermostatDialog.h"
#include "gui/help/CommandHelpScreen.h"
#include "gui/help/ConsoleHelpScreen.h"

namespace {

// Notes every top-level window as it is created, with the caption the
// console's fan widget shows at that moment: its design until the house is
// built and bound, its room's state afterwards.
class WindowCreations final : public QObject {
public:
    // A filter on the application object sees the events of widgets created later, wherever they
    // are built. It therefore needs an existing QApplication and has to be in place before the
    // HouseApp under test is constructed.
    WindowCreations() { qApp->installEventFilter(this); }
    ~WindowCreations() override { qApp->removeEventFilter(this); }

    struct Creation {
        // Compared by address in the test, but the first entry's pointer is also searched for
        // children, so the console has to stay alive while further windows are created.
        const QWidget* window;
        QString fanCaption; // empty for the console itself
    };
    std::vector<Creation> creations;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Sent from QWidget's own constructor, before the window's class
        // has built the rest of it.
        if (event->type() == QEvent::Create) {
            // While QWidget's constructor runs the object is still a plain QWidget, so its later
            // class cannot be asked for here. The address is kept instead and matched to a name
            // once start-up is over.
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget != nullptr && widget->isWindow()) {
                QString caption;
                // The console is taken to be the first window. Its own creation finds the list
                // empty and keeps an empty caption; later creations read the fan button of that
                // first entry.
                if (!creations.empty()) {
                    if (const auto* fan = creations.front().window->findChild<QPushButton*>("BitBtn2"))
                        caption = fan->text();
                }
                creations.push_back({widget, caption});
            }
        }
        // False lets the event go on to its receiver, so watching does not alter start-up.
        return false;
    }
};

} // namespace

class HouseAppTest : public QObject {
    Q_OBJECT

private slots:
    void windowsAreCreatedInOrder();
    void windowsAreHiddenWithTheirCaptions_data();
    void windowsAreHiddenWithTheirCaptions();
    void helpButtonsShowTheirScreensWithoutLocking_data();
    void helpButtonsShowTheirScreensWithoutLocking();
    void parserUsesTheUsersDecimalSeparator();
};

void HouseAppTest::windowsAreCreatedInOrder()
{
    // Declared before the app so that the filter is already watching when the constructor makes
    // its windows. Destruction runs the other way round, so the filter outlives them.
    WindowCreations windows;
    hcgui::HouseApp app;
    hcgui::DeviceDialogSet& dialogs = app.Dialogs();
    // clang-format off
    const std::pair<const QWidget*, const char*> names[] = {
        {&app.ConsoleScreen(), "ConsoleScreen"},         {dialogs.Thermostat(), "Thermostat"},
        {dialogs.FanControl(), "FanControl"},            {dialogs.MusicControl(), "MusicControl"},
        {dialogs.ComputerControl(), "ComputerControl"},  {dialogs.CoffeeControl(), "CoffeeControl"},
        {&app.CommandHelpScreen(), "CommandHelpScreen"}, {&app.ConsoleHelpScreen(), "ConsoleHelpScreen"},
    };
    // clang-format on
    QStringList created;
    // Windows that are not in the table add nothing to the list, so a further top-level window
    // does not fail the comparison.
    for (const WindowCreations::Creation& creation : windows.creations) {
        for (const auto& [window, name] : names) {
            if (window == creation.window)
                created << QStringLiteral("%1 BitBtn2:%2").arg(QString::fromLatin1(name), creation.fanCaption);
        }
    }

    // Before the house the widgets show their design; after it, their rooms.
    QCOMPARE(created, (QStringList{
                          "ConsoleScreen BitBtn2:",
                          "Thermostat BitBtn2:Fan ???",
                          "FanControl BitBtn2:On: 2",
                          "MusicControl BitBtn2:On: 2",
                          "ComputerControl BitBtn2:On: 2",
                          "CoffeeControl BitBtn2:On: 2",
                          "CommandHelpScreen BitBtn2:On: 2",
                          "ConsoleHelpScreen BitBtn2:On: 2",
                      }));
}

void HouseAppTest::windowsAreHiddenWithTheirCaptions_data()
{
    // An index into the array of windows in the test function. Rows and array have to keep the
    // same order: 4 is the coffee dialog, 5 the command help.
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Thermostat") << 0 << "Thermostat Controls";
    QTest::newRow("FanControl") << 1 << "Fan Control";
    QTest::newRow("MusicControl") << 2 << "Music Control";
    QTest::newRow("ComputerControl") << 3 << "Computer Control";
    QTest::newRow("CoffeeControl") << 4 << "Coffee Control";
    QTest::newRow("CommandHelpScreen") << 5 << "Command System Help Screen";
    QTest::newRow("ConsoleHelpScreen") << 6 << "Console System Help Screen";
}

void HouseAppTest::windowsAreHiddenWithTheirCaptions()
{
    QFETCH(int, window);
    QFETCH(QString, caption);
    hcgui::HouseApp app;
    hcgui::DeviceDialogSet& dialogs = app.Dialogs();
    const QWidget* const windows[] = {dialogs.Thermostat(),      dialogs.FanControl(),    dialogs.MusicControl(),
                                      dialogs.ComputerControl(), dialogs.CoffeeControl(), &app.CommandHelpScreen(),
                                      &app.ConsoleHelpScreen()};
    // A failed QVERIFY returns from the test function, so the lines below do not dereference a
    // null dialog.
    QVERIFY(windows[window] != nullptr);
    QCOMPARE(windows[window]->windowTitle(), caption);
    QVERIFY(!windows[window]->isVisible());
    QVERIFY(!app.ConsoleScreen().isVisible());
}

void HouseAppTest::helpButtonsShowTheirScreensWithoutLocking_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("screen");
    // clang-format off
    QTest::newRow("console help") << "Button1" << "Console System Help Screen";
    QTest::newRow("command help") << "Button2" << "Command System Help Screen";
    // clang-format on
}

void HouseAppTest::helpButtonsShowTheirScreensWithoutLocking()
{
    QFETCH(QString, button);
    QFETCH(QString, screen);
    hcgui::test::Program program;
    hcgui::TConsoleScreen& console = program.Screen();
    console.show();
    QVERIFY(QTest::qWaitForWindowExposed(&console));
    auto* help = console.findChild<QPushButton*>(button);
    QVERIFY(help != nullptr);
    QTest::mouseClick(help, Qt::LeftButton);
    QStringList shown;
    // topLevelWidgets() lists hidden windows too, and the dialogs exist from start-up on, so
    // visibility decides. The comparison then demands exactly one shown window, the one belonging
    // to the button.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &console && window->isVisible())
            shown << window->windowTitle();
    }
    QCOMPARE(shown, QStringList{screen});
    // Both sides of the lock are asked: the window as Qt sees it and the core's own state.
    QVERIFY(console.isEnabled());
    QVERIFY(program.Core().IsEnabled());
}

void HouseAppTest::parserUsesTheUsersDecimalSeparator()
{
    hcgui::test::Program program;
    // The expected value is read from the system's locale instead of being written as a point, so
    // the test holds on a machine that uses a comma as well.
    QCOMPARE(QString::fromStdString(program.app->ParseLists().DecimalSeparator()), QLocale::system().decimalPoint());
}

// The test class is declared in a source file, so moc's output for it has to be included below the
// class.
HOUSE_GUI_TEST_MAIN(HouseAppTest)
#include "HouseAppTest.moc"
