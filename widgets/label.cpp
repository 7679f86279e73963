/*
 * Makes plain-text labels that size to their text, right-aligned figure fields that keep a fixed
 * place, and the red problem label.
 */
#include "widgets/label.h"

#include <QLabel>

namespace tavrino {

QLabel* MakeLabel(QWidget* parent, QPoint at, const QString& text)
{
    auto* label = new QLabel(parent);
    // Plain text, so a text with markup characters shows as written rather than being read as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->move(at);
    SetLabelText(label, text);
    return label;
}

void SetLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

QLabel* MakeProblemLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("ProblemLabel"));
    // Only the text colour is changed; the label's other colours stay as they were.
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(red);
    return label;
}

QLabel* MakeField(QWidget* parent, const QRect& place)
{
    auto* field = new QLabel(parent);
    field->setTextFormat(Qt::PlainText);
    // With a fixed geometry, right alignment makes figures of any width end at the same x.
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setGeometry(place);
    return field;
}

}  // namespace tavrino
