// The program's icon as the window carries it on X11, from the renders built into the program.
#pragma once

#include <QIcon>

// Task bars and window switchers on X11 take the icon from the window, one picture for each
// size. The pictures are the PNG renders of the menu entry's icon, read when the window system
// asks for them: no icon theme is looked up and no SVG support is needed.
QIcon BuiltInIcon();
