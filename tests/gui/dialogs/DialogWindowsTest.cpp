// The five windows as designed: frame, caption and client size, every
// control at its place with its hint and face, the tab order, where a
// window comes up, and the coffee buttons' accelerators.
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <memory>

#include "DialogFixture.h"
#include "DialogUser.h"
#include "gui/dialogs/PictureBox.h"

namespace hcgui::test {

namespace {

// The control a focusable widget belongs to: a radio item is its group's.
QString ControlName(const QWidget& widget)
{
    // Focus and the focus chain land on single radio items, while the expected lists name whole
    // groups. Mapping an item to its parent lets both sides compare as "Settings", whichever item
    // is selected.
    if (qobject_cast<const QRadioButton*>(&widget) != nullptr && widget.parentWidget() != nullptr)
        return widget.parentWidget()->objectName();
    return widget.objectName();
}

// The designed controls of a window: its named children and those of the
// coffee dialog's panel.
QList<QWidget*> DesignedControls(QWidget& dialog)
{
    QList<QWidget*> controls;
    // findChildren() searches the whole tree, so it also returns the items inside a radio group.
    // The parent test below drops those and keeps direct children of the window and of the panel.
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        QWidget* parent = child->parentWidget();
        const bool placed = parent == &dialog || (parent != nullptr && parent->objectName() == "CoffeeIsMade");
        if (placed && !child->objectName().isEmpty())
            controls << child;
    }
    return controls;
}

} // namespace

// Checks the windows through one DialogSystem that is rebuilt for each data row. Some tests read a
// window that was never opened, others open it with a click on a console widget. The second kind
// depends on the rooms' starting devices, so a changed starting house can change their results.
class DialogWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogSystem> system;

private slots:
    // Qt Test calls init() and cleanup() around every data row, so a window moved or a pot brewed
    // in one row cannot affect the next.
    void init() { system = std::make_unique<DialogSystem>(); }
    // Without this, the assignment in init() would build the new system before destroying the old
    // one, and two would exist for a moment.
    void cleanup() { system.reset(); }

    // Qt Test pairs these slots by name: the _data slot fills a table, then its partner runs once
    // per row. Rename both together, or the test runs without rows and its QFETCH finds nothing.
    void windowFrame_data();
    void windowFrame();
    void controlPlaces_data();
    void controlPlaces();
    void captionsFitWithoutOverlap_data();
    void captionsFitWithoutOverlap();
    void tabOrder_data();
    void tabOrder();
    void centredFirstThenWhereLeft_data();
    void centredFirstThenWhereLeft();
    void firstControlTakesTheFocus_data();
    void firstControlTakesTheFocus();
    void coffeeAccelerators_data();
    void coffeeAccelerators();
};

void DialogWindowsTest::windowFrame_data()
{
    // The kind travels as an int and is cast back to hc::WidgetKind in the test. Each column's
    // name and type must match the QFETCH that reads it.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::newRow("thermostat") << int(hc::WidgetKind::HVAC) << "Thermostat Controls" << QSize(398, 399);
    QTest::newRow("fan") << int(hc::WidgetKind::Fan) << "Fan Control" << QSize(310, 292);
    QTest::newRow("music") << int(hc::WidgetKind::Music) << "Music Control" << QSize(385, 348);
    QTest::newRow("computer") << int(hc::WidgetKind::Computer) << "Computer Control" << QSize(304, 348);
    QTest::newRow("coffee") << int(hc::WidgetKind::Coffee) << "Coffee Control" << QSize(370, 368);
}

void DialogWindowsTest::windowFrame()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    DeviceDialogWindow& dialog = system->Dialog(hc::WidgetKind(kind));
    // No widget has been clicked yet, so everything read here is the window as built, before any
    // room fills it in.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.size(), size);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(dialog.minimumSize(), size);
    QCOMPARE(dialog.maximumSize(), size);
    const Qt::WindowFlags flags = dialog.windowFlags();
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    // Above its console as the console's transient window, not above every
    // other program's (the desktop's own stacking is tested under openbox
    // and mutter).
    QVERIFY(!flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // One window object serves every opening, as centredFirstThenWhereLeft() relies on, so closing
    // it must not delete it.
    QVERIFY(!dialog.testAttribute(Qt::WA_DeleteOnClose));
    // The label still holds its own name as text because no opening has put a room's name there.
    QCOMPARE(dialog.LocationIdentifier().text(), QStringLiteral("LocationIdentifier"));
    QVERIFY(dialog.LocationIdentifier().font().bold());
    // alignment() combines horizontal and vertical flags, so the vertical part is masked off
    // before comparing.
    QCOMPARE(dialog.LocationIdentifier().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // This covers the whole tree, including radio items that DesignedControls() leaves out. A new
    // child without an accessible name fails here, even one without an object name.
    for (QWidget* control : dialog.findChildren<QWidget*>())
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
}

void DialogWindowsTest::controlPlaces_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("pixels"); // 0: a control without text

    // The row is titled with kind and control name, so a failure says which control is off. Qt
    // Test stores a const char* as a QString, which is why name and hint fit their QString
    // columns.
    const auto row = [](hc::WidgetKind kind, const char* name, QRect place, const char* hint, int pixels) {
        QTest::addRow("%s %s", KindName(kind), name) << int(kind) << name << place << hint << pixels;
    };
    // qPrintable() yields bytes that live only until the end of the row() call using them. That is
    // long enough, because the table keeps its own QString copy.
    const QString cancelHint = "Return to Console screen without any changes";
    using K = hc::WidgetKind;

    // Each place is x, y, width and height, measured from the control's parent.
    row(K::HVAC, "LocationIdentifier", {56, 64, 281, 24}, "", 19);
    row(K::HVAC, "Settings", {144, 112, 121, 73}, "Sets on/off controls for heating & air conditioning", 11);
    row(K::HVAC, "Image1", {96, 128, 33, 49}, "", 0);
    row(K::HVAC, "TrackBar1", {288, 96, 45, 233}, "Adjusts thermostat setting", 0);
    row(K::HVAC, "Label4", {336, 102, 14, 16}, "", 13);
    row(K::HVAC, "Label3", {336, 205, 14, 16}, "", 13);
    row(K::HVAC, "Label2", {336, 308, 14, 16}, "", 13);
    row(K::HVAC, "CurrentTemperature", {64, 216, 142, 16}, "", 13);
    row(K::HVAC, "ThermostatTempLabel", {84, 248, 106, 16}, "", 13);
    row(K::HVAC, "Thermosetting", {192, 245, 33, 21}, "Enter desired thermostat setting here", 11);
    row(K::HVAC, "UpDown1", {225, 245, 16, 21}, "Adjusts thermostat setting", 0);
    row(K::HVAC, "Label1", {248, 248, 35, 16}, "", 13);
    row(K::HVAC, "Apply", {104, 352, 75, 25}, "Applies indicated settings to the heating/air conditioning system", 11);
    row(K::HVAC, "Cancel", {224, 352, 75, 25}, qPrintable(cancelHint), 11);

    row(K::Fan, "LocationIdentifier", {32, 16, 241, 24}, "", 19);
    row(K::Fan, "Settings", {96, 56, 121, 73}, "Turns fan on or off", 11);
    row(K::Fan, "RadioGroup1", {80, 160, 153, 49}, "Sets Fan speed", 11);
    row(K::Fan, "Apply", {80, 243, 75, 25}, "Applies indicated settings to fan", 11);
    row(K::Fan, "Cancel", {168, 243, 75, 25}, qPrintable(cancelHint), 11);

    row(K::Music, "LocationIdentifier", {56, 24, 281, 24}, "", 19);
    row(K::Music, "Image1", {96, 104, 33, 49}, "", 0);
    row(K::Music, "Settings", {144, 80, 105, 81}, "Turns music on or off", 16);
    row(K::Music, "VolumeLabel", {156, 184, 83, 20}, "", 16);
    row(K::Music, "TrackBar1", {72, 208, 241, 45}, "Sets volume level", 0);
    row(K::Music, "Label1", {80, 256, 9, 20}, "", 16);
    row(K::Music, "Label3", {288, 256, 27, 20}, "", 16);
    row(K::Music, "UpDown1", {185, 261, 16, 16}, "Adjust volume level up or down", 0);
    row(K::Music, "Apply", {96, 307, 75, 25}, "Applies indicted changes", 11);
    row(K::Music, "Cancel", {208, 307, 75, 25}, qPrintable(cancelHint), 11);

    row(K::Computer, "LocationIdentifier", {16, 64, 281, 24}, "", 19);
    row(K::Computer, "Image1", {80, 152, 57, 57}, "", 0);
    // Same place as Image1: the off and on pictures share one spot, and the computer's state
    // decides which is shown.
    row(K::Computer, "Image2", {80, 152, 57, 57}, "", 0);
    row(K::Computer, "RadioGroup1", {144, 120, 73, 105}, "Turn computer or or off", 11);
    row(K::Computer, "Apply", {64, 275, 75, 25}, "Apply changes to computer system", 11);
    row(K::Computer, "Cancel", {168, 275, 75, 25}, qPrintable(cancelHint), 11);

    row(K::Coffee, "LocationIdentifier", {48, 24, 281, 24}, "", 19);
    row(K::Coffee, "CoffeeIsMade", {32, 64, 313, 289}, "", 0);
    // From here on the parent is the CoffeeIsMade panel, not the window. Label1 at 48, 24 in a
    // panel placed at 32, 64 therefore stands at 80, 88 in the window.
    row(K::Coffee, "Label1", {48, 24, 217, 16}, "", 13);
    row(K::Coffee, "Label2", {8, 48, 297, 16}, "", 13);
    row(K::Coffee, "Image1", {136, 80, 49, 41}, "", 0);
    row(K::Coffee, "Image2", {136, 80, 49, 41}, "", 0);
    row(K::Coffee, "Label3", {120, 128, 81, 16}, "", 13);
    row(K::Coffee, "Button2", {56, 160, 209, 25}, "", 11);
    row(K::Coffee, "Button1", {56, 200, 209, 25}, "", 11);
    row(K::Coffee, "Button3", {56, 240, 209, 25}, "", 11);
}

void DialogWindowsTest::controlPlaces()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, hint);
    QFETCH(int, pixels);
    DeviceDialogWindow& dialog = system->Dialog(hc::WidgetKind(kind));
    QWidget* control = Find<QWidget>(dialog, name);
    QVERIFY(control != nullptr);
    // Find() searches at any depth, so this rules out a control of the right name sitting under
    // the wrong parent, where pos() would be measured from another origin.
    QVERIFY(DesignedControls(dialog).contains(control));
    QCOMPARE(control->pos(), place.topLeft());
    QCOMPARE(control->height(), place.height());
    // A label may widen to a caption longer than the design's.
    if (qobject_cast<QLabel*>(control) != nullptr && name != "LocationIdentifier")
        QVERIFY2(control->width() >= place.width(), qPrintable(QString::number(control->width())));
    else
        QCOMPARE(control->width(), place.width());
    QCOMPARE(control->toolTip(), hint);
    // pixelSize() is -1 for a font set in points, so such a font fails here even if it looks the
    // right size.
    if (pixels != 0)
        QCOMPARE(control->font().pixelSize(), pixels);
    if (auto* picture = qobject_cast<PictureBox*>(control))
        QVERIFY(picture->HasPicture());
}

void DialogWindowsTest::captionsFitWithoutOverlap_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("widget"); // opened for this widget's room
    QTest::newRow("thermostat") << int(hc::WidgetKind::HVAC) << "BitBtn52";
    QTest::newRow("fan") << int(hc::WidgetKind::Fan) << "BitBtn51";
    QTest::newRow("music") << int(hc::WidgetKind::Music) << "BitBtn54";
    QTest::newRow("computer") << int(hc::WidgetKind::Computer) << "BitBtn55";
    QTest::newRow("coffee") << int(hc::WidgetKind::Coffee) << "BitBtn53";
}

void DialogWindowsTest::captionsFitWithoutOverlap()
{
    QFETCH(int, kind);
    QFETCH(QString, widget);
    // The longest room name, and for the coffee pot its longest age line.
    system->Type("entertainmentroom brew coffee");
    // The ticks come after the brewing and before the click, so that the dialog is filled from a
    // pot that has already aged.
    for (int tick = 0; tick < 4 * 100; ++tick)
        system->console.Timer1Timer();
    system->Click(widget.toStdString());
    DeviceDialogWindow& dialog = system->Dialog(hc::WidgetKind(kind));
    // Also catches a table row whose widget opens a different kind of dialog than the row names.
    QVERIFY(dialog.isVisible());

    const QList<QWidget*> controls = DesignedControls(dialog);
    for (QWidget* control : controls) {
        const QString name = control->objectName();
        // geometry() is in the parent's coordinates, hence the comparison with the parent's own
        // rect, which starts at 0, 0.
        QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(name));
        for (QWidget* other : controls) {
            // The two pictures of one place lie on top of each other.
            const bool stacked = name.startsWith("Image") && other->objectName().startsWith("Image");
            // Only siblings share a coordinate system, so only they can be compared. Controls that
            // merely touch pass: Thermosetting starts at 192 and is 33 wide, so its last pixel
            // column is 224, and UpDown1 starts at 225.
            if (other != control && other->parentWidget() == control->parentWidget() && !stacked)
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(name + " overlaps " + other->objectName()));
        }
        // A label holding a picture has no caption to measure and is skipped.
        if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && label->pixmap().isNull())
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(name));
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            // The ampersand marks the accelerator and is not drawn, so it must not count towards
            // the width. text() returns a copy, so the button keeps its caption.
            const int text = button->fontMetrics().horizontalAdvance(button->text().remove('&'));
            // Eight pixels are kept for the frame: a button 75 wide may hold a caption of at most
            // 67.
            QVERIFY2(text + 8 <= button->width(), qPrintable(name));
        }
        if (auto* group = qobject_cast<DialogRadioGroup*>(control)) {
            for (int i = 0; i < group->ItemCount(); ++i) {
                const QRadioButton& item = group->Item(i);
                QVERIFY2(item.sizeHint().width() <= item.width(), qPrintable(name + " " + item.text()));
                QVERIFY2(item.fontMetrics().height() <= item.height(), qPrintable(name + " " + item.text()));
                QVERIFY2(group->rect().contains(item.geometry()), qPrintable(name + " " + item.text()));
            }
        }
    }
}

void DialogWindowsTest::tabOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("thermostat") << int(hc::WidgetKind::HVAC)
                                << QStringList{"Apply", "Cancel", "Settings", "TrackBar1", "Thermosetting", "UpDown1"};
    QTest::newRow("fan") << int(hc::WidgetKind::Fan) << QStringList{"Apply", "Cancel", "Settings", "RadioGroup1"};
    QTest::newRow("music") << int(hc::WidgetKind::Music)
                           << QStringList{"Apply", "Cancel", "Settings", "TrackBar1", "UpDown1"};
    QTest::newRow("computer") << int(hc::WidgetKind::Computer) << QStringList{"Apply", "Cancel", "RadioGroup1"};
    // From Make Fresh Pot, the first focus, down the buttons as they stand
    // (No change) and round to the top (Clean Pot).
    QTest::newRow("coffee") << int(hc::WidgetKind::Coffee) << QStringList{"Button1", "Button3", "Button2"};
}

void DialogWindowsTest::tabOrder()
{
    QFETCH(int, kind);
    QFETCH(QStringList, order);
    DeviceDialogWindow& dialog = system->Dialog(hc::WidgetKind(kind));
    // The walk starts at the expected first control, so this test proves only the order that
    // follows it. That the focus really begins there is checked by firstControlTakesTheFocus().
    QWidget* first = Find<QWidget>(dialog, order.front());
    QVERIFY(first != nullptr);
    QStringList visited;
    QWidget* widget = first;
    do {
        // The Tab key stops once in a radio group, at its selected item.
        if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() &&
            (visited.isEmpty() || visited.back() != ControlName(*widget)))
            visited << ControlName(*widget);
        // The focus chain is a ring, so the walk ends when it returns to its start. Only
        // neighbouring items of a group collapse into one entry; a group split by another control
        // would be listed twice and fail the comparison.
        widget = widget->nextInFocusChain();
    } while (widget != first);
    QCOMPARE(visited, order);
}

void DialogWindowsTest::centredFirstThenWhereLeft_data()
{
    // Both widgets of a row must open the same kind of dialog, for two different openings of one
    // window.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // clang-format off
    QTest::newRow("thermostat") << "BitBtn1" << "BitBtn82";
    QTest::newRow("fan") << "BitBtn2" << "BitBtn76";
    QTest::newRow("music") << "BitBtn3" << "BitBtn83";
    QTest::newRow("computer") << "BitBtn75" << "BitBtn65";
    QTest::newRow("coffee") << "BitBtn73" << "BitBtn53";
    // clang-format on
}

void DialogWindowsTest::centredFirstThenWhereLeft()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    system->Click(first.toStdString());
    DeviceDialogWindow* opened = nullptr;
    // The table does not name the kind, so the opened window is found by being the visible one.
    for (const hc::WidgetKind kind : hc::kEveryWidgetKind) {
        if (system->Dialog(kind).isVisible())
            opened = &system->Dialog(kind);
    }
    QVERIFY(opened != nullptr);
    QCOMPARE(opened->frameGeometry().center(), QGuiApplication::primaryScreen()->geometry().center());

    const QPoint left(40, 30);
    opened->move(left);
    // The console is locked while a dialog is up, so it is released before the next click. Hiding
    // the window directly leaves it without pressing any of its buttons.
    system->console.ReturnToConsole();
    opened->hide();
    system->Click(second.toStdString());
    // The pointer still refers to the first window, so this also proves that the second widget
    // reuses it.
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->pos(), left);
}

void DialogWindowsTest::firstControlTakesTheFocus_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("first");
    // Must differ from the first control, or the second opening would prove nothing about the
    // focus being reset.
    QTest::addColumn<QString>("last");
    // clang-format off
    QTest::newRow("thermostat") << "BitBtn1" << "Apply" << "Thermosetting";
    QTest::newRow("fan") << "BitBtn2" << "Apply" << "Settings";
    QTest::newRow("music") << "BitBtn3" << "Apply" << "TrackBar1";
    QTest::newRow("computer") << "BitBtn75" << "Apply" << "RadioGroup1";
    QTest::newRow("coffee") << "BitBtn73" << "Button1" << "Button3";
    // clang-format on
}

void DialogWindowsTest::firstControlTakesTheFocus()
{
    QFETCH(QString, widget);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // The window the user clicks the widget in, active before each opening.
    QWidget console;
    console.resize(200, 100);
    console.show();
    // The first round leaves the focus on another control; the second shows that opening moves it
    // back.
    for (int opening = 0; opening < 2; ++opening) {
        console.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&console));
        system->Click(widget.toStdString());
        QWidget* dialog = nullptr;
        for (const hc::WidgetKind kind : hc::kEveryWidgetKind) {
            if (system->Dialog(kind).isVisible())
                dialog = &system->Dialog(kind);
        }
        QVERIFY(dialog != nullptr);
        // Activation arrives through the event loop, so the check is retried instead of made once.
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr);
        QCOMPARE(ControlName(*focused), first);
        // Left elsewhere, the focus still starts at the first control next time.
        QWidget* other = Find<QWidget>(*dialog, last);
        QVERIFY(other != nullptr);
        QWidget* target = other;
        // A radio group takes the focus through its items, so the last child that accepts Tab is
        // used. A plain control without such children is focused itself.
        for (QWidget* child : other->findChildren<QWidget*>()) {
            if (child->focusPolicy() & Qt::TabFocus)
                target = child;
        }
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(ControlName(*QApplication::focusWidget()), last);
        system->console.ReturnToConsole();
        dialog->hide();
    }
}

void DialogWindowsTest::coffeeAccelerators_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("Alt+F, fresh pot") << "BitBtn73" << int(Qt::Key_F) << QStringList{"kitchen brew coffee"} << false;
    QTest::newRow("Alt+C, clean pot") << "BitBtn73" << int(Qt::Key_C) << QStringList{"kitchen clean coffee"} << false;
    QTest::newRow("Alt+N, no change") << "BitBtn73" << int(Qt::Key_N) << QStringList{} << false;
    // With no coffee brewed the Clean Pot button is disabled, so the key must send no command and
    // leave the dialog open.
    QTest::newRow("Alt+C with a clean pot") << "BitBtn63" << int(Qt::Key_C) << QStringList{} << true;
}

void DialogWindowsTest::coffeeAccelerators()
{
    QFETCH(QString, widget);
    QFETCH(int, key);
    QFETCH(QStringList, statements);
    QFETCH(bool, staysOpen);
    system->Click(widget.toStdString());
    QWidget& coffee = *system->dialogs.CoffeeControl();
    // Accelerators only fire in the active window, so a key sent earlier would be lost.
    QVERIFY(QTest::qWaitForWindowActive(&coffee));

    // An accelerator presses its button at once, as a click does.
    QTest::keyClick(&coffee, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(coffee.isVisible(), staysOpen);
    QStringList echoed;
    for (const auto& line : system->logged) {
        // Other log lines are passed over. The prefix is 14 characters long, so "User command:
        // kitchen brew coffee" leaves "kitchen brew coffee".
        if (QString::fromStdString(line.text).startsWith("User command: "))
            echoed << QString::fromStdString(line.text).mid(14);
    }
    // The whole lists are compared, so a command sent twice fails as well as a missing one.
    QCOMPARE(echoed, statements);
    // The lock follows the window: the console is usable again exactly when the dialog has gone.
    QCOMPARE(system->console.IsEnabled(), !staysOpen);
}

} // namespace hcgui::test

// Supplies main() with a QApplication, which widgets need. The .moc include has to stay below the
// class, because Q_OBJECT is used in this .cpp and not in a header.
QTEST_MAIN(hcgui::test::DialogWindowsTest)
#include "DialogWindowsTest.moc"
