/*
 * Builds a dialog's contents once, on its first showing, before Qt shows it.
 */
#include "widgets/deferreddialog.h"

namespace tavrino {

void DeferredDialog::setVisible(bool visible)
{
    if (visible && !Made) {
        Made = true;
        MakeContents();
    }
    QDialog::setVisible(visible);
}

}  // namespace tavrino
