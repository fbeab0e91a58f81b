#pragma once
// What the two help screens share: an ordinary sizeable window of fixed,
// read-only text with two buttons, one that leaves the screen and one that
// shows the other screen. Each screen is created once, hidden, and lives as
// long as the program; leaving it only hides it.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <span>
#include <string_view>
#include <utility>

class QCloseEvent;
class QKeyEvent;
class QPlainTextEdit;
class QPushButton;

namespace hcgui {

struct HelpButtonDesign {
    const char* caption; // '&' marks the Alt accelerator
    const char* accessibleName;
    QRect place;
};

struct HelpScreenDesign {
    const char* objectName;
    const char* title;
    QPoint position; // of the frame, on the first show
    QSize size;      // the window's; a decorating desktop adds its frame
    QRect memoPlace;
    const char* memoAccessibleName;
    std::span<const std::string_view> lines;
    HelpButtonDesign button1; // tab 1
    HelpButtonDesign button2; // tab 2
};

class HelpScreenWindow : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    // Shows the window; one that is shown already only comes to the front.
    void ShowHelp();
    // How the screen's other button reaches the other help screen.
    void SetShowOther(Action showOther) { showOther_ = std::move(showOther); }

    QPlainTextEdit& Memo1() const { return *memo1_; }
    QPushButton& Button1() const { return *button1_; }
    QPushButton& Button2() const { return *button2_; }

protected:
    // returnToConsole is the console's ReturnToConsole, called whenever the
    // user leaves the screen.
    HelpScreenWindow(const HelpScreenDesign& design, Action returnToConsole);

    // "&Cancel": give the console back, then hide.
    void Leave();
    // The other screen's button: this one stays open.
    void ShowOther();

    // FormClose: the close box leaves the screen like "&Cancel"; the window
    // is hidden, never destroyed.
    void closeEvent(QCloseEvent* event) override;
    // Escape leaves the screen as "&Cancel" does; Enter presses the focused
    // button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    Action returnToConsole_;
    Action showOther_;
    QPlainTextEdit* memo1_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
};

// Each of the two screens shows the other with its second button.
void LinkHelpScreens(HelpScreenWindow& first, HelpScreenWindow& second);

} // namespace hcgui
