// The colours of the marks the windows set on a result: the best sheet, and a layout's gain.
#pragma once

#include <QColor>

namespace tavrino {

inline const QColor BestColour{0xe0, 0x70, 0x00};
inline const QColor GainColour{0x2f, 0x5f, 0x9f};

}  // namespace tavrino
