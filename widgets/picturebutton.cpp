#include "widgets/picturebutton.h"

#include "widgets/svgicon.h"

#include <QPushButton>
#include <QString>

namespace tavrino {

QPushButton* MakePictureButton(QWidget* parent, const PictureButtonDesign& design)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(design.Name));
    button->setGeometry(design.Place);
    button->setIcon(SvgIcon(QString::fromLatin1(design.Picture)));
    button->setIconSize(design.PictureSize);
    // Outside a dialog a QPushButton ignores Enter unless it is auto-default.
    button->setAutoDefault(true);
    return button;
}

}  // namespace tavrino
