#include "platform/lowercaseedit.h"

#include <QValidator>

namespace tavrino {

namespace {

// QLineEdit applies the text a validator hands back and keeps the cursor it hands back, so
// lowering the text here converts typing, pasting and setText alike, without moving the cursor.
class LowerCaseValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        input = input.toLower();
        return Acceptable;
    }
};

}  // namespace

LowerCaseEdit::LowerCaseEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new LowerCaseValidator(this));
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QVariant LowerCaseEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

}  // namespace tavrino
