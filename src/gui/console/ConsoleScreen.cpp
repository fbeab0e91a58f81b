#include "gui/console/ConsoleScreen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include "core/house/RoomTable.h"
#include "gui/console/AcceleratorButton.h"
#include "gui/console/AccessibleText.h"
#include "gui/console/BevelPanel.h"
#include "gui/console/CommandLineEdit.h"
#include "gui/console/ConsoleFonts.h"
#include "gui/console/ConsoleLayout.h"
#include "gui/console/ConsoleLock.h"
#include "gui/console/PanelWalk.h"
#include "gui/console/PictureLabel.h"
#include "gui/console/PictureStore.h"
#include "gui/console/PointerButtons.h"
#include "gui/console/RadioGroupBox.h"
#include "gui/console/WidgetButton.h"

namespace hcgui {
namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void Place(QWidget& widget, const Box& box)
{
    widget.setGeometry(box.left, box.top, box.width, box.height);
}

// Gives null when the table has no such room; the caller then leaves that panel with its label
// alone.
const hc::WidgetRow* WidgetRowOf(std::string_view room)
{
    for (const hc::WidgetRow& row : hc::kWidgetTable) {
        if (row.RoomName() == room)
            return &row;
    }
    return nullptr;
}

QLabel* PanelLabel(QWidget* panel, std::string_view name, std::string_view text, const Box& at)
{
    auto* label = new QLabel(Text(text), panel);
    label->setObjectName(Text(name) + QStringLiteral("Label"));
    label->setFont(LabelFont());
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Place(*label, at);
    return label;
}

} // namespace

TConsoleScreen::TConsoleScreen(const PictureStore& pictures, QWidget* parent) : QWidget(parent), pictures_(pictures)
{
    setObjectName(QStringLiteral("ConsoleScreen"));
    setWindowTitle(kCaption);
    // A fixed dialog-style frame: the close button, and minimising, which
    // a desktop (mutter) otherwise refuses the program's only main window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(TextFont());
    resize(kDesignWidth, kDesignHeight);

    CreateRoomPanels();
    CreateHousePanels();
    CreateLegend();
    CreateOtherControls();
}

TConsoleScreen::~TConsoleScreen()
{
    // The console is not owned, but it is called here, so once connected it must outlive the
    // screen.
    if (console_ != nullptr)
        console_->RemoveObserver(*this);
}

void TConsoleScreen::Connect(hc::TCommandConsole& console)
{
    // A second call is ignored; it would copy the log again and connect every signal twice, so
    // that one click would act two times.
    if (console_ != nullptr)
        return;
    console_ = &console;
    // Lines logged before the connection are copied first; later ones arrive through the observer,
    // so each shows once.
    for (const std::string& line : console.Log())
        LogAppended(line);
    console.AddObserver(*this);
    ConnectCore();
}

void TConsoleScreen::CreateRoomPanels()
{
    for (const RoomPanelRow& row : kRoomPanels) {
        auto* panel = new BevelPanel(this);
        panel->setObjectName(Text(row.panel));
        panel->setGeometry(row.left, row.top, row.shape.width, kPanelHeight);
        PanelLabel(panel, row.panel, row.label,
                   {kRoomLabel.left, kRoomLabel.top, row.shape.labelWidth, kRoomLabel.height});

        const hc::WidgetRow* widgets = WidgetRowOf(row.room);
        if (widgets == nullptr)
            continue;
        const std::array<std::string_view, hc::kWidgetKinds>& names = widgets->widgets;
        for (std::size_t kind = 0; kind < names.size(); ++kind) {
            // Two tables must agree: the room needs a name for this kind and the shape a place for
            // it. kBedroomShape has -1 for computer and coffee, so a bedroom gets neither,
            // whatever the widget table says.
            if (names[kind].empty() || row.shape.widgetLeft[kind] < 0)
                continue;
            const WidgetDesign& design = kWidgetDesign[kind];
            // The index doubles as the WidgetKind, so the widget names, kWidgetDesign,
            // kWidgetWidth and widgetLeft must all stay in the order of that enum.
            auto* button = new WidgetButton(static_cast<hc::WidgetKind>(kind), pictures_, panel);
            button->setObjectName(Text(names[kind]));
            button->setGeometry(row.shape.widgetLeft[kind], kWidgetTop, kWidgetWidth[kind], kWidgetHeight);
            button->setToolTip(Text(design.hint));
            // Takes the table's room name, not the label: the label "Pool " would put two blanks
            // before the appliance.
            button->setAccessibleName(WidgetAccessibleName(widgets->RoomName(), static_cast<hc::WidgetKind>(kind)));
            button->SetCaption(std::string(design.caption));
            button->SetGlyph(design.glyph);
            // The panel owns the button as its Qt parent; the list and the map hold plain pointers
            // to it.
            widgets_.push_back(button);
            widgetsByName_.emplace(std::string(names[kind]), button);
        }
    }
}

void TConsoleScreen::CreateHousePanels()
{
    for (const HousePanelRow& row : kHousePanels) {
        auto* panel = new BevelPanel(this);
        panel->setObjectName(Text(row.panel));
        Place(*panel, row.at);
        PanelLabel(panel, row.panel, row.label, row.labelAt);
        auto* group = new RadioGroupBox(Text(row.first), Text(row.second), row.selected, panel);
        group->setObjectName(Text(row.group));
        // Whatever is not the garage door is taken for the security system, so a further
        // HouseDevice needs its own branch here.
        const bool garage = row.device == HouseDevice::GarageDoor;
        group->setAccessibleName(garage ? kGarageDoorName : kSecuritySystemName);
        Place(*group, row.groupAt);
        (garage ? garageGroup_ : securityGroup_) = group;
    }
}

void TConsoleScreen::CreateLegend()
{
    for (const LegendRow& row : kLegend) {
        auto* image = new PictureLabel(pictures_, this);
        image->setObjectName(Text(row.image));
        image->SetPicture(row.picture);
        image->setAlignment(Qt::AlignCenter);
        Place(*image, row.at);

        auto* label = new QLabel(Text(row.label), this);
        label->setObjectName(Text(row.image) + QStringLiteral("Label"));
        label->move(row.labelLeft, row.labelTop);
        label->adjustSize();
    }
}

void TConsoleScreen::CreateOtherControls()
{
    displayAnimation_ = new QCheckBox(QStringLiteral("Display animation"), this);
    displayAnimation_->setObjectName(QStringLiteral("CheckBox1"));
    displayAnimation_->setChecked(true);
    // Out of the Tab chain, but a click focuses it like any control, so the
    // command line counts as entered again when the user comes back to it.
    displayAnimation_->setFocusPolicy(Qt::ClickFocus);
    Place(*displayAnimation_, kCheckBox1);

    consoleHelpButton_ = new QPushButton(QStringLiteral("Console system help"), this);
    consoleHelpButton_->setObjectName(QStringLiteral("Button1"));
    Place(*consoleHelpButton_, kButton1);
    commandHelpButton_ = new QPushButton(QStringLiteral("Command system help"), this);
    commandHelpButton_->setObjectName(QStringLiteral("Button2"));
    Place(*commandHelpButton_, kButton2);
    for (QPushButton* help : {consoleHelpButton_, commandHelpButton_}) {
        help->setFocusPolicy(Qt::ClickFocus);
        help->setAutoDefault(false);
    }

    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("Memo1"));
    log_->setReadOnly(true);
    log_->setFrameShape(QFrame::NoFrame);
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Clicked, the log takes the keyboard for selecting and copying.
    log_->setFocusPolicy(Qt::ClickFocus);
    log_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    log_->setUndoRedoEnabled(false);
    Place(*log_, kMemo1);

    commandLine_ = new CommandLineEdit(this);
    commandLine_->setObjectName(QStringLiteral("Edit1"));
    Place(*commandLine_, kEdit1);

    commandLineButton_ = new AcceleratorButton(QStringLiteral("&Process Command Line"), this);
    commandLineButton_->setObjectName(QStringLiteral("CommandLineButton"));
    // Not the default button: Enter in the command line submits nothing.
    commandLineButton_->setAutoDefault(false);
    commandLineButton_->setDefault(false);
    Place(*commandLineButton_, kCommandLineButton);

    setTabOrder(commandLine_, commandLineButton_);
    setTabOrder(commandLineButton_, &garageGroup_->Item(0));
    setTabOrder(&garageGroup_->Item(0), &garageGroup_->Item(1));
    setTabOrder(&garageGroup_->Item(1), &securityGroup_->Item(0));
    setTabOrder(&securityGroup_->Item(0), &securityGroup_->Item(1));
    commandLine_->setFocus(Qt::OtherFocusReason);

    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{displayAnimation_, consoleHelpButton_,
                                                                           commandHelpButton_, commandLineButton_})
        button->setAccessibleName(WithoutAccelerator(button->text()));
    log_->setAccessibleName(kCommandLogName);
    commandLine_->setAccessibleName(kCommandLineName);
    // A newcomer's first sight: an example and the keys, gone as the first
    // character is typed; a screen reader reads them and the way into the
    // panels as the line's description.
    commandLine_->setPlaceholderText(kCommandLineHint);
    commandLine_->setAccessibleDescription(kCommandLineHint + QStringLiteral(". ") + PanelWalk::kHowTo);

    std::vector<QWidget*> stops(widgets_.begin(), widgets_.end());
    stops.insert(stops.end(), {displayAnimation_, consoleHelpButton_, commandHelpButton_});
    walk_ = new PanelWalk(*this, *commandLine_, std::move(stops));
    // Read with the window's title when it becomes active.
    setAccessibleDescription(PanelWalk::kHowTo);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));

    returnTimer_ = new QTimer(this);
    returnTimer_->setObjectName(QStringLiteral("ReturnToWorkArea"));
    returnTimer_->setSingleShot(true);
    returnTimer_->setInterval(250);
    connect(returnTimer_, &QTimer::timeout, this, &TConsoleScreen::ReturnToWorkArea);

    lock_ = new ConsoleLock(*this, [this] { return console_ == nullptr || console_->IsEnabled(); });
}

void TConsoleScreen::ConnectCore()
{
    for (WidgetButton* button : widgets_) {
        connect(button, &QPushButton::clicked, this,
                [this, button] { lock_->Deliver([this, button] { console_->WidgetClick(button->Kind(), *button); }); });
    }
    for (RadioGroupBox* group : {garageGroup_, securityGroup_}) {
        connect(group, &RadioGroupBox::Clicked, this, [this, group] {
            lock_->Deliver(
                [this, group] {
                    if (group == garageGroup_)
                        console_->RadioGroup1Click();
                    else
                        console_->RadioGroup2Click();
                },
                [group] { group->SetItemIndex(1 - group->ItemIndex()); });
        });
    }
    connect(displayAnimation_, &QCheckBox::toggled, this, [this](bool ticked) {
        lock_->Deliver([this, ticked] { console_->CheckBox1Click(ticked); },
                       [this, ticked] {
                           const QSignalBlocker unchanged(displayAnimation_);
                           displayAnimation_->setChecked(!ticked);
                       });
    });
    connect(consoleHelpButton_, &QPushButton::clicked, this,
            [this] { lock_->Deliver([this] { emit ConsoleHelpRequested(); }); });
    connect(commandHelpButton_, &QPushButton::clicked, this,
            [this] { lock_->Deliver([this] { emit CommandHelpRequested(); }); });

    connect(commandLine_, &CommandLineEdit::Entered, this, [this] { console_->Edit1Enter(); });
    const auto showKept = [this] {
        const QString kept = QString::fromStdString(console_->CommandLineText());
        if (commandLine_->text() != kept)
            commandLine_->setText(kept);
    };
    const auto keepInStep = [this, showKept](const QString& text) {
        lock_->Deliver([this, text] { console_->SetCommandLineText(text.toStdString()); }, showKept);
    };
    connect(commandLine_, &QLineEdit::textEdited, this, keepInStep);
    connect(commandLine_, &CommandLineEdit::Recalled, this, keepInStep);
    connect(commandLine_, &CommandLineEdit::Cut, this,
            [this] { lock_->Deliver([this] { console_->ReportCutPaste(); }); });
    connect(commandLine_, &CommandLineEdit::FirstLineKept, this,
            [this] { lock_->Deliver([this] { console_->ReportFirstLineKept(); }); });
    connect(commandLine_, &QLineEdit::textChanged, this, [this, showKept] { lock_->Deliver({}, showKept); });
    connect(commandLineButton_, &QPushButton::clicked, this,
            [this] { lock_->Deliver([this] { ProcessCommandLine(); }); });

    // Runs from the start; its first tick comes once the event loop runs,
    // when every window and the house exist.
    timer_->setInterval(console_->TimerInterval());
    connect(timer_, &QTimer::timeout, this, [this] { console_->Timer1Timer(); });
    timer_->start();
}

void TConsoleScreen::ProcessCommandLine()
{
    // A copy, because the core may replace the edit's text through CommandLineChanged while the
    // statement is processed.
    const std::string text = commandLine_->text().toStdString();
    commandLine_->History().Add(text);
    // Sent once more before the click, since text put into the box by code emits neither signal
    // that keeps the core in step.
    console_->SetCommandLineText(text);
    console_->CommandLineButtonClick();
}

hc::Widget* TConsoleScreen::FindWidget(std::string_view controlName)
{
    return Button(controlName);
}

WidgetButton* TConsoleScreen::Button(std::string_view controlName) const
{
    const auto found = widgetsByName_.find(controlName);
    // An unknown name gives null, which FindWidget passes on to the core.
    return found == widgetsByName_.end() ? nullptr : found->second;
}

void TConsoleScreen::LogAppended(const std::string& line)
{
    log_->appendPlainText(QString::fromStdString(line));
    QScrollBar* scroll = log_->verticalScrollBar();
    // Follows the newest line even when the user had scrolled back.
    scroll->setValue(scroll->maximum());
}

void TConsoleScreen::LogTrimmed(std::size_t removedFromFront)
{
    QTextDocument* document = log_->document();
    // Blocks are numbered from 0 and a document always has at least one. Removing 3 of 3 would
    // look for block 3, which does not exist, so the whole text is cleared instead.
    if (removedFromFront >= static_cast<std::size_t>(document->blockCount())) {
        log_->clear();
        return;
    }
    // Only the front of the document goes; the rest keeps its layout. The
    // selection ends by position: stepping the cursor block by block would
    // lay out every block it passes to keep its horizontal position.
    const QTextBlock firstKept = document->findBlockByNumber(static_cast<int>(removedFromFront));
    QTextCursor cursor(document);
    // The cursor starts at 0 and keeps its anchor there, so the selection covers the removed lines
    // with their breaks. Removing 2 of 5 makes the old block 2 the first.
    cursor.setPosition(firstKept.position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TConsoleScreen::CommandLineChanged(const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    // An equal text is left alone, because setText moves the cursor to the end, which would
    // disturb someone typing in the middle of the line.
    if (commandLine_->text() != shown)
        commandLine_->setText(shown);
}

void TConsoleScreen::LockChanged(bool /*enabled*/)
{
    // The core sets the no-entry cursor together with the lock.
    lock_->Follow();
}

bool TConsoleScreen::Locked() const
{
    return lock_->Locked();
}

void TConsoleScreen::ShowMaximized()
{
    if (QScreen* screen = this->screen())
        connect(screen, &QScreen::availableGeometryChanged, this, &TConsoleScreen::FillWorkArea, Qt::UniqueConnection);
    FillWorkArea();
    show();
}

void TConsoleScreen::FillWorkArea()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    // Window managers drop the maximized state of a window whose size is
    // fixed (min = max is what tells them it cannot be resized), so the
    // console takes the work area itself: its frame on the work area, its
    // client area what the frame leaves. The frame's size is known only once
    // the window manager has framed the window, so this runs again then.
    const QRect area = screen->availableGeometry();
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    // setFixedSize and move can bring on a moveEvent, which calls this again. The remembered
    // values, stored before either call, end that loop.
    if (area == filledArea_ && frame == filledFrame_)
        return;
    filledArea_ = area;
    filledFrame_ = frame;
    // An area of 1920 by 1040 with a frame of 30 on top and 1 on the other sides leaves a client
    // area of 1918 by 1009.
    setFixedSize(area.size().shrunkBy(frame));
    // A top-level move places the frame's corner.
    move(area.topLeft());
}

void TConsoleScreen::ReturnToWorkArea()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr || !isVisible() || isMinimized())
        return;
    // Not while the window manager still drags it: once the button is up.
    if (PointerButtonHeld()) {
        returnTimer_->start();
        return;
    }
    const QRect area = screen->availableGeometry();
    // A window manager that keeps the frame elsewhere has the last word:
    // a few requests, not one every quarter of a second for the run.
    if (frameGeometry().topLeft() != area.topLeft() && returnRequests_ < kMostReturnRequests) {
        ++returnRequests_;
        move(area.topLeft());
    }
}

void TConsoleScreen::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!isVisible())
        return;
    FillWorkArea();
    // The console fills the work area: a move by a drag, the keyboard or a
    // script leaves part of it off the screen (the Process button below
    // it, at 800 x 600), and it comes back once the move is over.
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    if (frameGeometry().topLeft() != screen->availableGeometry().topLeft())
        returnTimer_->start();
    else
        returnRequests_ = 0;
}

void TConsoleScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A window manager that maximises it anyway (its window menu, a double
    // click on the title bar where that is offered) is asking for the work
    // area, which is where the console belongs.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        filledArea_ = QRect();
        FillWorkArea();
        returnTimer_->start();
    }
}

void TConsoleScreen::showEvent(QShowEvent* event)
{
    // Some platforms know the frame once the native window exists.
    QWidget::showEvent(event);
    FillWorkArea();
}

void TConsoleScreen::closeEvent(QCloseEvent* event)
{
    // While a device dialog holds the console it cannot be closed.
    if (Locked()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // Sent only for a close that was let through; a refused one returns above without it.
    emit Closed();
}

} // namespace hcgui
