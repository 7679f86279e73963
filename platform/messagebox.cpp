#include "platform/messagebox.h"

#include <QMessageBox>

namespace tavrino {

void ShowMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("たぶりの君"), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

}  // namespace tavrino
