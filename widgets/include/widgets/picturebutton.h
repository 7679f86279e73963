// The picture buttons of the launcher and the quit confirmation: a picture without text,
// drawn at its own pixel size in the middle of the button.
#pragma once

#include <QRect>
#include <QSize>

class QPushButton;
class QString;
class QWidget;

namespace tavrino {

struct PictureButtonDesign {
    const char* Name;     // component name
    QRect Place;          // in the parent
    const char* Picture;  // resource path of an SVG
    QSize PictureSize;    // pixels at 96 dpi
};

// Enter and Space press the button while it has the focus.
QPushButton* MakePictureButton(QWidget* parent, const PictureButtonDesign& design);

}  // namespace tavrino
