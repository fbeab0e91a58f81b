#pragma once
// The program's icon on its windows, for the title bar, the task list and the
// window switcher. The window system is handed one picture per size below;
// each is drawn from the SVG when asked for and kept nowhere, so the icon
// costs no more than those few small pictures while they are handed over.
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

namespace hcgui {

// The sizes the icon is offered in, smallest first: a title bar's and a task
// list's 16 to 48 pixels, a window switcher's 64. Larger ones are left out:
// every size is drawn while the window is first shown, 128 pixels alone
// twice the pixels of the five smaller together, and the desktops whose
// switchers show larger icons (GNOME, Plasma) take the installed one, found
// by the desktop file's name; the others scale the nearest picture.
QList<QSize> WindowIconSizes();

// The picture of the resources by its file's base name ("house-console") as
// an icon drawn on request; a null icon when the resources have no such
// picture.
QIcon WindowIcon(const QString& baseName);

} // namespace hcgui
