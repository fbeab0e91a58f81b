#!/usr/bin/env bash
# Checks and previews the program's SVG pictures with Qt's own SVG renderer.
# Usage: scripts/render-pictures.sh [OUTDIR]   (default: /tmp/house-console-pictures)
# For every src/gui/resources/*.svg it checks that QSvgRenderer accepts it, that
# its width/height match its viewBox, and that it holds no <text> or <image>;
# it writes NAME@1x.png and NAME@4x.png and a contact sheet (contact-sheet.png:
# every picture at 4x on a light, a button-face and a dark background, then at
# real size, then the real-size pixels magnified 4x). It also checks that every
# picture is listed in pictures.qrc. Exits non-zero on any problem.
# Needs cmake, a C++ compiler and qt6-base-dev/qt6-svg-dev (scripts/install-deps.sh).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
pics="$here/src/gui/resources"
out=${1:-/tmp/house-console-pictures}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.24)
project(render_pictures CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(Qt6 REQUIRED COMPONENTS Gui Svg)
add_executable(render-pictures main.cpp)
target_link_libraries(render-pictures Qt6::Gui Qt6::Svg)
EOF

cat > "$work/main.cpp" <<'EOF'
#include <QGuiApplication>
#include <QSvgRenderer>
#include <QImage>
#include <QPainter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

static QImage render(QSvgRenderer &r, QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    r.render(&p);
    return img;
}

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    QDir in(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    QFile qrcFile(in.filePath("pictures.qrc"));
    qrcFile.open(QIODevice::ReadOnly);
    const QByteArray qrc = qrcFile.readAll();

    struct Item { QString name; QImage x1, x4, mag; };
    QList<Item> items;
    int problems = 0;
    for (const QString &f : in.entryList({"*.svg"}, QDir::Files, QDir::Name)) {
        QFile file(in.filePath(f));
        file.open(QIODevice::ReadOnly);
        const QByteArray text = file.readAll();
        QSvgRenderer r(in.filePath(f));
        const QSize s = r.defaultSize();
        QStringList issues;
        if (!r.isValid()) issues << "not a valid SVG";
        if (r.viewBoxF() != QRectF(0, 0, s.width(), s.height())) issues << "size and viewBox differ";
        if (text.contains("<text")) issues << "uses <text>";
        if (text.contains("<image")) issues << "uses <image>";
        if (!qrc.contains("<file>" + f.toUtf8() + "</file>")) issues << "missing from pictures.qrc";
        std::printf("%-24s %dx%d %s\n", qPrintable(f), s.width(), s.height(),
                    issues.isEmpty() ? "ok" : qPrintable(issues.join("; ")));
        if (!issues.isEmpty()) { ++problems; continue; }
        const QString name = QFileInfo(f).completeBaseName();
        const bool icon = s.width() > 100;
        Item it{name, render(r, s), render(r, icon ? s : s * 4), {}};
        it.mag = icon ? QImage() : it.x1.scaled(s * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        it.x1.save(out + "/" + name + "@1x.png");
        it.x4.save(out + "/" + name + "@4x.png");
        items.push_back(it);
    }

    const int W = 1960, pad = 14, lab = 16, strip = 70;
    auto layout = [&](bool magnified, QList<QRect> &rects) {
        int x = pad, y = pad, rowH = 0;
        for (const Item &it : items) {
            const QImage &im = magnified ? it.mag : it.x4;
            if (im.isNull()) { rects << QRect(); continue; }
            const int w = qMax(im.width(), 70);
            if (x + w > W - pad) { x = pad; y += rowH + lab + pad; rowH = 0; }
            rects << QRect(QPoint(x, y), im.size());
            x += w + pad;
            rowH = qMax(rowH, im.height());
        }
        return y + rowH + lab + pad;
    };
    QList<QRect> big, mag;
    const int hBig = layout(false, big), hMag = layout(true, mag);
    const QColor bgs[3] = {QColor("#f4f4f4"), QColor("#d4d0c8"), QColor("#2b2b2e")};
    QImage sheet(W, 3 * hBig + 3 * strip + hMag, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setFont(QFont("DejaVu Sans", 7));
    int y0 = 0;
    for (int b = 0; b < 3; ++b, y0 += hBig) {
        p.fillRect(0, y0, W, hBig, bgs[b]);
        p.setPen(b == 2 ? Qt::white : Qt::black);
        for (int i = 0; i < items.size(); ++i) {
            const QRect rc = big[i].translated(0, y0);
            p.drawImage(rc.topLeft(), items[i].x4);
            p.drawText(rc.left(), rc.bottom() + 13, items[i].name);
        }
    }
    for (int b = 0; b < 3; ++b, y0 += strip) {
        p.fillRect(0, y0, W, strip, bgs[b]);
        int x = pad;
        for (const Item &it : items) {
            QImage im = it.mag.isNull()
                ? it.x1.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : it.x1;
            p.drawImage(x, y0 + 10, im);
            x += im.width() + 16;
        }
    }
    p.fillRect(0, y0, W, hMag, bgs[1]);
    p.setPen(Qt::black);
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].mag.isNull()) continue;
        const QRect rc = mag[i].translated(0, y0);
        p.drawImage(rc.topLeft(), items[i].mag);
        p.drawText(rc.left(), rc.bottom() + 13, items[i].name + " 1x");
    }
    p.end();
    sheet.save(out + "/contact-sheet.png");
    std::printf("%lld picture(s) rendered, %d problem(s); contact sheet: %s/contact-sheet.png\n",
                static_cast<long long>(items.size()), problems, qPrintable(out));
    return problems ? 1 : 0;
}
EOF

cmake -S "$work" -B "$work/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/build" >/dev/null
QT_QPA_PLATFORM=offscreen "$work/build/render-pictures" "$pics" "$out" 2> >(grep -v XDG_RUNTIME_DIR >&2)
