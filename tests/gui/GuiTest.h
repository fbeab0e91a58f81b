#pragma once
// What the console's Qt tests share: the program built as start-up builds it,
// message boxes answered at once, widget clicks that only record the dialog
// they would open,
// and a main that runs on the offscreen platform.
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/app/HouseApp.h"
#include "gui/console/CommandLineEdit.h"
#include "gui/console/ConsoleScreen.h"
#include "gui/console/MessageBoxReporter.h"
#include "support/PanelWarnings.h"

namespace hcgui::test {

inline QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The panel's warnings as their message boxes show them.
inline const QString kSecurityWarning = FromView(hc::testing::kSecurityWarning);
inline const QString kGarageWarning = FromView(hc::testing::kGarageWarning);

// The whole program with its timer stopped (tests tick it themselves) and
// every message box answered by recording its text. The widget clicks reach
// recording dialogs instead of the real ones, unless the real ones are asked
// for.
class Program final : private hc::DeviceDialogs {
public:
    enum class Dialogs { Recording, Real };

    explicit Program(Dialogs dialogs = Dialogs::Recording)
    {
        MessageBoxReporter::AnswerBoxesWith([this](const QString& text) { boxes << text; });
        app = std::make_unique<HouseApp>();
        if (dialogs == Dialogs::Recording)
            Core().SetDialogs(this);
        timerRanFromStart = Screen().Timer().isActive();
        Screen().Timer().stop();
    }
    ~Program() override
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
            QVERIFY(QMetaObject::invokeMethod(&Screen().Timer(), "timeout"));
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
    std::vector<hc::Widget*> opened[5]; // by hc::WidgetKind

private:
    void AcceptBitBtnPopup(hc::WidgetKind kind, hc::Widget& widget) override
    {
        opened[static_cast<int>(kind)].push_back(&widget);
    }
};

inline void UseOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace hcgui::test

// QTEST_MAIN with the platform chosen before the application exists and the
// program's own look.
#define HOUSE_GUI_TEST_MAIN(TestClass)                                                                                 \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        hcgui::test::UseOffscreenPlatform();                                                                           \
        QApplication application(argc, argv);                                                                          \
        hcgui::HouseApp::PrepareApplication(application);                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
