// The widgets on screen: a statement redraws the widget of its appliance and
// no other, the timer turns fans and blinks computers, "Display animation"
// switches to the still pictures, and a click opens the dialog of the
// widget's kind for the widget's room.
#include <QCheckBox>

#include <map>

#include "GuiTest.h"
#include "core/house/RoomTable.h"
#include "gui/console/PictureStore.h"
#include "gui/console/WidgetButton.h"

using hc::Picture;
using hcgui::WidgetButton;

// Qt Test carries the glyph column of the data table in a QVariant, so addColumn and QFETCH need
// Picture declared as a metatype.
Q_DECLARE_METATYPE(hc::Picture)

namespace {

// What one button shows, taken as a value so that two moments can be compared. The icon is held by
// its cache key, which differs for a newly built icon even when the picture looks the same, so a
// needless redraw can show up as well as a wrong one.
struct Face {
    QString caption;
    Picture glyph;
    qint64 icon;
    bool operator==(const Face& other) const
    {
        return caption == other.caption && glyph == other.glyph && icon == other.icon;
    }
};

// Snapshot of the whole screen keyed by object name, such as BitBtn27. The names must be unique,
// since a second button of the same name would overwrite the first entry.
std::map<std::string, Face> Faces(hcgui::TConsoleScreen& screen)
{
    std::map<std::string, Face> faces;
    for (WidgetButton* button : screen.Widgets())
        faces[button->objectName().toStdString()] = {button->text(), button->Glyph(), button->icon().cacheKey()};
    return faces;
}

// Goes the way a user does, through key events and a click on the button, so the command line and
// its handler are tested too. The keys are added to whatever already stands in the line, so it
// should be empty beforehand.
void Submit(hcgui::TConsoleScreen& screen, const QString& statement)
{
    QTest::keyClicks(&screen.CommandLine(), statement);
    QTest::mouseClick(&screen.CommandLineButton(), Qt::LeftButton);
}

// The picture the button shows is the store's picture of that name.
bool ShowsPicture(const WidgetButton& button, const hcgui::PictureStore& store, Picture picture)
{
    // Asking the icon for exactly the size of the stored picture avoids a scaled copy, and
    // comparing images compares pixels, not the identity of the pixmaps. The null check matters:
    // without it a picture that failed to load could match an empty icon.
    const QPixmap& expected = store.Pixmap(picture);
    return button.Glyph() == picture && !expected.isNull() &&
           button.icon().pixmap(expected.size()).toImage() == expected.toImage();
}

} // namespace

// Each test function builds its own Program, so ticks, statements and the animation setting of one
// test don't reach the next.
class WidgetDisplayTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the next one by the _data suffix and runs that test once per
    // row; renaming one without the other breaks the pair.
    void statementRedrawsOnlyItsWidget_data();
    void statementRedrawsOnlyItsWidget();
    void timerTurnsFansAndBlinksComputers();
    void timerAgesBrewedCoffee();
    void untickingShowsStillPictures();
    void tickingAgainAnimatesOnTheNextTick();
    void everyWidgetOpensItsDialogForItsRoom();
};

// Each row gives a statement, the one button that may change, and the caption and picture it must
// then show. An empty widget name means that no button may change at all.
void WidgetDisplayTest::statementRedrawsOnlyItsWidget_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<Picture>("glyph");

    // Every row starts one tick in, so running fans show a turning frame
    // (the second one) and switching one off changes its picture.
    // clang-format off
    QTest::newRow("A/C on keeps the setting") << "on bathroom1 a/c" << "BitBtn27" << "70" << Picture::imghvacAC;
    QTest::newRow("heat on") << "on kitchen heat" << "BitBtn72" << "70" << Picture::imghvacheat;
    QTest::newRow("heat off") << "off pool heat" << "BitBtn81" << "75" << Picture::ImgHVACoff;
    // Only the caption moves here: the thermostat takes the new setting while the picture stays at
    // off.
    QTest::newRow("thermostat set") << "set kitchen thermostat 68" << "BitBtn72" << "68" << Picture::ImgHVACoff;
    QTest::newRow("fan off") << "off bedroom1 fan" << "BitBtn2" << "Off: 2" << Picture::imgfanoff;
    QTest::newRow("fan on shows the frame") << "on kitchen fan" << "BitBtn71" << "On: 3" << Picture::imgfanon2;
    // Setting the speed of a fan that is off changes the number in its caption but doesn't start
    // it.
    QTest::newRow("fan speed") << "speed library fan 3" << "BitBtn66" << "Off: 3" << Picture::imgfanoff;
    QTest::newRow("music volume") << "volume pool music 40" << "BitBtn83" << "On 40" << Picture::MusicGlyph;
    QTest::newRow("music on") << "on bedroom1 music" << "BitBtn3" << "On 20" << Picture::MusicGlyph;
    QTest::newRow("computer off") << "off office computer" << "BitBtn65" << "Off" << Picture::imgcomputeroff;
    QTest::newRow("computer on") << "on kitchen computer" << "BitBtn75" << "On" << Picture::imgcomputerblink1;
    QTest::newRow("coffee brewed") << "brew office coffee" << "BitBtn63" << "Age: 0" << Picture::imgcoffeemade;
    QTest::newRow("coffee cleaned") << "clean kitchen coffee" << "BitBtn73" << "Off" << Picture::imgcoffeeclean;
    // The statement names an appliance without a button, so the row checks that no other room's
    // button is redrawn in its place.
    QTest::newRow("bedroom computer has no widget") << "off bedroom2 computer" << "" << "" << Picture::None;
    // One surplus word refuses the whole statement: the kitchen fan must stay as it was, though
    // the words before it would switch it on.
    QTest::newRow("refused statement") << "on kitchen fan please" << "" << "" << Picture::None;
    // clang-format on
}

void WidgetDisplayTest::statementRedrawsOnlyItsWidget()
{
    QFETCH(QString, statement);
    QFETCH(QString, widget);
    QFETCH(QString, caption);
    QFETCH(Picture, glyph);
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    program.Tick();
    // Taken after the tick, so the changes the timer makes don't count as changes made by the
    // statement.
    std::map<std::string, Face> expected = Faces(screen);

    Submit(screen, statement);
    // The echo is the second line of the log, and it is expected for a refused statement too.
    QCOMPARE(program.LogLines().value(1), QStringLiteral("User command: ") + statement);
    if (!widget.isEmpty()) {
        WidgetButton* button = screen.Button(widget.toStdString());
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), caption);
        QVERIFY(ShowsPicture(*button, program.app->Pictures(), glyph));
        // The named button has passed its own checks, so its new face replaces the old one; the
        // comparison below then fails only for the other buttons.
        expected[widget.toStdString()] = {button->text(), button->Glyph(), button->icon().cacheKey()};
    }
    const std::map<std::string, Face> after = Faces(screen);
    for (const auto& [name, face] : expected)
        QVERIFY2(after.at(name) == face, name.c_str());
}

void WidgetDisplayTest::timerTurnsFansAndBlinksComputers()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    // Two running appliances and two that are off: the latter show that the timer leaves idle
    // widgets on their off picture.
    WidgetButton& fan = *screen.Button("BitBtn2");          // Bedroom 1: on
    WidgetButton& stillFan = *screen.Button("BitBtn71");    // Kitchen: off
    WidgetButton& computer = *screen.Button("BitBtn65");    // Office: on
    WidgetButton& offComputer = *screen.Button("BitBtn55"); // Entertainment Room: off
    const hcgui::PictureStore& store = program.app->Pictures();
    // The fan steps down through four frames, 2, 1, 4, 3, and the computer holds each picture for
    // two ticks apart from the first, 1, 2, 2, 1. The fifth row repeats the first and so shows
    // that both cycles close after four ticks.
    const struct {
        Picture fan;
        Picture computer;
    } ticks[] = {
        {Picture::imgfanon2, Picture::imgcomputerblink1}, {Picture::imgfanon1, Picture::imgcomputerblink2},
        {Picture::imgfanon4, Picture::imgcomputerblink2}, {Picture::imgfanon3, Picture::imgcomputerblink1},
        {Picture::imgfanon2, Picture::imgcomputerblink1},
    };
    int tick = 0;
    for (const auto& expected : ticks) {
        program.Tick();
        ++tick;
        QVERIFY2(ShowsPicture(fan, store, expected.fan), qPrintable(QStringLiteral("tick %1").arg(tick)));
        QVERIFY2(ShowsPicture(computer, store, expected.computer), qPrintable(QStringLiteral("tick %1").arg(tick)));
        QVERIFY(ShowsPicture(stillFan, store, Picture::imgfanoff));
        QVERIFY(ShowsPicture(offComputer, store, Picture::imgcomputeroff));
        // Captions never move with the animation.
        QCOMPARE(fan.text(), QStringLiteral("On: 2"));
        QCOMPARE(computer.text(), QStringLiteral("On"));
    }
}

void WidgetDisplayTest::timerAgesBrewedCoffee()
{
    hcgui::test::Program program;
    WidgetButton& kitchen = *program.Screen().Button("BitBtn73"); // brewed at start
    WidgetButton& office = *program.Screen().Button("BitBtn63");  // clean
    // An age lasts four ticks: the fourth tick brings age 1 and the eighth age 2. The clean pot
    // must stay at Off throughout.
    const QString ages[] = {"Age: 0", "Age: 0", "Age: 0", "Age: 1", "Age: 1", "Age: 1", "Age: 1", "Age: 2"};
    for (const QString& age : ages) {
        program.Tick();
        QCOMPARE(kitchen.text(), age);
        QCOMPARE(office.text(), QStringLiteral("Off"));
    }
    // Eight ticks have passed and 4 * 98 = 392 follow, 400 in all. That makes the age 100, where
    // the caption reads OLD and no longer a number.
    program.Tick(4 * 98);
    QCOMPARE(kitchen.text(), QStringLiteral("Age: OLD"));
}

void WidgetDisplayTest::untickingShowsStillPictures()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const hcgui::PictureStore& store = program.app->Pictures();
    // The third tick leaves the fan on frame 4, which differs from the still frame 1, so the
    // checks after the click can't pass on a leftover picture.
    program.Tick(3);
    QVERIFY(ShowsPicture(*screen.Button("BitBtn2"), store, Picture::imgfanon4));

    QTest::mouseClick(&screen.DisplayAnimationBox(), Qt::LeftButton);
    QVERIFY(!screen.DisplayAnimationBox().isChecked());
    QVERIFY(!program.Core().DisplayAnimation());
    hc::THouse& house = program.app->InterpreterLinks().House();
    // No tick comes between the click and this walk, so the click itself must have redrawn every
    // fan, computer and coffee widget. An empty name in the table means the room has no widget of
    // that kind.
    for (const hc::WidgetRow& row : hc::kWidgetTable) {
        const hc::TRoom* room = house.FindRoomByName(row.RoomName());
        if (!row.Widget(hc::WidgetKind::Fan).empty())
            QVERIFY(ShowsPicture(*screen.Button(row.Widget(hc::WidgetKind::Fan)), store,
                                 room->Fan.IsOn() ? Picture::imgfanon1 : Picture::imgfanoff));
        if (!row.Widget(hc::WidgetKind::Computer).empty())
            QVERIFY(ShowsPicture(*screen.Button(row.Widget(hc::WidgetKind::Computer)), store,
                                 room->Computer.IsOn() ? Picture::imgcomputerblink1 : Picture::imgcomputeroff));
        if (!row.Widget(hc::WidgetKind::Coffee).empty())
            QCOMPARE(screen.Button(row.Widget(hc::WidgetKind::Coffee))->text(),
                     room->Coffee.IsBrewed() ? QStringLiteral("Brewed") : QStringLiteral("Off"));
    }
    // Still pictures stay still while the clock runs on.
    program.Tick(5);
    // Five ticks are more than a full cycle of four frames and more than one age of coffee, so an
    // animation still running would have shown along the way.
    QVERIFY(ShowsPicture(*screen.Button("BitBtn2"), store, Picture::imgfanon1));
    QVERIFY(ShowsPicture(*screen.Button("BitBtn65"), store, Picture::imgcomputerblink1));
    QCOMPARE(screen.Button("BitBtn73")->text(), QStringLiteral("Brewed"));
}

void WidgetDisplayTest::tickingAgainAnimatesOnTheNextTick()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QTest::mouseClick(&screen.DisplayAnimationBox(), Qt::LeftButton);
    program.Tick(8); // two simulated minutes
    QCOMPARE(screen.Button("BitBtn73")->text(), QStringLiteral("Brewed"));
    QTest::mouseClick(&screen.DisplayAnimationBox(), Qt::LeftButton);
    QVERIFY(program.Core().DisplayAnimation());
    // Ticking the box again redraws nothing by itself; the caption waits for the next tick.
    QCOMPARE(screen.Button("BitBtn73")->text(), QStringLiteral("Brewed"));
    program.Tick();
    // The coffee went on ageing while its caption read Brewed: this is the ninth tick, and age 2
    // began with the eighth.
    QCOMPARE(screen.Button("BitBtn73")->text(), QStringLiteral("Age: 2"));
    QVERIFY(ShowsPicture(*screen.Button("BitBtn2"), program.app->Pictures(), Picture::imgfanon2));
}

void WidgetDisplayTest::everyWidgetOpensItsDialogForItsRoom()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    hc::THouse& house = program.app->InterpreterLinks().House();
    int clicked = 0;
    for (const hc::WidgetRow& row : hc::kWidgetTable) {
        const auto& names = row.widgets;
        for (std::size_t kind = 0; kind < hc::kWidgetKinds; ++kind) {
            if (names[kind].empty())
                continue;
            WidgetButton* button = screen.Button(names[kind]);
            QVERIFY(button != nullptr);
            // The lists gather the dialogs opened per widget kind. Emptied before each click, they
            // count that click alone.
            for (auto& opened : program.opened)
                opened.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            for (std::size_t other = 0; other < hc::kWidgetKinds; ++other) {
                // Exactly one dialog of the button's own kind and none of the others, so a button
                // wired to two dialogs fails as well.
                const std::size_t expected = other == kind ? 1 : 0;
                QVERIFY2(program.opened[other].size() == expected, names[kind].data());
            }
            // The list holds Widget pointers, so the button is cast to that base before the
            // addresses are compared.
            QCOMPARE(program.opened[kind].front(), static_cast<hc::Widget*>(button));
            const hc::TRoom* room = house.getRoomFromIcon(button);
            QVERIFY(room != nullptr);
            QCOMPARE(room->GetDisplayName(), std::string(row.RoomName()));
            ++clicked;
        }
    }
    // Guards against a loop that passes because it skipped entries; the number must follow when
    // the table gains or loses a widget.
    QCOMPARE(clicked, 54);
    QVERIFY(program.boxes.isEmpty());
}

HOUSE_GUI_TEST_MAIN(WidgetDisplayTest)
#include "WidgetDisplayTest.moc"
