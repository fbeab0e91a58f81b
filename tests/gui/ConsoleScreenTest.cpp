// The console as start-up leaves it: every control where the layout puts it,
// with its texts, and every widget showing its room.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

#include "GuiTest.h"
#include "core/console/WidgetDisplay.h"
#include "core/house/RoomTable.h"
#include "gui/console/ConsoleFonts.h"
#include "gui/console/PictureStore.h"
#include "gui/console/RadioGroupBox.h"
#include "gui/console/WidgetButton.h"

using hc::Picture;
using hcgui::WidgetButton;

// Both types are used as columns of test data, and QTest::addColumn() and QFETCH need them known
// to Qt's meta-type system. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(hc::Picture)
Q_DECLARE_METATYPE(hc::WidgetKind)

namespace {

QRect Geometry(int left, int top, int width, int height)
{
    // The last two numbers are sizes, not a corner. QRect counts its right and bottom edges as
    // inside, so 24, 0, 305, 33 ends at x 328 and y 32; the comparisons of edges in these tests
    // rest on that.
    return QRect(left, top, width, height);
}

// What the style leaves inside a button for its glyph and caption.
int ButtonSpace(const QPushButton& button)
{
    // The style is asked for the space, so the answer follows whichever style the tests run under
    // instead of a margin fixed here.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = button.rect();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

// The width the style's own label takes for a plain button's caption.
int ButtonNeeds(const QPushButton& button)
{
    // TextShowMnemonic keeps the ampersand out of the measurement: "&Process Command Line" is
    // measured as it is drawn, without the "&".
    return button.fontMetrics()
        .boundingRect(button.rect(), Qt::AlignCenter | Qt::TextShowMnemonic, button.text())
        .width();
}

// A widget's glyph and caption both stand inside its frame, side by side,
// the caption at the width its text takes.
QString WidgetFits(const WidgetButton& button)
{
    // The result is empty when everything fits; otherwise it is a sentence with the edges found,
    // which the callers pass on as the failure message. Layout() is read from the button itself,
    // so this checks the positions the button works out, not a second calculation of them.
    const QRect inside = button.ContentArea();
    const hcgui::GlyphLayout layout = button.Layout();
    const int textWidth = ButtonNeeds(button);
    const auto where = [&] {
        return QStringLiteral("%1 \"%2\": glyph %3..%4, caption %5..%6, inside %7..%8")
            .arg(button.objectName(), button.text())
            .arg(layout.glyph.left())
            .arg(layout.glyph.right())
            .arg(layout.caption.left())
            .arg(layout.caption.right())
            .arg(inside.left())
            .arg(inside.right());
    };
    // Touching the content area's edge is allowed, as both edges count as inside; one pixel
    // further is a misfit. The caption's rectangle must also be at least as wide as the text, or
    // it would stand inside the frame and still cut the text off.
    if (layout.caption.width() < textWidth || layout.caption.left() < inside.left() ||
        layout.caption.right() > inside.right())
        return where();
    // A button without an icon, such as a coffee widget with Picture::None, has only its caption
    // to check.
    if (!button.icon().isNull()) {
        // The glyph must keep its full icon size. Its right edge has to be less than the caption's
        // left edge, not equal to it, because equal edges would share one column of pixels.
        if (layout.glyph.size() != button.iconSize() || layout.glyph.left() < inside.left() ||
            layout.glyph.right() >= layout.caption.left() || layout.glyph.top() < inside.top() ||
            layout.glyph.bottom() > inside.bottom())
            return where();
    }
    return {};
}

} // namespace

// Tests of the console's starting state, its geometry and the fit of its texts. Each test builds
// its own Program and most never show the window, since names, texts and positions can be read
// while it is hidden. The expected values are written out here, except in
// everyWidgetShowsWhatItsApplianceSays(), which works them out from the house with the core's own
// face functions.
class ConsoleScreenTest : public QObject {
    Q_OBJECT

private slots:
    void windowFrameAndCaption();
    void startsWithTheDesignSelections();
    void widgetsShowTheirRoomsAfterStart_data();
    void widgetsShowTheirRoomsAfterStart();
    void everyWidgetShowsWhatItsApplianceSays();
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void widgetsSitInTheirRoomsPanel();
    void widgetsHintsAndFocus_data();
    void widgetsHintsAndFocus();
    void onlyTheCommandLineAndPanelTakeTheKeyboard();
    void fontsArePixelSized();
    void legendShowsTheStorePictures();
    void largerWindowKeepsTheLayoutTopLeft();
    void noVisibleTextIsClipped();
    void widgetCaptionsFitTheirButtons_data();
    void widgetCaptionsFitTheirButtons();
};

void ConsoleScreenTest::windowFrameAndCaption()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    QCOMPARE(screen.windowTitle(), QStringLiteral("Console and Command Based Interface"));
    QCOMPARE(screen.objectName(), QStringLiteral("ConsoleScreen"));
    const Qt::WindowFlags flags = screen.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // With this hint Qt adds no title bar buttons by itself, so each one the window has must be
    // asked for by its own flag.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    // Minimised like any main window (mutter offers it only when the
    // window's hints ask for it); never resized or maximised.
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    // Building the program does not show the console; that takes the call to Show() below.
    QVERIFY(!screen.isVisible());

    program.app->Show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // It fills the work area with a size of its own that cannot change.
    QCOMPARE(screen.frameGeometry(), screen.screen()->availableGeometry());
    // With the minimum and the maximum both equal to the present size, neither the user nor a
    // layout can resize the window.
    QCOMPARE(screen.minimumSize(), screen.size());
    QCOMPARE(screen.maximumSize(), screen.size());
    // Only the console is shown at start.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &screen)
            QVERIFY2(!window->isVisible(), qPrintable(window->windowTitle()));
    }
}

void ConsoleScreenTest::startsWithTheDesignSelections()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    QCOMPARE(screen.RadioGroup1().ItemIndex(), 1);
    // The index and the item's own checked state are compared separately, so that the group's
    // number and what the user sees cannot drift apart.
    QVERIFY(screen.RadioGroup1().Item(1).isChecked());
    QCOMPARE(screen.RadioGroup1().Item(0).text(), QStringLiteral("Open"));
    QCOMPARE(screen.RadioGroup1().Item(1).text(), QStringLiteral("Closed"));
    QCOMPARE(screen.RadioGroup2().ItemIndex(), 0);
    QVERIFY(screen.RadioGroup2().Item(0).isChecked());
    QCOMPARE(screen.RadioGroup2().Item(0).text(), QStringLiteral("Enabled"));
    QCOMPARE(screen.RadioGroup2().Item(1).text(), QStringLiteral("Not active"));
    QVERIFY(screen.RadioGroup1().title().isEmpty());
    QVERIFY(screen.RadioGroup2().title().isEmpty());

    // The house took its starting state from the two groups.
    hc::THouse& house = program.app->InterpreterLinks().House();
    // Index 1, "Closed", has to give a door that is not open, and index 0, "Enabled", an active
    // security system. Swapping the items of a group would turn its meaning round.
    QVERIFY(!house.GarageDoor->IsOpen());
    QVERIFY(house.SecuritySystem->IsActive());

    QVERIFY(screen.DisplayAnimationBox().isChecked());
    QCOMPARE(screen.DisplayAnimationBox().text(), QStringLiteral("Display animation"));
    QCOMPARE(program.LogLines(), QStringList{QStringLiteral("Awaiting command line input.")});
    QVERIFY(screen.CommandLine().text().isEmpty());
    // focusWidget() names the child that will get the focus even while the window is hidden;
    // hasFocus() would be false here.
    QCOMPARE(screen.focusWidget(), &screen.CommandLine());
    QCOMPARE(screen.CommandLineButton().text(), QStringLiteral("&Process Command Line"));
    QVERIFY(program.timerRanFromStart);
    // The interval is in milliseconds. It is the same 300 by which the lock test expects the
    // coffee clock to move on for one tick.
    QCOMPARE(screen.Timer().interval(), 300);
    QVERIFY(program.boxes.isEmpty());
}

void ConsoleScreenTest::widgetsShowTheirRoomsAfterStart_data()
{
    // The values of each row follow the order of these columns, and QFETCH finds them by the names
    // given here, so a renamed column has to be renamed in the test as well.
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<Picture>("glyph");

    // clang-format off
    QTest::newRow("Bedroom 1 A/C at 72") << "BitBtn1" << "72" << Picture::imghvacAC;
    QTest::newRow("Bedroom 2 heat at 70") << "BitBtn7" << "70" << Picture::imghvacheat;
    // The caption is the same "70" as in the row above: for heating and cooling only the picture
    // tells which mode is on, or that it is off.
    QTest::newRow("Bathroom 1 off at 70") << "BitBtn27" << "70" << Picture::ImgHVACoff;
    QTest::newRow("Basketball Court A/C at 68") << "BitBtn82" << "68" << Picture::imghvacAC;
    QTest::newRow("Pool heat at 75") << "BitBtn81" << "75" << Picture::imghvacheat;
    // A running fan keeps its picture until the first animated tick.
    QTest::newRow("Bedroom 1 fan on") << "BitBtn2" << "On: 2" << Picture::imgfanoff;
    // The number stays in the caption when the fan is off, so the setting can still be read.
    QTest::newRow("Kitchen fan off at 3") << "BitBtn71" << "Off: 3" << Picture::imgfanoff;
    // Music has one picture for both states, so only the caption tells whether it plays.
    QTest::newRow("Bedroom 1 music off") << "BitBtn3" << "Off 20" << Picture::MusicGlyph;
    QTest::newRow("Entertainment music on") << "BitBtn54" << "On 80" << Picture::MusicGlyph;
    QTest::newRow("Entertainment computer off") << "BitBtn55" << "Off" << Picture::imgcomputeroff;
    QTest::newRow("Office computer on") << "BitBtn65" << "On" << Picture::imgcomputerblink1;
    QTest::newRow("Kitchen coffee brewed") << "BitBtn73" << "Age: 0" << Picture::imgcoffeemade;
    QTest::newRow("Office coffee clean") << "BitBtn63" << "Off" << Picture::imgcoffeeclean;
    // clang-format on
}

void ConsoleScreenTest::widgetsShowTheirRoomsAfterStart()
{
    QFETCH(QString, widget);
    QFETCH(QString, caption);
    QFETCH(Picture, glyph);
    hcgui::test::Program program;
    WidgetButton* button = program.Screen().Button(widget.toStdString());
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->Glyph(), glyph);
    const QPixmap& picture = program.app->Pictures().Pixmap(glyph);
    // Two null images compare as equal, so a picture missing from the store has to be caught
    // before the comparison below.
    QVERIFY(!picture.isNull());
    QCOMPARE(button->iconSize(), picture.size());
    // Pixmaps cannot be compared directly, so both are turned into images and compared by their
    // pixels.
    QCOMPARE(button->icon().pixmap(picture.size()).toImage(), picture.toImage());
}

void ConsoleScreenTest::everyWidgetShowsWhatItsApplianceSays()
{
    hcgui::test::Program program;
    hc::THouse& house = program.app->InterpreterLinks().House();
    const hc::AnimationState& animation = program.Core().Animation();
    QCOMPARE(program.Screen().Widgets().size(), std::size_t{54});
    int checked = 0;
    // Goes from the table to the room, from the room's appliances to the faces they should show,
    // and from there to the buttons on the screen. A widget tied to the wrong room or left without
    // an update shows up as a difference.
    for (const hc::WidgetRow& row : hc::kWidgetTable) {
        const hc::TRoom* room = house.FindRoomByName(row.RoomName());
        QVERIFY(room != nullptr);
        // The order of the faces has to match the order of the names in row.widgets, because one
        // index reads both arrays below. Swapping two entries would compare a widget with another
        // appliance of the same room.
        const hc::WidgetFace faces[hc::kWidgetKinds] = {
            hc::HVACFace(room->HVAC),         hc::FanFace(room->Fan, animation),       hc::MusicFace(room->Music),
            hc::ComputerFace(room->Computer), hc::CoffeeFace(room->Coffee, animation),
        };
        for (std::size_t kind = 0; kind < hc::kWidgetKinds; ++kind) {
            const std::string_view name = row.widgets[kind];
            const hc::WidgetFace& face = faces[kind];
            // An empty name means that the room has no widget of this kind; its face was built
            // above all the same and is passed over here.
            if (name.empty())
                continue;
            WidgetButton* button = program.Screen().Button(name);
            QVERIFY2(button != nullptr, name.data());
            // The caption is optional in a face, so it is checked before it is read. After
            // start-up every widget on the screen must have one.
            QVERIFY(face.caption.has_value());
            QCOMPARE(button->text().toStdString(), *face.caption);
            // These two captions belong to the time before the house is built, so finding one now
            // would mean that the widget was never refreshed.
            QVERIFY2(button->text() != QStringLiteral("Fan ???") && button->text() != QStringLiteral("Coffee?"),
                     name.data());
            // A face may come without a picture, and then there is nothing to compare; the caption
            // is checked in either case.
            if (face.glyph)
                QCOMPARE(button->Glyph(), *face.glyph);
            ++checked;
        }
    }
    // Counts the widgets really compared. Without it, names missing from the table would be
    // skipped in silence and the test would still pass.
    QCOMPARE(checked, 54);
}

void ConsoleScreenTest::controlsStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");

    const QString window = QStringLiteral("ConsoleScreen");
    // All these panels are children of the window itself, so their positions are window
    // coordinates. Within a block the room panels step by 32 but are 33 high, so neighbours share
    // a row of pixels: Panel3 covers y 0 to 32 and Panel1 starts at 32.
    const struct {
        const char* panel;
        QRect at;
    } panels[] = {
        {"Panel3", Geometry(24, 0, 305, 33)},     {"Panel1", Geometry(24, 32, 305, 33)},
        {"Panel2", Geometry(24, 64, 305, 33)},    {"Panel4", Geometry(24, 96, 305, 33)},
        {"Panel5", Geometry(24, 128, 305, 33)},   {"Panel11", Geometry(24, 168, 537, 33)},
        {"Panel14", Geometry(24, 200, 537, 33)},  {"Panel15", Geometry(24, 232, 537, 33)},
        {"Panel16", Geometry(24, 264, 537, 33)},  {"Panel17", Geometry(24, 296, 537, 33)},
        {"Panel18", Geometry(24, 328, 385, 33)},  {"Panel19", Geometry(24, 360, 385, 33)},
        {"Panel20", Geometry(24, 392, 385, 33)},  {"Panel6", Geometry(360, 0, 233, 33)},
        {"Panel7", Geometry(360, 32, 233, 33)},   {"Panel8", Geometry(360, 64, 233, 33)},
        {"Panel9", Geometry(360, 96, 233, 33)},   {"Panel10", Geometry(360, 128, 233, 33)},
        {"Panel12", Geometry(440, 340, 329, 39)}, {"Panel13", Geometry(440, 386, 329, 39)},
    };
    // The panel's name is both the label of the row and the object name that the test looks up.
    for (const auto& panel : panels)
        QTest::newRow(panel.panel) << panel.panel << window << panel.at;

    // clang-format off
    QTest::newRow("bedroom label") << "Panel3Label" << "Panel3" << Geometry(8, 6, 97, 25);
    // From here to the coffee widget and the pool, positions are relative to the panel, and chosen
    // panels stand for the others of the same shape.
    QTest::newRow("bathroom label") << "Panel10Label" << "Panel10" << Geometry(8, 6, 97, 25);
    QTest::newRow("wide label") << "Panel11Label" << "Panel11" << Geometry(8, 6, 177, 25);
    QTest::newRow("medium label") << "Panel20Label" << "Panel20" << Geometry(8, 6, 177, 25);
    QTest::newRow("garage label") << "Panel12Label" << "Panel12" << Geometry(32, 12, 105, 20);
    QTest::newRow("security label") << "Panel13Label" << "Panel13" << Geometry(8, 12, 127, 20);
    // Relative to Panel12, which stands at 440, 340, so the group starts at 584, 342 in the
    // window.
    QTest::newRow("RadioGroup1") << "RadioGroup1" << "Panel12" << Geometry(144, 2, 177, 30);
    QTest::newRow("RadioGroup2") << "RadioGroup2" << "Panel13" << Geometry(144, 2, 177, 30);

    // The widgets of a panel stand 7 pixels apart: this one covers x 112 to 152, and the fan
    // beside it starts at 160.
    QTest::newRow("bedroom HVAC") << "BitBtn1" << "Panel3" << Geometry(112, 4, 41, 25);
    QTest::newRow("bedroom fan") << "BitBtn2" << "Panel3" << Geometry(160, 4, 65, 25);
    QTest::newRow("bedroom music") << "BitBtn3" << "Panel3" << Geometry(232, 4, 65, 25);
    QTest::newRow("bathroom HVAC") << "BitBtn47" << "Panel10" << Geometry(112, 4, 41, 25);
    // The narrower bathroom panels have no column for a fan, so music takes the place at 160 that
    // a bedroom gives to its fan.
    QTest::newRow("bathroom music") << "BitBtn49" << "Panel10" << Geometry(160, 4, 65, 25);
    QTest::newRow("wide HVAC") << "BitBtn52" << "Panel11" << Geometry(192, 4, 41, 25);
    QTest::newRow("wide fan") << "BitBtn51" << "Panel11" << Geometry(240, 4, 65, 25);
    QTest::newRow("wide music") << "BitBtn54" << "Panel11" << Geometry(312, 4, 65, 25);
    QTest::newRow("wide computer") << "BitBtn55" << "Panel11" << Geometry(384, 4, 57, 25);
    QTest::newRow("wide coffee") << "BitBtn53" << "Panel11" << Geometry(448, 4, 81, 25);
    QTest::newRow("library computer") << "BitBtn70" << "Panel16" << Geometry(384, 4, 57, 25);
    QTest::newRow("medium HVAC") << "BitBtn77" << "Panel18" << Geometry(192, 4, 41, 25);
    QTest::newRow("medium fan") << "BitBtn76" << "Panel18" << Geometry(240, 4, 65, 25);
    QTest::newRow("medium music") << "BitBtn79" << "Panel18" << Geometry(312, 4, 65, 25);
    QTest::newRow("pool HVAC") << "BitBtn81" << "Panel20" << Geometry(192, 4, 41, 25);
    // The medium panels keep the columns of the wide ones, so music stays at 312 here too.
    QTest::newRow("pool music") << "BitBtn83" << "Panel20" << Geometry(312, 4, 65, 25);
    // clang-format on

    QTest::newRow("Image1") << "Image1" << window << Geometry(640, 8, 17, 25);
    QTest::newRow("Image7") << "Image7" << window << Geometry(640, 32, 17, 25);
    QTest::newRow("Image6") << "Image6" << window << Geometry(640, 56, 17, 25);
    QTest::newRow("Image5") << "Image5" << window << Geometry(640, 80, 17, 25);
    QTest::newRow("Image8") << "Image8" << window << Geometry(640, 104, 17, 25);
    // The two computer pictures and the ready coffee are 25 pixels wide, the other legend pictures
    // 17. All are 25 high and step by 24.
    QTest::newRow("Image2") << "Image2" << window << Geometry(640, 128, 25, 25);
    QTest::newRow("Image4") << "Image4" << window << Geometry(640, 152, 25, 25);
    QTest::newRow("Image3") << "Image3" << window << Geometry(640, 176, 25, 25);
    QTest::newRow("Image9") << "Image9" << window << Geometry(640, 200, 17, 25);

    // From here on the controls are children of the window again, so these are window coordinates.
    QTest::newRow("CheckBox1") << "CheckBox1" << window << Geometry(608, 240, 113, 17);
    QTest::newRow("Button1") << "Button1" << window << Geometry(600, 272, 129, 25);
    QTest::newRow("Button2") << "Button2" << window << Geometry(600, 304, 129, 25);
    QTest::newRow("Memo1") << "Memo1" << window << Geometry(24, 432, 745, 89);
    QTest::newRow("Edit1") << "Edit1" << window << Geometry(24, 528, 561, 21);
    QTest::newRow("CommandLineButton") << "CommandLineButton" << window << Geometry(608, 528, 145, 25);
}

void ConsoleScreenTest::controlsStandWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    hcgui::test::Program program;
    auto* control = program.Screen().findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QVERIFY(control->parentWidget() != nullptr);
    // Geometry is relative to the parent, so the right numbers in the wrong panel would still be
    // the wrong place; the parent is therefore checked first.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
}

void ConsoleScreenTest::widgetsSitInTheirRoomsPanel()
{
    hcgui::test::Program program;
    for (const hc::WidgetRow& row : hc::kWidgetTable) {
        for (const std::string_view name : row.widgets) {
            if (name.empty())
                continue;
            WidgetButton* button = program.Screen().Button(name);
            QVERIFY2(button != nullptr, name.data());
            // A panel's label carries the panel's name with "Label" added: a button in Panel3
            // leads to Panel3Label. A button placed in the wrong panel thus finds another room's
            // name and fails the comparison below.
            auto* label = button->parentWidget()->findChild<QLabel*>(button->parentWidget()->objectName() + "Label");
            QVERIFY2(label != nullptr, name.data());
            // The Pool's label ends with a blank; the room's name does not.
            QCOMPARE(label->text().trimmed().toStdString(), std::string(row.RoomName()));
        }
    }
    // clang-format off
    const QStringList labels{"Bedroom 1", "Bedroom 2",   "Bedroom 3", "Bedroom 4",        "Bedroom 5",
                             "Entertainment Room",       "Living Room", "Office",         "Library",
                             "Kitchen",   "Dining Room", "Basketball Court",              "Pool ",
                             "Bathroom 1", "Bathroom 2", "Bathroom 3", "Bathroom 4",      "Bathroom 5",
                             "Garage Door", "Security system"};
    // clang-format on
    QStringList shown;
    // The legend has labels too, but their names start with "Image", so the prefix keeps them out
    // of this list.
    for (QLabel* label : program.Screen().findChildren<QLabel*>()) {
        if (label->objectName().startsWith(QStringLiteral("Panel"))) {
            shown << label->text();
            QCOMPARE(label->alignment(), Qt::AlignRight | Qt::AlignTop);
        }
    }
    // findChildren() does not return the labels in the order of the list above, so the two are
    // compared as sets. The texts are not trimmed here, so the blank after "Pool" counts.
    QCOMPARE(QSet<QString>(shown.begin(), shown.end()), QSet<QString>(labels.begin(), labels.end()));
    // A set drops duplicates, so a label shown twice would pass the line above; the sizes tell.
    QCOMPARE(shown.size(), labels.size());
}

void ConsoleScreenTest::widgetsHintsAndFocus_data()
{
    QTest::addColumn<hc::WidgetKind>("kind");
    QTest::addColumn<QString>("hint");
    QTest::newRow("HVAC") << hc::WidgetKind::HVAC << "Heating/Air Conditioning";
    QTest::newRow("fan") << hc::WidgetKind::Fan << "Fan Control";
    QTest::newRow("music") << hc::WidgetKind::Music << "Music";
    QTest::newRow("computer") << hc::WidgetKind::Computer << "Computer";
    QTest::newRow("coffee") << hc::WidgetKind::Coffee << "Coffee";
}

void ConsoleScreenTest::widgetsHintsAndFocus()
{
    QFETCH(hc::WidgetKind, kind);
    QFETCH(QString, hint);
    hcgui::test::Program program;
    int seen = 0;
    for (WidgetButton* button : program.Screen().Widgets()) {
        if (button->Kind() != kind)
            continue;
        ++seen;
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        // Out of the Tab chain, yet a click focuses it.
        QCOMPARE(button->focusPolicy(), Qt::ClickFocus);
        QVERIFY(!button->autoDefault());
    }
    // The checks run only for widgets of the row's kind, so a kind without a single widget would
    // otherwise pass unchecked.
    QVERIFY(seen > 0);
}

void ConsoleScreenTest::onlyTheCommandLineAndPanelTakeTheKeyboard()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    // ClickFocus lacks the Tab bit, so these controls can take the focus from the mouse but are
    // not stops in the chain walked below.
    for (const char* name : {"CheckBox1", "Button1", "Button2", "Memo1"}) {
        auto* control = screen.findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->focusPolicy(), Qt::ClickFocus);
    }
    QCOMPARE(screen.RadioGroup1().cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(screen.RadioGroup2().cursor().shape(), Qt::PointingHandCursor);
    // Neither default nor auto-default, so Qt's handling of default buttons never makes Return
    // press it.
    QVERIFY(!screen.CommandLineButton().autoDefault());
    QVERIFY(!screen.CommandLineButton().isDefault());

    // The tab chain from the command line, as far as it comes back.
    QList<QWidget*> chain;
    QWidget* next = &screen.CommandLine();
    // The focus chain is a ring that also passes through widgets that take no focus. The walk
    // starts and ends at the command line, so the condition is tested after the step: tested
    // first, it would stop before the first widget.
    do {
        // A test of one bit, as a policy such as StrongFocus combines Tab with clicking.
        if (next->focusPolicy() & Qt::TabFocus)
            chain << next;
        next = next->nextInFocusChain();
    } while (next != &screen.CommandLine() && chain.size() < 100);
    // Each radio group is one stop, at its selected item: "Closed" and
    // "Enabled" at start.
    QCOMPARE(chain.value(0), &screen.CommandLine());
    // value() gives a null pointer past the end of the list, so a chain that is too short fails
    // the comparison instead of reading out of range.
    QCOMPARE(chain.value(1), &screen.CommandLineButton());
    QCOMPARE(chain.value(2), &screen.RadioGroup1().Item(1));
    QCOMPARE(chain.value(3), &screen.RadioGroup2().Item(0));
    // Four stops and no more: the unselected item of each radio group must not be one.
    QCOMPARE(chain.size(), 4);

    auto& log = screen.Log();
    QVERIFY(log.isReadOnly());
    QCOMPARE(log.frameShape(), QFrame::NoFrame);
    // With the bar always there, the width left for the text does not change when the log grows
    // past its height.
    QCOMPARE(log.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

void ConsoleScreenTest::fontsArePixelSized()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    // pixelSize() is -1 for a font set in points, so 11 also proves that the size was given in
    // pixels. The layout is in fixed pixels, and a size in points would change with the screen's
    // resolution.
    QCOMPARE(screen.font().pixelSize(), 11);
    QCOMPARE(screen.CommandLine().font().pixelSize(), 11);
    QCOMPARE(screen.Button("BitBtn1")->font().pixelSize(), 11);
    for (const char* name : {"Panel3Label", "Panel20Label", "Panel12Label", "Panel13Label"}) {
        auto* label = screen.findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        QCOMPARE(label->font().pixelSize(), 16);
        QVERIFY(label->font().bold());
    }
    // The fonts installed differ between machines, so the family is checked only where it can be
    // found; elsewhere it is enough that some family was chosen. QFontInfo reports the font really
    // used, while QFont would only repeat the request.
    if (QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
        QCOMPARE(QFontInfo(screen.font()).family(), QStringLiteral("Liberation Sans"));
    else
        QVERIFY(!hcgui::ConsoleFontFamily().isEmpty());
}

void ConsoleScreenTest::legendShowsTheStorePictures()
{
    hcgui::test::Program program;
    // Ties each legend picture to the entry in the picture store and to the text beside it. The
    // widgets take their pictures from the same store, so the legend cannot show another drawing
    // than they do.
    const struct {
        const char* image;
        Picture picture;
        const char* label;
    } legend[] = {
        {"Image1", Picture::ImgHVACoff, "Heat off; A/C off"},
        {"Image7", Picture::imghvacheat, "Heat on"},
        {"Image6", Picture::imghvacAC, "A/C on"},
        {"Image5", Picture::imgfanon1, "Fan"},
        {"Image8", Picture::MusicGlyph, "Music"},
        {"Image2", Picture::imgcomputeroff, "Computer (off)"},
        {"Image4", Picture::imgcomputerblink1, "Computer (on)"},
        {"Image3", Picture::imgcoffeemade, "Coffee ready"},
        {"Image9", Picture::imgcoffeeclean, "Coffee not ready"},
    };
    for (const auto& row : legend) {
        auto* image = program.Screen().findChild<QLabel*>(row.image);
        QVERIFY2(image != nullptr, row.image);
        const QPixmap& expected = program.app->Pictures().Pixmap(row.picture);
        // A null picture on both sides would compare as equal, so the store's picture is checked
        // first.
        QVERIFY2(!expected.isNull(), row.image);
        QCOMPARE(image->pixmap().toImage(), expected.toImage());
        auto* label = program.Screen().findChild<QLabel*>(QString::fromLatin1(row.image) + "Label");
        QVERIFY2(label != nullptr, row.image);
        QCOMPARE(label->text(), QString::fromLatin1(row.label));
        QCOMPARE(label->x(), 672);
        // The text stands 8 pixels below the top of its picture: Image1 at y 8 has its label at
        // 16, Image9 at 200 has it at 208.
        QCOMPARE(label->y(), image->y() + 8);
    }
}

void ConsoleScreenTest::largerWindowKeepsTheLayoutTopLeft()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    // The console's maximum equals its own size, and resize() keeps within the maximum, so the
    // limit has to be lifted before the window can grow.
    screen.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    screen.resize(1600, 1200);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The same numbers as in the layout table: the controls neither stretch nor move when there is
    // more room to the right and below.
    QCOMPARE(screen.findChild<QWidget*>("Memo1")->geometry(), Geometry(24, 432, 745, 89));
    QCOMPARE(screen.findChild<QWidget*>("CommandLineButton")->geometry(), Geometry(608, 528, 145, 25));
    QCOMPARE(screen.findChild<QWidget*>("Panel11")->geometry(), Geometry(24, 168, 537, 33));
}

void ConsoleScreenTest::noVisibleTextIsClipped()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Counts each text checked, so that the total at the end shows that no group of controls was
    // missed.
    int checked = 0;
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        // The legend's pictures are labels without text; they are skipped and do not count.
        if (label->text().isEmpty())
            continue;
        // Each label is measured with its own font, as the panel labels are larger and bold.
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->objectName()));
        QVERIFY2(metrics.height() <= label->contentsRect().height(), qPrintable(label->objectName()));
        ++checked;
    }
    for (QPushButton* button : screen.findChildren<QPushButton*>()) {
        // A house widget places its glyph and caption itself, so it is measured by its own layout;
        // the style's button contents apply only to the three plain buttons.
        if (const auto* widget = qobject_cast<WidgetButton*>(button)) {
            const QString misfit = WidgetFits(*widget);
            QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
        } else {
            // ButtonNeeds() measures the caption alone, so the comparison below holds only for a
            // button without an icon.
            QVERIFY2(button->icon().isNull(), qPrintable(button->objectName()));
            QVERIFY2(ButtonNeeds(*button) <= ButtonSpace(*button), qPrintable(button->objectName()));
        }
        ++checked;
    }
    for (QAbstractButton* item : screen.findChildren<QAbstractButton*>()) {
        const auto* radio = qobject_cast<QRadioButton*>(item);
        const auto* box = qobject_cast<QCheckBox*>(item);
        // Push buttons are abstract buttons too. They were counted in the loop above, so only
        // radio buttons and the check box go on from here.
        if (radio == nullptr && box == nullptr)
            continue;
        QStyleOptionButton option;
        option.initFrom(item);
        option.rect = item->rect();
        option.text = item->text();
        // The contents rectangle leaves out the indicator, and the style has a separate one for
        // each of the two kinds of button.
        const QRect room = item->style()->subElementRect(
            radio != nullptr ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, item);
        QVERIFY2(item->fontMetrics().horizontalAdvance(item->text()) <= room.width(), qPrintable(item->text()));
        // A text may fit its item while the item itself runs out of its group. The right edge
        // counts as inside, so it has to be less than the parent's width.
        QVERIFY2(item->geometry().right() < item->parentWidget()->width(), qPrintable(item->text()));
        ++checked;
    }
    // 20 panel labels, 9 legend labels, 54 widgets, 3 buttons, 4 items, 1 box.
    QCOMPARE(checked, 20 + 9 + 54 + 3 + 4 + 1);
}

void ConsoleScreenTest::widgetCaptionsFitTheirButtons_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<Picture>("glyph");

    // The widest captions each kind can show, with its widest picture.
    // clang-format off
    QTest::newRow("HVAC 88") << "BitBtn1" << "88" << Picture::imghvacheat;
    QTest::newRow("HVAC 90") << "BitBtn27" << "90" << Picture::ImgHVACoff;
    QTest::newRow("fan Off: 3") << "BitBtn2" << "Off: 3" << Picture::imgfanoff;
    QTest::newRow("fan On: 3 turning") << "BitBtn51" << "On: 3" << Picture::imgfanon4;
    QTest::newRow("fan before the build") << "BitBtn2" << "Fan ???" << Picture::imgfanoff;
    QTest::newRow("music Off 100") << "BitBtn3" << "Off 100" << Picture::MusicGlyph;
    QTest::newRow("music On 100") << "BitBtn83" << "On 100" << Picture::MusicGlyph;
    QTest::newRow("computer Off") << "BitBtn55" << "Off" << Picture::imgcomputeroff;
    QTest::newRow("computer On") << "BitBtn70" << "On" << Picture::imgcomputerblink2;
    QTest::newRow("computer before the build") << "BitBtn65" << "Off" << Picture::ComputerGlyph;
    QTest::newRow("coffee Age: OLD") << "BitBtn73" << "Age: OLD" << Picture::imgcoffeemade;
    QTest::newRow("coffee Age: 99") << "BitBtn53" << "Age: 99" << Picture::imgcoffeemade;
    QTest::newRow("coffee Brewed") << "BitBtn63" << "Brewed" << Picture::imgcoffeemade;
    // Without a picture the caption has the whole content area to itself, and WidgetFits() leaves
    // out the glyph.
    QTest::newRow("coffee before the build") << "BitBtn63" << "Coffee?" << Picture::None;
    // clang-format on
}

void ConsoleScreenTest::widgetCaptionsFitTheirButtons()
{
    QFETCH(QString, widget);
    QFETCH(QString, caption);
    QFETCH(Picture, glyph);
    hcgui::test::Program program;
    WidgetButton* button = program.Screen().Button(widget.toStdString());
    QVERIFY(button != nullptr);
    // Set straight on the button, past the house, so that captions such as "Off 100" can be tried
    // without bringing an appliance to that state. Both caption and glyph have to be set before
    // the layout is read.
    button->SetCaption(caption.toStdString());
    button->SetGlyph(glyph);
    // Picture::None stands for no picture, so an empty size is expected for it; the next line
    // likewise turns a missing icon into an empty size, and the two then match.
    const QSize glyphSize = glyph == Picture::None ? QSize() : program.app->Pictures().Pixmap(glyph).size();
    QCOMPARE(button->icon().isNull() ? QSize() : button->iconSize(), glyphSize);
    // The content area is 2 pixels narrower than the button: 39 of the 41 pixels of BitBtn1, 63 of
    // the 65 of a fan. WidgetFits() measures against this area, so a narrower one would make its
    // limits stricter.
    QCOMPARE(button->ContentArea().width(), button->width() - 2);
    const QString misfit = WidgetFits(*button);
    QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
}

HOUSE_GUI_TEST_MAIN(ConsoleScreenTest)
#include "ConsoleScreenTest.moc"
