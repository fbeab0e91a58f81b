// The thermostat dialog's message boxes as the user meets them: real modal
// boxes, answered from inside their own event loop, and the mouse driven
// through the dialog's window as the window system delivers it, so a
// release made while a box is up is lost as it is on a desktop. After each
// gesture every control, the house, the log and the console lock are read.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

#include "DialogFixture.h"
#include "DialogUser.h"
#include "gui/console/MessageBoxReporter.h"

namespace hcgui::test {
namespace {

QString RangeMessage()
{
    return QString::fromStdString(hc::ThermostatControls::RangeMessage());
}

// The user's hand on one window: a press stays down until released.
class Mouse {
public:
    void Press(QWidget& control, QPoint at = QPoint())
    {
        window_ = control.window();
        place_ = control.mapTo(window_, at.isNull() ? control.rect().center() : at);
        // A click into a window that is not in front brings it to the front,
        // as the window manager does.
        if (!window_->isActiveWindow()) {
            window_->activateWindow();
            QTRY_VERIFY(window_->isActiveWindow());
        }
        held_ = true;
        QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, place_);
    }
    void Release()
    {
        if (!held_)
            return;
        held_ = false;
        QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, place_);
    }
    // A quick click: down, a moment, up.
    void Click(QWidget& control, QPoint at = QPoint())
    {
        Press(control, at);
        QTest::qWait(80);
        Release();
    }
    bool Held() const { return held_; }

private:
    QPointer<QWidget> window_;
    QPoint place_;
    bool held_ = false;
};

// Reads each box that comes up and presses its OK, as a person does: with
// a mouse button still down (`letGoFirst`), the person lets go first; that
// release meets the box, not the control that was pressed.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer(Mouse& mouse, bool letGoFirst) : mouse_(mouse), letGoFirst_(letGoFirst)
    {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
        timer_.start();
    }
    QStringList texts;
    // What the thermostat's controls showed while each box was up.
    QStringList shownUnderBox;
    std::function<QString()> show;

private:
    void Look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box == answering_)
            return;
        answering_ = box;
        texts << box->text();
        if (show)
            shownUnderBox << show();
        if (letGoFirst_ && mouse_.Held())
            mouse_.Release();
        // Read for a moment, then OK with the keyboard.
        QTimer::singleShot(60, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
    }

    Mouse& mouse_;
    bool letGoFirst_;
    QTimer timer_;
    QPointer<QMessageBox> answering_;
};

} // namespace

class ThermostatBoxesTest : public QObject {
    Q_OBJECT

    MessageBoxReporter boxes;
    std::unique_ptr<DialogSystem> system;
    Mouse mouse;

    TThermostat& Dialog() { return *system->dialogs.Thermostat(); }
    QLineEdit& Box() { return *Find<QLineEdit>(Dialog(), QStringLiteral("Thermosetting")); }
    QSlider& Track() { return *Find<QSlider>(Dialog(), QStringLiteral("TrackBar1")); }
    UpDownSpinner& Spinner() { return *Find<UpDownSpinner>(Dialog(), QStringLiteral("UpDown1")); }
    QPushButton& Button(const char* name) { return *Find<QPushButton>(Dialog(), QLatin1String(name)); }

    QString Shown() { return QStringLiteral("box '%1', track %2").arg(Box().text()).arg(Track().value()); }

    QStringList Log() const
    {
        QStringList lines;
        for (const auto& line : system->logged)
            lines << QString::fromStdString(line.text);
        return lines;
    }

    // Bedroom 1 with both modes off and the setting at 72, its dialog open
    // and in front.
    void Open()
    {
        system->Type(" off heat bedroom1");
        system->Type(" off ac bedroom1");
        system->Type(" bedroom1 heat set 72");
        system->Click("BitBtn1");
        QVERIFY(Dialog().isVisible());
        QTRY_VERIFY(Dialog().isActiveWindow());
        system->logged.clear();
    }

    // Clicks into the box and types over its text.
    void TypeIntoBox(const QString& text)
    {
        mouse.Click(Box());
        QTRY_VERIFY(Box().hasFocus());
        QTest::keyClick(&Box(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&Box(), text);
        QCOMPARE(Box().text(), text);
    }

    // Nothing the mouse left behind: no control down, no grab, no button
    // held as far as the program knows.
    void NothingHeld()
    {
        QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        for (QAbstractButton* button : Dialog().findChildren<QAbstractButton*>())
            QVERIFY2(!button->isDown(), qPrintable(button->objectName()));
        QVERIFY(!Track().isSliderDown());
    }

    // The box still takes the user's typing, and the thumb follows it.
    void BoxTakesTyping()
    {
        TypeIntoBox(QStringLiteral("70"));
        QCOMPARE(Track().value(), 20);
    }

private slots:
    void init()
    {
        MessageBoxReporter::AnswerBoxesWith({});
        system = std::make_unique<DialogSystem>(&boxes);
    }
    void cleanup()
    {
        mouse.Release();
        system.reset();
    }

    void heldArrowShowsOneBox_data();
    void heldArrowShowsOneBox();
    void trackBarClickAfterABadValue();
    void applyAfterABadValue();
    void cancelAfterABadValue();
    void tabAfterABadValue();
};

void ThermostatBoxesTest::heldArrowShowsOneBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("up");
    QTest::newRow("empty box, up arrow") << QString() << true;
    QTest::newRow("digit and point, down arrow") << "7." << false;
}

void ThermostatBoxesTest::heldArrowShowsOneBox()
{
    QFETCH(QString, text);
    QFETCH(bool, up);
    Open();
    TypeIntoBox(QStringLiteral("72"));
    QTest::keyClick(&Box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Box(), Qt::Key_Backspace);
    QTest::keyClicks(&Box(), text);
    QCOMPARE(Box().text(), text);
    const int position = Track().value();

    // Held through many of the arrow's repeats; the person answers the box
    // with the keyboard, the arrow still pressed.
    BoxAnswerer answerer(mouse, false);
    QAbstractButton& arrow = up ? Spinner().UpArrow() : Spinner().DownArrow();
    QVERIFY(arrow.autoRepeat());
    mouse.Press(arrow);
    QTest::qWait(arrow.autoRepeatDelay() + 12 * arrow.autoRepeatInterval());
    mouse.Release();
    QTest::qWait(5 * arrow.autoRepeatInterval());

    QCOMPARE(answerer.texts, QStringList{QStringLiteral("'%1' is not a valid integer value").arg(text)});
    QCOMPARE(Box().text(), text);
    QCOMPARE(Track().value(), position);
    NothingHeld();
    QVERIFY(Dialog().isVisible());
    QVERIFY(!system->console.IsEnabled());
    QVERIFY(Log().isEmpty());

    // No repeat afterwards: a second look finds the same.
    QTest::qWait(5 * arrow.autoRepeatInterval());
    QCOMPARE(answerer.texts.size(), 1);
    BoxTakesTyping();
    // And the arrow steps again, once per click.
    mouse.Click(arrow);
    QTRY_VERIFY2(up ? Box().text().toInt() > 70 : Box().text().toInt() < 70, qPrintable(Shown()));
    QCOMPARE(answerer.texts.size(), 1);
}

void ThermostatBoxesTest::trackBarClickAfterABadValue()
{
    Open();
    TypeIntoBox(QStringLiteral("95"));
    QCOMPARE(Track().value(), 0);
    BoxAnswerer answerer(mouse, true);
    answerer.show = [this] { return Shown(); };

    // Low on the groove, far below the thumb at the top.
    mouse.Click(Track(), QPoint(Track().width() / 2, Track().height() - 20));
    QTRY_COMPARE(answerer.texts.size(), 1);
    QTest::qWait(100);
    QCOMPARE(answerer.texts, QStringList{RangeMessage()});
    // The click's own step is the user's: the box then follows the thumb
    // from the value it held on entry, in the order things happened.
    const int clicked = Track().value();
    QVERIFY2(clicked > 0 && clicked < 40, qPrintable(Shown()));
    QCOMPARE(Box().text(), QString::number(90 - clicked));

    // Nothing moves on its own afterwards.
    QTest::qWait(1200);
    QCOMPARE(Track().value(), clicked);
    QCOMPARE(Box().text(), QString::number(90 - clicked));
    QCOMPARE(answerer.texts.size(), 1);
    NothingHeld();
    QCOMPARE(Dialog().focusWidget(), &Track());
    QVERIFY(Dialog().isVisible());
    QVERIFY(Log().isEmpty());
    BoxTakesTyping();
    QCOMPARE(answerer.texts.size(), 1);
}

void ThermostatBoxesTest::applyAfterABadValue()
{
    Open();
    // 68 is the value the box holds when it is entered the second time.
    TypeIntoBox(QStringLiteral("68"));
    QTest::keyClick(Dialog().windowHandle(), Qt::Key_Tab);
    QTRY_VERIFY(!Box().hasFocus());
    QCOMPARE(Box().text(), QStringLiteral("68"));
    TypeIntoBox(QStringLiteral("95"));

    BoxAnswerer answerer(mouse, true);
    answerer.show = [this] { return Shown(); };
    mouse.Click(Button("Apply"));
    QTRY_VERIFY(!Dialog().isVisible());
    QCOMPARE(answerer.texts, QStringList{RangeMessage()});
    // Applied with what the box held after the message: its value on entry.
    const QStringList log = Log();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.front(), QStringLiteral("User command:  bedroom1  heat set 68"));
    QCOMPARE(system->Room("Bedroom 1").HVAC.GetThermostat(), 68);
    QVERIFY(system->console.IsEnabled());
    NothingHeld();
}

void ThermostatBoxesTest::cancelAfterABadValue()
{
    Open();
    TypeIntoBox(QStringLiteral("95"));
    BoxAnswerer answerer(mouse, true);
    mouse.Click(Button("Cancel"));
    QTRY_VERIFY(!Dialog().isVisible());
    QCOMPARE(answerer.texts, QStringList{RangeMessage()});
    QVERIFY(Log().isEmpty());
    QCOMPARE(system->Room("Bedroom 1").HVAC.GetThermostat(), 72);
    QVERIFY(system->console.IsEnabled());
    NothingHeld();

    // Opened again, it shows the room as it is and takes typing.
    system->Click("BitBtn1");
    QVERIFY(Dialog().isVisible());
    QTRY_VERIFY(Dialog().isActiveWindow());
    QCOMPARE(Shown(), QStringLiteral("box '72', track 18"));
    BoxTakesTyping();
    QCOMPARE(answerer.texts.size(), 1);
}

void ThermostatBoxesTest::tabAfterABadValue()
{
    Open();
    TypeIntoBox(QStringLiteral("95"));
    BoxAnswerer answerer(mouse, true);
    answerer.show = [this] { return Shown(); };
    QTest::keyClick(Dialog().windowHandle(), Qt::Key_Tab);
    QTRY_COMPARE(answerer.texts.size(), 1);
    QTest::qWait(100);
    QCOMPARE(answerer.texts, QStringList{RangeMessage()});
    // The box is checked as the focus leaves it: the box still shows the
    // typed value under the message, and its value on entry afterwards.
    QCOMPARE(answerer.shownUnderBox, QStringList{QStringLiteral("box '95', track 0")});
    QCOMPARE(Shown(), QStringLiteral("box '72', track 18"));
    QVERIFY(!Box().hasFocus());
    NothingHeld();
    BoxTakesTyping();
}

} // namespace hcgui::test

QTEST_MAIN(hcgui::test::ThermostatBoxesTest)
#include "ThermostatBoxesTest.moc"
