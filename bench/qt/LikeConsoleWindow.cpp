// The like-for-like reference for start-up and memory: a plain Qt Widgets
// program with the console's amount of controls at the console's places
// (18 room panels with their labels, 54 push buttons with a picture each,
// the two house panels with their radio groups, the legend, the check box,
// the help buttons, the log, the command line and its button) and one
// hidden dialog, shown the way the console is: its frame fixed on the work
// area. It has no house, no language and no observers; it draws its
// pictures the way a plain Qt program does, through QIcon from the same SVG
// files.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyleFactory>
#include <QWindow>

#include <string_view>

#include "core/house/RoomTable.h"
#include "gui/console/ConsoleLayout.h"
#include "qt/FirstFrame.h"

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QIcon Icon(hc::Picture picture)
{
    return QIcon(QStringLiteral(":/pictures/") + Text(hc::PictureName(picture)) + QStringLiteral(".svg"));
}

void Place(QWidget& widget, const hcgui::Box& box)
{
    widget.setGeometry(box.left, box.top, box.width, box.height);
}

QFrame* Panel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

const hc::WidgetRow* WidgetRowOf(std::string_view room)
{
    for (const hc::WidgetRow& row : hc::kWidgetTable) {
        if (row.RoomName() == room)
            return &row;
    }
    return nullptr;
}

void Build(QWidget& window)
{
    for (const hcgui::RoomPanelRow& row : hcgui::kRoomPanels) {
        QFrame* panel = Panel(&window);
        panel->setGeometry(row.left, row.top, row.shape.width, hcgui::kPanelHeight);
        auto* label = new QLabel(Text(row.label), panel);
        label->setGeometry(hcgui::kRoomLabel.left, hcgui::kRoomLabel.top, row.shape.labelWidth,
                           hcgui::kRoomLabel.height);
        const hc::WidgetRow* widgets = WidgetRowOf(row.room);
        if (widgets == nullptr)
            continue;
        for (std::size_t kind = 0; kind < hc::kWidgetKinds; ++kind) {
            if (widgets->widgets[kind].empty() || row.shape.widgetLeft[kind] < 0)
                continue;
            const hc::WidgetDesign& design = hcgui::kWidgetDesign[kind];
            // The coffee pot has no design picture; bound, it shows its cup.
            const hc::Picture glyph = design.glyph == hc::Picture::None ? hc::Picture::imgcoffeeclean : design.glyph;
            auto* button = new QPushButton(Icon(glyph), Text(design.caption), panel);
            button->setGeometry(row.shape.widgetLeft[kind], hcgui::kWidgetTop, hcgui::kWidgetWidth[kind],
                                hcgui::kWidgetHeight);
            button->setToolTip(Text(design.hint));
        }
    }
    for (const hcgui::HousePanelRow& row : hcgui::kHousePanels) {
        QFrame* panel = Panel(&window);
        Place(*panel, row.at);
        auto* label = new QLabel(Text(row.label), panel);
        Place(*label, row.labelAt);
        auto* group = new QWidget(panel);
        Place(*group, row.groupAt);
        auto* first = new QRadioButton(Text(row.first), group);
        first->setGeometry(0, 0, row.groupAt.width / 2, row.groupAt.height);
        auto* second = new QRadioButton(Text(row.second), group);
        second->setGeometry(row.groupAt.width / 2, 0, row.groupAt.width / 2, row.groupAt.height);
        (row.selected == 0 ? first : second)->setChecked(true);
    }
    for (const hcgui::LegendRow& row : hcgui::kLegend) {
        auto* image = new QLabel(&window);
        image->setPixmap(Icon(row.picture).pixmap(row.at.width, row.at.height));
        Place(*image, row.at);
        auto* label = new QLabel(Text(row.label), &window);
        label->move(row.labelLeft, row.labelTop);
        label->adjustSize();
    }
    auto* animation = new QCheckBox(QStringLiteral("Display animation"), &window);
    animation->setChecked(true);
    Place(*animation, hcgui::kCheckBox1);
    Place(*new QPushButton(QStringLiteral("Console system help"), &window), hcgui::kButton1);
    Place(*new QPushButton(QStringLiteral("Command system help"), &window), hcgui::kButton2);
    auto* log = new QPlainTextEdit(&window);
    log->setReadOnly(true);
    log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log->appendPlainText(QStringLiteral("Awaiting command line input."));
    Place(*log, hcgui::kMemo1);
    auto* line = new QLineEdit(&window);
    Place(*line, hcgui::kEdit1);
    line->setFocus();
    Place(*new QPushButton(QStringLiteral("&Process Command Line"), &window), hcgui::kCommandLineButton);
}

// One of the device dialogs' size and kind of controls, never shown.
void BuildDialog(QDialog& dialog)
{
    dialog.setWindowTitle(QStringLiteral("Fan Control"));
    dialog.resize(305, 190);
    auto* room = new QLabel(QStringLiteral("Kitchen"), &dialog);
    room->setGeometry(8, 8, 280, 24);
    auto* speed = new QSlider(Qt::Horizontal, &dialog);
    speed->setRange(1, 3);
    speed->setGeometry(16, 48, 273, 33);
    auto* on = new QCheckBox(QStringLiteral("On"), &dialog);
    on->setGeometry(16, 96, 97, 17);
    const char* captions[] = {"&Apply", "&Cancel", "&Help"};
    int left = 16;
    for (const char* caption : captions) {
        new QPushButton(QString::fromLatin1(caption), &dialog);
        dialog.findChildren<QPushButton*>().constLast()->setGeometry(left, 144, 81, 25);
        left += 96;
    }
}

// As the console: the frame on the work area, the client area what the
// frame leaves, at a fixed size.
void FillWorkArea(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = window.windowHandle() != nullptr ? window.windowHandle()->frameMargins() : QMargins();
    window.setFixedSize(area.size().shrunkBy(frame));
    window.move(area.topLeft());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(pictures);
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Like the console"));
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
    Build(window);
    QDialog dialog;
    BuildDialog(dialog);
    bench::ExitAfterFirstFrame(window);
    FillWorkArea(window);
    window.show();
    return app.exec();
}
