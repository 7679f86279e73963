// A gang's template drawn: the press sheet to scale, its gripper edge at the bottom, and each
// piece in its item's colour with the item's name in it. The window and the printer paint
// through here.
#pragma once

#include "engine/catalogue.h"
#include "engine/gang.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace tavrino {

// Item i's colour: a light hue of its own for each item a gang can hold.
QColor ItemColour(std::size_t item);

// The template on `sheet` fitted into `target`, centred, the sheet's aspect kept; `names` the
// gang's items in order.
void PaintGangForm(QPainter& painter, const QRectF& target, const SheetSpec& sheet, const GangForm& form,
                   const std::vector<QString>& names);

}  // namespace tavrino
