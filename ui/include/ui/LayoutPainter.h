// The layout drawing: one sheet to scale with its margins, pieces, leftover and dimensions, and
// its figures beside it. The window, the exported files and the printer all paint through here.
//
// The picture is laid out in units in which its text is 12 high: on screen the window's pixels,
// on a page points.
#pragma once

#include "engine/geometry.h"
#include "engine/mixed.h"
#include "ui/TextLine.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <optional>
#include <vector>

class QPainter;

namespace tavrino {

struct LayoutPicture {
    GridGeometry Grid;  // the sheet, its margins and its effective area
    // The layout drawn: its blocks of pieces, and the cuts between them, numbered where
    // `CutOrder` in the order a cutter makes them, each number in a ring clear of the pieces'
    // numbers.
    std::vector<PieceBlock> Blocks;
    // Of each block, whether its pieces are turned: their head (天), drawn as a thicker edge,
    // toward the sheet's left edge, else away from the gripper edge.
    std::vector<bool> Turned;
    std::vector<Cut> Cuts;
    bool CutOrder = false;
    // The effective sides' dimension texts, as the panel writes them.
    QString EffectiveLong;
    QString EffectiveShort;
    // Under the gripper edge: "咥え", with the sheet's gripper margin where it is not the
    // standard one.
    QString GripperEdge;
    // Beside the drawing, top to bottom: what it shows (the job, the sheet, the layout), on a
    // page its scale, then a blank and the figures.
    std::vector<TextLine> Heading;
    std::vector<TextLine> Figures;

    // Turn and tumble: the blocks that carry the backs (each the mirror of the front block as many
    // before it as there are fronts, its pieces numbered as their fronts), the line they mirror
    // about, the halves named 表 and 裏, and for tumble the tail gripped as the gripper edge is.
    std::vector<bool> Back;
    std::optional<Cut> Mirror;
    struct Half {
        Rect Area;
        QString Name;
    };
    std::vector<Half> Halves;
    bool TailGripped = false;
};

// The font of the picture's text, 12 picture units high.
QFont LayoutFont();

// A text of the picture as it was placed, for a file that sets its text itself: the painter's
// transformation then, the start of the baseline or, when centred, its middle, the colour of
// the runs not red.
struct PlacedText {
    QTransform Transform;
    QPointF At;
    bool Centred = false;
    QColor Colour;
    TextLine Runs;
};

// The picture fitted into `target` (in picture units), the sheet's aspect kept, centred.
void PaintLayout(QPainter& painter, const QRectF& target, const LayoutPicture& picture);

// The least size (picture units) the picture needs in the window: the sheet at its smallest
// beside every line of its figures, none cut.
QSize LeastPictureSize(const LayoutPicture& picture);

// The page of the files and the print: the sheet at true scale (1 mm drawn is 1 mm) with its
// figures and "縮尺 1:1", inside a margin; whole millimetres.
QSizeF PageSizeMm(const LayoutPicture& picture);

// Paints that page from the painter's origin on a device of `devicePerMm` units a millimetre.
// With `texts`, the texts are noted there instead of painted.
void PaintPage(QPainter& painter, const LayoutPicture& picture, double devicePerMm,
               std::vector<PlacedText>* texts = nullptr);
// The picture on a page of `pageMm` smaller than PageSizeMm: fitted, centred, and stating how
// much smaller than true size it is drawn ("縮小 48%").
void PaintShrunkPage(QPainter& painter, const LayoutPicture& picture, double devicePerMm, QSizeF pageMm);

}  // namespace tavrino
