// Start-up: the ten windows in their order, each once, the house built
// between the thermostat and the fan dialog, and the help buttons.
#include "GuiTest.h"
#include "console/WidgetButton.h"

class HouseAppTest : public QObject {
    Q_OBJECT

private slots:
    void windowsAreCreatedInOrder();
    void placeholdersAreHiddenWithTheirCaptions_data();
    void placeholdersAreHiddenWithTheirCaptions();
    void helpButtonsShowTheirScreensWithoutLocking_data();
    void helpButtonsShowTheirScreensWithoutLocking();
    void parserUsesTheUsersDecimalSeparator();
};

void HouseAppTest::windowsAreCreatedInOrder()
{
    QStringList created;
    const auto note = [&created](const char* window, auto make) {
        return [&created, window, make](hcgui::HouseApp& app) {
            const hcgui::WidgetButton* fan = app.ConsoleScreen().Button("BitBtn2");
            created << QStringLiteral("%1 house:%2 BitBtn2:%3")
                           .arg(QString::fromLatin1(window), app.HasHouse() ? "yes" : "no", fan->text());
            return make(QString::fromLatin1(window));
        };
    };
    hcgui::WindowMakers makers;
    makers.thermostat = note("Thermostat", hcgui::MakePlaceholderDevice);
    makers.fan = note("FanControl", hcgui::MakePlaceholderDevice);
    makers.music = note("MusicControl", hcgui::MakePlaceholderDevice);
    makers.computer = note("ComputerControl", hcgui::MakePlaceholderDevice);
    makers.coffee = note("CoffeeControl", hcgui::MakePlaceholderDevice);
    makers.commandHelp = note("CommandHelpScreen", hcgui::MakePlaceholderHelp);
    makers.consoleHelp = note("ConsoleHelpScreen", hcgui::MakePlaceholderHelp);
    hcgui::HouseApp app(std::move(makers));

    // Before the house the widgets show their design; after it, their rooms.
    QCOMPARE(created, (QStringList{
                          "Thermostat house:no BitBtn2:Fan ???",
                          "FanControl house:yes BitBtn2:On: 2",
                          "MusicControl house:yes BitBtn2:On: 2",
                          "ComputerControl house:yes BitBtn2:On: 2",
                          "CoffeeControl house:yes BitBtn2:On: 2",
                          "CommandHelpScreen house:yes BitBtn2:On: 2",
                          "ConsoleHelpScreen house:yes BitBtn2:On: 2",
                      }));
    QCOMPARE(app.Thermostat()->Window().windowTitle(), QStringLiteral("Thermostat"));
    QCOMPARE(app.ConsoleHelpScreen()->Window().windowTitle(), QStringLiteral("ConsoleHelpScreen"));
}

void HouseAppTest::placeholdersAreHiddenWithTheirCaptions_data()
{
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

void HouseAppTest::placeholdersAreHiddenWithTheirCaptions()
{
    QFETCH(int, window);
    QFETCH(QString, caption);
    hcgui::HouseApp app;
    hcgui::AppWindow* const windows[] = {app.Thermostat(),      app.FanControl(),        app.MusicControl(),
                                         app.ComputerControl(), app.CoffeeControl(),     app.CommandHelpScreen(),
                                         app.ConsoleHelpScreen()};
    QVERIFY(windows[window] != nullptr);
    QCOMPARE(windows[window]->Window().windowTitle(), caption);
    QVERIFY(!windows[window]->Window().isVisible());
    QVERIFY(!app.ConsoleScreen().isVisible());
}

void HouseAppTest::helpButtonsShowTheirScreensWithoutLocking_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("screen");
    QTest::newRow("console help") << "Button1" << "Console System Help Screen";
    QTest::newRow("command help") << "Button2" << "Command System Help Screen";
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
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &console && window->isVisible())
            shown << window->windowTitle();
    }
    QCOMPARE(shown, QStringList{screen});
    QVERIFY(console.isEnabled());
    QVERIFY(program.Core().IsEnabled());
}

void HouseAppTest::parserUsesTheUsersDecimalSeparator()
{
    hcgui::test::Program program;
    QCOMPARE(QString::fromStdString(program.app->ParseLists().DecimalSeparator()), QLocale::system().decimalPoint());
}

HOUSE_GUI_TEST_MAIN(HouseAppTest)
#include "HouseAppTest.moc"
