// One sheet's panel of the work window: a bevelled frame with the sheet's static texts and the
// ten result fields, all laid out by one template relative to the frame's corner.
#pragma once

#include "engine/imposition.h"

#include <QRect>

#include <array>

class QFrame;
class QKeySequence;
class QLabel;
class QWidget;

namespace tavrino {

// Where a panel stands in the window and what its widgets are called.
struct PanelPlacement {
    const char* Bevel;  // the frame's component name
    QRect Frame;        // the frame's place in the window
    // The result fields' component names, in the order of the SheetReport texts, separated by
    // blanks.
    const char* Fields;
};

class SheetPanel {
public:
    // Builds the panel's widgets as children of `form`; `key` opens its drawing.
    SheetPanel(QWidget* form, const SheetSpec& sheet, const PanelPlacement& placement,
               const QKeySequence& key);

    // The figures, and the key to the drawing in the panel's corner.
    void Show(const SheetReport& report);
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
