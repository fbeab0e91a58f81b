/*
 * Builds both fonts on one family name, which is looked up at the first call and then kept for the
 * life of the program.
 */
#include "gui/console/ConsoleFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace hcgui {

QString ConsoleFontFamily()
{
    static const QString family = [] {
        const QString preferred = QStringLiteral("Liberation Sans");
        if (QFontDatabase::families().contains(preferred))
            return preferred;
        QFont sans;
        sans.setStyleHint(QFont::SansSerif);
        // QFontInfo names the family really matched, where QFont would only repeat the request.
        return QFontInfo(sans).family();
    }();
    return family;
}

QFont TextFont()
{
    QFont font(ConsoleFontFamily());
    font.setPixelSize(kTextPixels);
    return font;
}

QFont LabelFont()
{
    QFont font(ConsoleFontFamily());
    font.setPixelSize(kLabelPixels);
    font.setBold(true);
    return font;
}

} // namespace hcgui
