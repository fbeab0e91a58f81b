#pragma once
// What the console's Qt tests share: the program built as start-up builds it,
// message boxes answered at once, dialogs that only record their opening,
// and a main that runs on the offscreen platform.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "app/HouseApp.h"
#include "console/CommandLineEdit.h"
#include "console/ConsoleScreen.h"
#include "console/MessageBoxReporter.h"

namespace hcgui::test {

// A device dialog that remembers which widgets opened it.
class RecordingDevice final : public DeviceWindow {
public:
    explicit RecordingDevice(std::vector<hc::Widget*>& opened) : opened_(opened) {}
    QWidget& Window() override { return window_; }
    void AcceptBitBtnPopup(hc::Widget& widget) override { opened_.push_back(&widget); }

private:
    QWidget window_;
    std::vector<hc::Widget*>& opened_;
};

// The whole program with its timer stopped (tests tick it themselves) and
// every message box answered by recording its text.
class Program {
public:
    Program()
    {
        MessageBoxReporter::AnswerBoxesWith([this](const QString& text) { boxes << text; });
        WindowMakers makers;
        const auto recording = [](std::vector<hc::Widget*>& opened) {
            return [&opened](HouseApp&) { return std::make_unique<RecordingDevice>(opened); };
        };
        makers.thermostat = recording(opened[0]);
        makers.fan = recording(opened[1]);
        makers.music = recording(opened[2]);
        makers.computer = recording(opened[3]);
        makers.coffee = recording(opened[4]);
        app = std::make_unique<HouseApp>(std::move(makers));
        timerRanFromStart = Screen().Timer1().isActive();
        Screen().Timer1().stop();
    }
    ~Program()
    {
        app.reset();
        MessageBoxReporter::AnswerBoxesWith({});
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    TConsoleScreen& Screen() { return app->ConsoleScreen(); }
    hc::TCommandConsole& Core() { return app->Console(); }

    // One delivery of the console timer's timeout, through its connection.
    void Tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QVERIFY(QMetaObject::invokeMethod(&Screen().Timer1(), "timeout"));
    }

    // The lines the log window shows.
    QStringList LogLines()
    {
        QStringList lines;
        for (QTextBlock block = Screen().Log().document()->begin(); block.isValid(); block = block.next())
            lines << block.text();
        return lines;
    }

    std::unique_ptr<HouseApp> app;
    QStringList boxes;
    bool timerRanFromStart = false;
    std::vector<hc::Widget*> opened[5];  // by hc::WidgetKind
};

inline void UseOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace hcgui::test

// QTEST_MAIN with the platform chosen before the application exists and the
// program's own look.
#define HOUSE_GUI_TEST_MAIN(TestClass)                                  \
    int main(int argc, char** argv)                                     \
    {                                                                   \
        hcgui::test::UseOffscreenPlatform();                            \
        QApplication application(argc, argv);                           \
        hcgui::HouseApp::PrepareApplication(application);               \
        QTEST_SET_MAIN_SOURCE_PATH                                      \
        TestClass test;                                                 \
        return QTest::qExec(&test, argc, argv);                         \
    }
