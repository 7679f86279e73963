// The single-line edit of the size fields: the input method stays off, letters are shown in
// lower case, and full-width digits, "．" and "－" as "0"–"9", "." and "-", as they are typed or
// pasted.
#pragma once

#include <QLineEdit>

namespace tavrino {

class LowerCaseEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LowerCaseEdit(QWidget* parent = nullptr);

    // Answers false to Qt::ImEnabled: on Qt 6.4 that, not Qt::WA_InputMethodEnabled, keeps the
    // input method away from a QLineEdit.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
};

}  // namespace tavrino
