#include "widgets/lowercaseedit.h"

#include <QValidator>

namespace tavrino {

namespace {

// Full-width digits, point and minus, as a Japanese input method types them, one for one.
QChar HalfWidth(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'０' && u <= u'９')
        return QChar(u'0' + (u - u'０'));
    if (u == u'．')
        return QLatin1Char('.');
    if (u == u'－')
        return QLatin1Char('-');
    return c;
}

// QLineEdit applies the text a validator hands back and keeps the cursor it hands back, so
// converting the text here converts typing, pasting and setText alike, without moving the
// cursor: every conversion keeps the text's length.
class SizeTextValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        input = input.toLower();
        for (QChar& c : input)
            c = HalfWidth(c);
        return Acceptable;
    }
};

}  // namespace

LowerCaseEdit::LowerCaseEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new SizeTextValidator(this));
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QVariant LowerCaseEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

}  // namespace tavrino
