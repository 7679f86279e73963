/*
 * A modal box with one OK button and no icon, titled with the program's name.
 */
#include "widgets/messagebox.h"

#include "cmake/identity.h"

#include <QMessageBox>

namespace tavrino {

void ShowMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(ProgramName), text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace tavrino
