#include "gui/console/ConsoleScreen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QSignalBlocker>
#include <QLabel>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include "gui/console/AcceleratorButton.h"
#include "gui/console/AccessibleText.h"
#include "gui/console/BevelPanel.h"
#include "gui/console/CommandLineEdit.h"
#include "gui/console/ConsoleFonts.h"
#include "gui/console/ConsoleLock.h"
#include "gui/console/ConsoleLayout.h"
#include "gui/console/PictureStore.h"
#include "gui/console/RadioGroupBox.h"
#include "gui/console/WidgetButton.h"
#include "core/house/RoomTable.h"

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

const hc::WidgetRow* WidgetRowOf(std::string_view room)
{
    for (const hc::WidgetRow& row : hc::kWidgetTable) {
        if (row.room == room)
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

TConsoleScreen::TConsoleScreen(hc::MessageReporter& messages, const PictureStore& pictures, QWidget* parent)
    : QWidget(parent), messages_(messages), pictures_(pictures)
{
    setObjectName(QStringLiteral("ConsoleScreen"));
    setWindowTitle(kCaption);
    // A fixed dialog-style frame: the close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(TextFont());
    resize(kDesignWidth, kDesignHeight);

    CreateRoomPanels();
    CreateHousePanels();
    CreateLegend();
    CreateOtherControls();

    core_ = std::make_unique<hc::TCommandConsole>(*this);
    for (const std::string& line : core_->Log())
        LogAppended(line);
    core_->SetObserver(this);
    ConnectCore();
}

TConsoleScreen::~TConsoleScreen()
{
    core_->SetObserver(nullptr);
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
            if (names[kind].empty() || row.shape.widgetLeft[kind] < 0)
                continue;
            const WidgetDesign& design = kWidgetDesign[kind];
            auto* button = new WidgetButton(static_cast<hc::WidgetKind>(kind), pictures_, panel);
            button->setObjectName(Text(names[kind]));
            button->setGeometry(row.shape.widgetLeft[kind], kWidgetTop, kWidgetWidth[kind], kWidgetHeight);
            button->setToolTip(Text(design.hint));
            button->setAccessibleName(WidgetAccessibleName(widgets->room, static_cast<hc::WidgetKind>(kind)));
            button->SetCaption(std::string(design.caption));
            button->SetGlyph(design.glyph);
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
        const bool garage = row.system == HouseSystem::GarageDoor;
        group->setAccessibleName(garage ? kGarageDoorName : kSecuritySystemName);
        Place(*group, row.groupAt);
        (garage ? radioGroup1_ : radioGroup2_) = group;
    }
}

void TConsoleScreen::CreateLegend()
{
    for (const LegendRow& row : kLegend) {
        auto* image = new QLabel(this);
        image->setObjectName(Text(row.image));
        image->setPixmap(pictures_.Pixmap(row.picture));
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
    checkBox1_ = new QCheckBox(QStringLiteral("Display animation"), this);
    checkBox1_->setObjectName(QStringLiteral("CheckBox1"));
    checkBox1_->setChecked(true);
    // Out of the Tab chain, but a click focuses it like any control, so the
    // command line counts as entered again when the user comes back to it.
    checkBox1_->setFocusPolicy(Qt::ClickFocus);
    Place(*checkBox1_, kCheckBox1);

    button1_ = new QPushButton(QStringLiteral("Console system help"), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    Place(*button1_, kButton1);
    button2_ = new QPushButton(QStringLiteral("Command system help"), this);
    button2_->setObjectName(QStringLiteral("Button2"));
    Place(*button2_, kButton2);
    for (QPushButton* help : {button1_, button2_}) {
        help->setFocusPolicy(Qt::ClickFocus);
        help->setAutoDefault(false);
    }

    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    memo1_->setReadOnly(true);
    memo1_->setFrameShape(QFrame::NoFrame);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Clicked, the log takes the keyboard for selecting and copying.
    memo1_->setFocusPolicy(Qt::ClickFocus);
    memo1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo1_->setUndoRedoEnabled(false);
    Place(*memo1_, kMemo1);

    edit1_ = new CommandLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    Place(*edit1_, kEdit1);

    commandLineButton_ = new AcceleratorButton(QStringLiteral("&Process Command Line"), this);
    commandLineButton_->setObjectName(QStringLiteral("CommandLineButton"));
    // Not the default button: Enter in the command line submits nothing.
    commandLineButton_->setAutoDefault(false);
    commandLineButton_->setDefault(false);
    Place(*commandLineButton_, kCommandLineButton);

    setTabOrder(edit1_, commandLineButton_);
    setTabOrder(commandLineButton_, &radioGroup1_->Item(0));
    setTabOrder(&radioGroup1_->Item(0), &radioGroup1_->Item(1));
    setTabOrder(&radioGroup1_->Item(1), &radioGroup2_->Item(0));
    setTabOrder(&radioGroup2_->Item(0), &radioGroup2_->Item(1));
    edit1_->setFocus(Qt::OtherFocusReason);

    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{checkBox1_, button1_, button2_,
                                                                            commandLineButton_})
        button->setAccessibleName(WithoutAccelerator(button->text()));
    memo1_->setAccessibleName(kCommandLogName);
    edit1_->setAccessibleName(kCommandLineName);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));

    lock_ = new ConsoleLock(*this);
}

void TConsoleScreen::ConnectCore()
{
    // The lock stops every event on its way in. What reaches a control
    // without one, an assistive tool's press or edit, is undone here while
    // the console is locked, so the controls keep showing the house.
    for (WidgetButton* button : widgets_) {
        connect(button, &QPushButton::clicked, this, [this, button] {
            if (!Locked())
                core_->WidgetClick(button->Kind(), *button);
        });
    }
    for (RadioGroupBox* group : {radioGroup1_, radioGroup2_}) {
        connect(group, &RadioGroupBox::Clicked, this, [this, group] {
            if (Locked())
                group->SetItemIndex(1 - group->ItemIndex());
            else if (group == radioGroup1_)
                core_->RadioGroup1Click();
            else
                core_->RadioGroup2Click();
        });
    }
    connect(checkBox1_, &QCheckBox::toggled, this, [this](bool ticked) {
        if (Locked()) {
            const QSignalBlocker unchanged(checkBox1_);
            checkBox1_->setChecked(!ticked);
            return;
        }
        core_->CheckBox1Click(ticked);
    });
    connect(button1_, &QPushButton::clicked, this, [this] {
        if (!Locked())
            emit ConsoleHelpRequested();
    });
    connect(button2_, &QPushButton::clicked, this, [this] {
        if (!Locked())
            emit CommandHelpRequested();
    });

    connect(edit1_, &CommandLineEdit::Entered, this, [this] { core_->Edit1Enter(); });
    const auto keepInStep = [this](const QString& text) {
        if (Locked())
            edit1_->setText(QString::fromStdString(core_->CommandLineText()));
        else
            core_->SetCommandLineText(text.toStdString());
    };
    connect(edit1_, &QLineEdit::textEdited, this, keepInStep);
    connect(edit1_, &CommandLineEdit::Recalled, this, keepInStep);
    connect(edit1_, &CommandLineEdit::Cut, this, [this] {
        if (!Locked())
            core_->ReportCutPaste();
    });
    connect(edit1_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString kept = QString::fromStdString(core_->CommandLineText());
        if (Locked() && text != kept)
            edit1_->setText(kept);
    });
    connect(commandLineButton_, &QPushButton::clicked, this, [this] {
        if (!Locked())
            ProcessCommandLine();
    });

    // Runs from the start; its first tick comes once the event loop runs,
    // when every window and the house exist.
    timer1_->setInterval(core_->TimerInterval());
    connect(timer1_, &QTimer::timeout, this, [this] { core_->Timer1Timer(); });
    timer1_->start();
}

void TConsoleScreen::ProcessCommandLine()
{
    const std::string text = edit1_->text().toStdString();
    edit1_->History().Add(text);
    core_->SetCommandLineText(text);
    core_->CommandLineButtonClick();
}

hc::Widget* TConsoleScreen::FindWidget(std::string_view controlName)
{
    return Button(controlName);
}

WidgetButton* TConsoleScreen::Button(std::string_view controlName) const
{
    const auto found = widgetsByName_.find(controlName);
    return found == widgetsByName_.end() ? nullptr : found->second;
}

void TConsoleScreen::LogAppended(const std::string& line)
{
    memo1_->appendPlainText(QString::fromStdString(line));
    QScrollBar* scroll = memo1_->verticalScrollBar();
    scroll->setValue(scroll->maximum());
}

void TConsoleScreen::LogTrimmed(std::size_t removedFromFront)
{
    QTextDocument* document = memo1_->document();
    if (removedFromFront >= static_cast<std::size_t>(document->blockCount())) {
        memo1_->clear();
        return;
    }
    // Only the front of the document goes; the rest keeps its layout. The
    // selection ends by position: stepping the cursor block by block would
    // lay out every block it passes to keep its horizontal position.
    const QTextBlock firstKept = document->findBlockByNumber(static_cast<int>(removedFromFront));
    QTextCursor cursor(document);
    cursor.setPosition(firstKept.position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TConsoleScreen::CommandLineChanged(const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    if (edit1_->text() != shown)
        edit1_->setText(shown);
}

void TConsoleScreen::LockChanged(bool enabled, int /*cursor*/)
{
    // The core sets the no-entry cursor together with the lock.
    lock_->SetLocked(!enabled);
}

bool TConsoleScreen::Locked() const
{
    return lock_->Locked();
}

void TConsoleScreen::ShowMaximized()
{
    if (QScreen* screen = this->screen())
        connect(screen, &QScreen::availableGeometryChanged, this, &TConsoleScreen::FillWorkArea,
                Qt::UniqueConnection);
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
    if (area == filledArea_ && frame == filledFrame_)
        return;
    filledArea_ = area;
    filledFrame_ = frame;
    setFixedSize(area.size().shrunkBy(frame));
    // A top-level move places the frame's corner.
    move(area.topLeft());
}

void TConsoleScreen::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (isVisible())
        FillWorkArea();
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
    if (!core_->IsEnabled()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    emit Closed();
}

} // namespace hcgui
