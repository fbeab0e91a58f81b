#pragma once
// The console window: the room panels with their 54 widgets, the garage and
// security panels, the legend, "Display animation", the help buttons, the log
// and the command line. Every rule is the core console's; this window shows
// its state and hands it the user's events. It owns no part of the core: the
// system is built over its controls and given back to it to observe.
#include <QPointer>
#include <QWidget>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/CommandConsole.h"
#include "gui/console/RadioGroupBox.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace hcgui {

class CommandLineEdit;
class ConsoleLock;
class PanelWalk;
class PictureStore;
class WidgetButton;

class TConsoleScreen final : public QWidget, public hc::ConsoleControls, private hc::ConsoleObserver {
    Q_OBJECT
public:
    inline static const QString kCaption = QStringLiteral("Console and Command Based Interface");
    // What the empty command line shows.
    inline static const QString kCommandLineHint =
        QStringLiteral("e.g. on kitchen fan \u2014 F1: help, F6: room panels");

    // Lays out every control with its design-time face; the window takes
    // no input until it is connected to its console.
    explicit TConsoleScreen(const PictureStore& pictures, QWidget* parent = nullptr);
    ~TConsoleScreen() override;

    // Shows the console's log and follows it from now on, hands it the
    // user's events and starts the timer; once only, right after the
    // console's creation. The console must outlive the window.
    void Connect(hc::TCommandConsole& console);
    const PictureStore& Pictures() const { return pictures_; }

    // hc::ConsoleControls
    RadioGroupBox& RadioGroup1() override { return *garageGroup_; }   // garage door
    RadioGroupBox& RadioGroup2() override { return *securityGroup_; } // security system
    hc::Widget* FindWidget(std::string_view controlName) override;

    WidgetButton* Button(std::string_view controlName) const;
    const std::vector<WidgetButton*>& Widgets() const { return widgets_; }
    QCheckBox& DisplayAnimationBox() const { return *displayAnimation_; }
    CommandLineEdit& CommandLine() const { return *commandLine_; }
    QPushButton& CommandLineButton() const { return *commandLineButton_; }
    QPlainTextEdit& Log() const { return *log_; }
    QTimer& Timer() const { return *timer_; }
    // The keyboard's way into the room panels (F6, Ctrl+Down).
    PanelWalk& Walk() const { return *walk_; }

    // The console's enabled flag read through the window's lock, which
    // enforces it: while locked no input reaches the window or its
    // controls, the no-entry cursor shows over it, and it keeps its look.
    bool Locked() const;

    // Opens filling the work area of its screen (the screen less the
    // desktop's panels), with a frame that cannot be resized.
    void ShowMaximized();

signals:
    void ConsoleHelpRequested(); // Button1, "Console system help"
    void CommandHelpRequested(); // Button2, "Command system help"
    // The window was closed; the program ends.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // hc::ConsoleObserver
    void LogAppended(const std::string& line) override;
    void LogTrimmed(std::size_t removedFromFront) override;
    void CommandLineChanged(const std::string& text) override;
    void LockChanged(bool enabled) override;

    void CreateRoomPanels();
    void CreateHousePanels();
    void CreateLegend();
    void CreateOtherControls();
    void ConnectCore();
    void ProcessCommandLine();
    void FillWorkArea();
    // Back onto the work area after a move took it off.
    void ReturnToWorkArea();

    const PictureStore& pictures_;
    hc::TCommandConsole* console_ = nullptr;

    std::vector<WidgetButton*> widgets_;
    std::map<std::string, WidgetButton*, std::less<>> widgetsByName_;
    RadioGroupBox* garageGroup_ = nullptr;
    RadioGroupBox* securityGroup_ = nullptr;
    QCheckBox* displayAnimation_ = nullptr;
    QPushButton* consoleHelpButton_ = nullptr;
    QPushButton* commandHelpButton_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    CommandLineEdit* commandLine_ = nullptr;
    QPushButton* commandLineButton_ = nullptr;
    QTimer* timer_ = nullptr;
    QRect filledArea_;
    QMargins filledFrame_;
    ConsoleLock* lock_ = nullptr;
    PanelWalk* walk_ = nullptr;
    QTimer* returnTimer_ = nullptr;
    static constexpr int kMostReturnRequests = 3;
    int returnRequests_ = 0;
};

} // namespace hcgui
