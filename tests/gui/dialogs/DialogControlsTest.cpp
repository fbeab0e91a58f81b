// The thermostat's setting box, track bar and spinner, and the music
// dialog's volume, driven through their real Qt controls.
#include <QtTest>

#include <memory>

#include "DialogFixture.h"
#include "DialogUser.h"

namespace hcgui::test {

// The slots work one control of a dialog through Qt's own key, focus and slider events, or through
// Act, and check that the others follow. Each row starts from a system of its own, so no row sees
// a setting, a message or a log line left by another.
class DialogControlsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogSystem> system;

    // Looked up afresh at each call, like the box and the track bar below: the system is replaced
    // for each row, and a kept reference would dangle.
    QWidget& Thermostat() { return *system->dialogs.Thermostat(); }
    QLineEdit& Box() { return *Find<QLineEdit>(Thermostat(), QStringLiteral("Thermosetting")); }
    QSlider& ThermostatTrack() { return *Find<QSlider>(Thermostat(), QStringLiteral("TrackBar1")); }

    // Opens the thermostat dialog of Bedroom 1, its setting changed first.
    void OpenBedroom1Thermostat(int setting)
    {
        // The setting goes in as a typed statement before the dialog opens, because the dialog
        // fills its controls from the appliance on opening and ignores changes while shown.
        system->Type(" bedroom1  heat set " + std::to_string(setting));
        QCOMPARE(system->Room("Bedroom 1").HVAC.GetThermostat(), setting);
        system->Click("BitBtn1");
        QVERIFY(Thermostat().isVisible());
        // Drops the lines that the typed statement logged, so that a test can count the dialog's
        // own lines from index 0.
        system->logged.clear();
    }

    // Asks the code under test for the wording, so these tests check when the message comes and
    // not how it reads.
    static QString RangeMessage() { return QString::fromStdString(hc::ThermostatControls::RangeMessage()); }

private slots:
    void init() { system = std::make_unique<DialogSystem>(); }
    // Destroys the old system before the next init. Otherwise the assignment there would build the
    // new system first, and two sets of dialogs would exist for a moment.
    void cleanup() { system.reset(); }

    // Qt Test pairs a slot with its rows by name: the _data slot must carry the test's exact name
    // plus that suffix.
    void openingPutsTheThumbAtTheSetting_data();
    void openingPutsTheThumbAtTheSetting();
    void typedSettingOutOfRangeIsUndoneOnLeaving();
    void boxCountsCharactersNotBytes_data();
    void boxCountsCharactersNotBytes();
    void spinnerStepsWithinTheRange_data();
    void spinnerStepsWithinTheRange();
    void spinnerNeedsAWholeNumber_data();
    void spinnerNeedsAWholeNumber();
    void movingTheThumbSetsTheBox_data();
    void movingTheThumbSetsTheBox();
    void applyWithAnInvalidBoxTakesTheTrackBar();
    void modePictureFollowsTheSelection_data();
    void modePictureFollowsTheSelection();
    void musicVolumeFollowsTheUser_data();
    void musicVolumeFollowsTheUser();
};

void DialogControlsTest::openingPutsTheThumbAtTheSetting_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("position");
    // The track bar runs against the setting, position = 90 - setting: 90 - 71 = 19. The range 50
    // to 90 therefore fills positions 40 to 0.
    QTest::newRow("71") << 71 << 19;
    QTest::newRow("72") << 72 << 18;
    QTest::newRow("lowest") << 50 << 40;
    QTest::newRow("highest") << 90 << 0;
}

void DialogControlsTest::openingPutsTheThumbAtTheSetting()
{
    QFETCH(int, setting);
    QFETCH(int, position);
    OpenBedroom1Thermostat(setting);
    QCOMPARE(Box().text(), QString::number(setting));
    QCOMPARE(ThermostatTrack().value(), position);
}

void DialogControlsTest::typedSettingOutOfRangeIsUndoneOnLeaving()
{
    OpenBedroom1Thermostat(72);
    // A widget has the focus only in the active window, so the focus check below would fail
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&Thermostat()));
    Box().setFocus(Qt::MouseFocusReason);
    QVERIFY(Box().hasFocus());

    // Ctrl+A selects the 72, so the next key replaces it instead of being added to a full box.
    QTest::keyClick(&Box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Box(), Qt::Key_9);
    QCOMPARE(Box().text(), QStringLiteral("9"));
    // A 9 alone is below the range, so the thumb keeps the 18 that belongs to 72.
    QCOMPARE(ThermostatTrack().value(), 18);
    QTest::keyClick(&Box(), Qt::Key_5);
    QCOMPARE(Box().text(), QStringLiteral("95"));
    // 90 - 95 would be -5; the thumb stops at the end of the track, position 0.
    QCOMPARE(ThermostatTrack().value(), 0);
    // Two characters are all the box takes.
    QTest::keyClick(&Box(), Qt::Key_1);
    QCOMPARE(Box().text(), QStringLiteral("95"));
    // No message while typing, though 95 is out of range: the check waits until the focus leaves
    // the box.
    QCOMPARE(ToStrings(system->reporter.messages), QStringList());

    QTest::keyClick(&Box(), Qt::Key_Tab);
    QVERIFY(!Box().hasFocus());
    // The check runs once the key's event is over.
    QTRY_COMPARE(ToStrings(system->reporter.messages), QStringList{RangeMessage()});
    // The box returns to the setting from before the typing, not to the nearest limit of 90, and
    // the thumb goes back with it.
    QCOMPARE(Box().text(), QStringLiteral("72"));
    QCOMPARE(ThermostatTrack().value(), 18);
}

void DialogControlsTest::boxCountsCharactersNotBytes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // One character but three bytes in UTF-8, so a limit of two counted in bytes would refuse it.
    QTest::newRow("euro sign into an empty box") << QStringLiteral("\u20AC") << QStringLiteral("\u20AC");
    QTest::newRow("7, then e acute") << QStringLiteral("7\u00E9") << QStringLiteral("7\u00E9");
    // The first two characters already take four bytes in UTF-8 and must stay; only the 7 is
    // dropped, as the third character.
    QTest::newRow("a third character") << QStringLiteral("\u00E9\u00E97") << QStringLiteral("\u00E9\u00E9");
}

void DialogControlsTest::boxCountsCharactersNotBytes()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    OpenBedroom1Thermostat(72);
    QTest::keyClick(&Box(), Qt::Key_A, Qt::ControlModifier);
    // Empties the box, so the two-character limit is met by the typed characters alone.
    QTest::keyClick(&Box(), Qt::Key_Backspace);
    // Key by key, each with its character, as a keyboard layout sends it.
    for (const QChar c : typed) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&Box(), &press);
        QApplication::sendEvent(&Box(), &release);
    }
    QCOMPARE(Box().text(), shown);
    // The controls hand out the text as a std::string, which is read here as UTF-8. Comparing it
    // too shows that no character was cut in half on the way.
    QCOMPARE(QString::fromStdString(system->dialogs.Thermostat()->Controls().SettingText()), shown);
}

void DialogControlsTest::spinnerStepsWithinTheRange_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("position");
    // clang-format off
    QTest::newRow("up at the top") << 90 << "up" << "90" << 0;
    // At either limit a step outwards changes nothing: 50 stays 50 and the thumb stays at 90 - 50
    // = 40.
    QTest::newRow("down at the bottom") << 50 << "down" << "50" << 40;
    QTest::newRow("up to the top") << 89 << "up" << "90" << 0;
    QTest::newRow("down to the bottom") << 51 << "down" << "50" << 40;
    QTest::newRow("down from 72") << 72 << "down" << "71" << 19;
    // clang-format on
}

void DialogControlsTest::spinnerStepsWithinTheRange()
{
    QFETCH(int, setting);
    QFETCH(QString, arrow);
    QFETCH(QString, box);
    QFETCH(int, position);
    OpenBedroom1Thermostat(setting);
    QVERIFY(Act(Thermostat(), "spin UpDown1 " + arrow));
    QCOMPARE(Box().text(), box);
    QCOMPARE(ThermostatTrack().value(), position);
    // The spinner counts from 0 at every step and keeps no value of its own.
    QCOMPARE(Find<UpDownSpinner>(Thermostat(), QStringLiteral("UpDown1"))->Position(), arrow == "up" ? 1 : -1);
    // Reaching a limit, or pushing against it, is no error and brings no message.
    QCOMPARE(ToStrings(system->reporter.messages), QStringList());
}

void DialogControlsTest::spinnerNeedsAWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty box") << QString();
    // The texts have at most two characters, so the box accepts them whole and the spinner meets
    // exactly what the row names.
    QTest::newRow("digit and decimal point") << "7.";
    QTest::newRow("sign alone") << "-";
}

void DialogControlsTest::spinnerNeedsAWholeNumber()
{
    QFETCH(QString, text);
    OpenBedroom1Thermostat(72);
    QTest::keyClick(&Box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Box(), Qt::Key_Backspace);
    QTest::keyClicks(&Box(), text);
    QCOMPARE(Box().text(), text);
    // Read after the typing, so the test asks only that the failed step leaves the thumb where it
    // was.
    const int position = ThermostatTrack().value();

    QVERIFY(Act(Thermostat(), "spin UpDown1 up"));
    QCOMPARE(ToStrings(system->reporter.messages),
             QStringList{QStringLiteral("'%1' is not a valid integer value").arg(text)});
    // The step is given up as a whole: the unreadable text is neither replaced nor cleared.
    QCOMPARE(Box().text(), text);
    QCOMPARE(ThermostatTrack().value(), position);
}

void DialogControlsTest::movingTheThumbSetsTheBox_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("position");
    // clang-format off
    QTest::newRow("dragged to position 10") << "drag 10" << "80" << 10;
    QTest::newRow("dragged to the top") << "drag 0" << "90" << 0;
    QTest::newRow("Down key") << "key Down" << "71" << 19;
    // A key moves the thumb by one position here. Page Up goes from 18 to 17, so the setting rises
    // to 73; Down goes the other way, to 19 and 71.
    QTest::newRow("Page Up key") << "key PageUp" << "73" << 17;
    QTest::newRow("set from code, no move of the user's") << "code 5" << "72" << 5;
    // clang-format on
}

void DialogControlsTest::movingTheThumbSetsTheBox()
{
    QFETCH(QString, move);
    QFETCH(QString, box);
    QFETCH(int, position);
    OpenBedroom1Thermostat(72);
    const QString how = move.section(' ', 0, 0);
    const QString what = move.section(' ', 1);
    // setSliderPosition runs the slider's move action as a drag does, while setValue only changes
    // the value. The box follows the first and ignores the second.
    if (how == "drag")
        ThermostatTrack().setSliderPosition(what.toInt());
    else if (how == "key")
        QTest::keyClick(&ThermostatTrack(), what == "Down" ? Qt::Key_Down : Qt::Key_PageUp);
    else
        ThermostatTrack().setValue(what.toInt());
    QCOMPARE(Box().text(), box);
    QCOMPARE(ThermostatTrack().value(), position);
}

void DialogControlsTest::applyWithAnInvalidBoxTakesTheTrackBar()
{
    OpenBedroom1Thermostat(72);
    // Position 10 stands for 90 - 10 = 80, the value Apply has to fall back on later.
    ThermostatTrack().setSliderPosition(10);
    QCOMPARE(Box().text(), QStringLiteral("80"));
    // A single digit leaves the thumb where it is.
    QTest::keyClick(&Box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Box(), Qt::Key_5);
    QCOMPARE(ThermostatTrack().value(), 10);

    QVERIFY(Act(Thermostat(), "press Apply"));
    QCOMPARE(ToStrings(system->reporter.messages), QStringList{RangeMessage()});
    // The message does not stop Apply: the dialog still closes and submits.
    QVERIFY(!Thermostat().isVisible());
    // One statement makes two lines, its echo and the answer. The 80 comes from the thumb, not
    // from the 5 in the box or the old 72.
    QCOMPARE(system->logged.size(), std::size_t{2});
    QCOMPARE(QString::fromStdString(system->logged[0].text), QStringLiteral("User command:  bedroom1  heat set 80"));
    QCOMPARE(system->Room("Bedroom 1").HVAC.GetThermostat(), 80);
}

void DialogControlsTest::modePictureFollowsTheSelection_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("picture");
    QTest::newRow("Off") << "Off" << int(hc::Picture::imghvacoffbig);
    QTest::newRow("Heat") << "Heat" << int(hc::Picture::imghvacheatbig);
    // The bar separates captions, since a caption may contain spaces. Two selections in a row show
    // that the picture is replaced again after the first change.
    QTest::newRow("Air Conditioning, after Heat") << "Heat|Air Conditioning" << int(hc::Picture::imghvacacbig);
}

void DialogControlsTest::modePictureFollowsTheSelection()
{
    QFETCH(QString, item);
    QFETCH(int, picture);
    OpenBedroom1Thermostat(72);
    for (const QString& caption : item.split('|'))
        QVERIFY(Act(Thermostat(), "select Settings " + caption));
    const QImage expected = system->pictures.Pixmap(hc::Picture(picture)).toImage();
    // Without this check, a picture that failed to load would equal an empty label and the
    // comparison would pass.
    QVERIFY(!expected.isNull());
    QCOMPARE(Find<QLabel>(Thermostat(), QStringLiteral("Image1"))->pixmap().toImage(), expected);
}

void DialogControlsTest::musicVolumeFollowsTheUser_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("after");
    QTest::newRow("right arrow at 100") << 100 << "spin UpDown1 right" << 100;
    QTest::newRow("left arrow at 0") << 0 << "spin UpDown1 left" << 0;
    QTest::newRow("right arrow") << 55 << "spin UpDown1 right" << 56;
    QTest::newRow("left arrow") << 55 << "spin UpDown1 left" << 54;
    // The music track bar runs with the volume, not against it: position 73 is volume 73.
    QTest::newRow("thumb dragged") << 55 << "slide TrackBar1 73" << 73;
}

void DialogControlsTest::musicVolumeFollowsTheUser()
{
    QFETCH(int, volume);
    QFETCH(QString, step);
    QFETCH(int, after);
    system->Type(" kitchen  volume music " + std::to_string(volume));
    QCOMPARE(system->Room("Kitchen").Music.GetVolume(), volume);
    system->Click("BitBtn74");
    QWidget& music = *system->dialogs.MusicControl();
    QVERIFY(Act(music, step));
    // Nothing is applied here, so the expected value is the dialog's own, not yet the room's.
    QCOMPARE(Find<QSlider>(music, QStringLiteral("TrackBar1"))->value(), after);
    QCOMPARE(Find<QLabel>(music, QStringLiteral("VolumeLabel"))->text(), QStringLiteral("Volume: %1").arg(after));
}

} // namespace hcgui::test

// The moc output is included after this because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(hcgui::test::DialogControlsTest)
#include "DialogControlsTest.moc"
