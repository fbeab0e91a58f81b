// The radio groups' frame: Fusion's own picture at Fusion's own place, drawn
// without Qt loading the system's image plug-ins, which nothing on the
// console reads.
#include <QFile>
#include <QGroupBox>
#include <QImage>

#include "GuiTest.h"
#include "gui/console/RadioGroupBox.h"

namespace {

// The image plug-ins this process has loaded, as their files' names.
QStringList LoadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("(no /proc/self/maps)")};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/imageformats/");
        if (at >= 0) {
            const QString name = QString::fromLocal8Bit(line.mid(at + 14));
            if (!plugins.contains(name))
                plugins << name;
        }
    }
    return plugins;
}

// The widget's own painting, without its children, on a transparent ground.
QImage Painted(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), {});
    return image;
}

bool Blank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

class GroupFrameTest : public QObject {
    Q_OBJECT

private slots:
    // First, while no other test has drawn a picture in this process.
    void consoleDrawnWithoutImagePlugins();
    void frameIsFusions_data();
    void frameIsFusions();
};

void GroupFrameTest::consoleDrawnWithoutImagePlugins()
{
    hcgui::test::Program program;
    hcgui::TConsoleScreen& screen = program.Screen();
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QVERIFY(!screen.grab().isNull());
    // Disabled, as while a dialog is open, the groups draw again.
    screen.RadioGroup1().SetEnabled(false);
    QVERIFY(!screen.RadioGroup1().grab().isNull());
    QCOMPARE(LoadedImagePlugins(), QStringList());
}

void GroupFrameTest::frameIsFusions_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("the console's groups") << QSize(177, 30) << true;
    QTest::newRow("disabled, while a dialog is open") << QSize(177, 30) << false;
    QTest::newRow("wide and low") << QSize(400, 20) << true;
    // Smaller than the picture's corners: Fusion shrinks them, and so must
    // the console.
    QTest::newRow("smaller than the corners") << QSize(9, 7) << true;
}

void GroupFrameTest::frameIsFusions()
{
    QFETCH(QSize, size);
    QFETCH(bool, enabled);
    hcgui::RadioGroupBox group(QStringLiteral("Open"), QStringLiteral("Closed"), 1, nullptr);
    QGroupBox fusions;
    for (QWidget* box : {static_cast<QWidget*>(&group), static_cast<QWidget*>(&fusions)}) {
        box->resize(size);
        box->setEnabled(enabled);
    }
    const QImage drawn = Painted(group);
    // Not blank: a frame that drew nothing would match a style that did not.
    QVERIFY(!Blank(drawn));
    QCOMPARE(drawn, Painted(fusions));
}

HOUSE_GUI_TEST_MAIN(GroupFrameTest)
#include "GroupFrameTest.moc"
