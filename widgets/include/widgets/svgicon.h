// Pictures from SVG files as icons, read only when they are first drawn.
#pragma once

#include <QIcon>

class QString;

namespace tavrino {

// The picture at `path` (a resource path of an SVG), drawn at the size asked for, in its own
// proportions, at the screen's pixel density. Qt's own SVG icon engine, a plugin, reads the
// whole file when the icon is made only to see that it is valid, and again to draw it; here the
// file is read once, when the picture is first drawn, and kept.
QIcon SvgIcon(const QString& path);

}  // namespace tavrino
