// One sheet's panel of the work window: a bevelled frame with the sheet's static texts and the
// ten result fields, all laid out by one template relative to the frame's corner.
#pragma once

#include "engine/imposition.h"

#include <QRect>
#include <QStringList>

#include <array>

class QFont;
class QFrame;
class QKeySequence;
class QLabel;
class QWidget;

namespace tavrino {

// Where a panel stands in the window and what its widgets are called.
struct PanelPlacement {
    QString Bevel;  // the frame's component name
    QRect Frame;    // the frame's place in the window
    // The result fields' component names, in the order of the SheetReport texts.
    QStringList Fields;
};

// How far the template's texts move right for a catalogue's widest sides and captions, and the
// width a panel then needs. The standard sheets' panels need no move: the designed places.
struct PanelShape {
    int SideShift = 0;     // for sides of more digits than three
    int CaptionShift = 0;  // for a caption wider than the designed ones
    int Width = 0;

    static PanelShape Of(const Catalogue& sheets, const QFont& font);
};

class SheetPanel {
public:
    // Builds the panel's widgets as children of `form`, moved as `shape` says; `key` opens its
    // drawing (an empty key: the panel opens it by a click only).
    SheetPanel(QWidget* form, const SheetSpec& sheet, const PanelPlacement& placement, const PanelShape& shape,
               const QKeySequence& key);

    // The result fields' component names of a panel without designed ones: "Sheet3Count" and
    // the like for the third sheet.
    static QStringList FieldNames(const QString& prefix);

    // The figures of `job` on `sheet`, and the key to the drawing in the panel's corner; the
    // count's tooltip states the rule of the gutters, the effective short side's the bite the
    // sheet takes where it is less than the one typed.
    void Show(const SheetReport& report, const JobInput& job, const SheetSpec& sheet);
    void Clear();

    // Whether `at`, in the window's coordinates, lies in the panel's frame.
    bool Contains(QPoint at) const;

    // The best sheet of the job: a highlighted frame and "最適" beside the caption.
    void SetBest(bool best);
    // "+k" where the best guillotine layout holds k more pieces than the grid; none, or none
    // more, hides it.
    void SetGain(const OptimalLayout* optimal);

private:
    QRect Frame;
    std::array<QLabel*, 10> Fields;
    QFrame* Highlight;
    QLabel* BestMark;
    QLabel* GainMark;
    QLabel* KeyMark;
};

}  // namespace tavrino
