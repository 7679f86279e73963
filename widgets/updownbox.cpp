/*
 * Provides a read-only grey value box and an up-down control made of two auto-repeating arrow
 * buttons. UpDown keeps Position clamped to Min..Max. Arrow clicks and the Up and Down keys all go
 * through Step, then setPosition, which clamps the value and writes it into the associated line
 * edit if one is set. Resizing splits the inner area between the arrows, and painting draws a
 * highlight frame on the rim while the control has focus.
 */
#include "widgets/updownbox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace tavrino {

ValueBox::ValueBox(QWidget* parent) : QLineEdit(parent)
{
    // The box only displays what its up-down writes into it with setText; the user cannot type
    // into it or focus it.
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    QPalette colours = palette();
    // Setting all three groups keeps the grey background and white text when the window is
    // inactive or the box is disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, QColor(0x80, 0x80, 0x80));
        colours.setColor(group, QPalette::Text, Qt::white);
    }
    setPalette(colours);
}

namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Holding an arrow repeats clicked, and each repeat becomes one Step.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// A click on an arrow gives the focus to the up-down itself (the arrows take none), so the
// keyboard steps the control last touched.
UpDown::UpDown(QWidget* parent)
    : QWidget(parent), UpButton(MakeArrow(this, Qt::UpArrow)), DownButton(MakeArrow(this, Qt::DownArrow))
{
    setFocusPolicy(Qt::StrongFocus);
    connect(UpButton, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(DownButton, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::setRange(int min, int max)
{
    Min = min;
    // A max below min collapses the range, so setRange(5, 2) gives 5..5. The current position is
    // then re-clamped and shown.
    Max = std::max(min, max);
    setPosition(Position);
}

void UpDown::setPosition(int position)
{
    // With range 0..10, setPosition(12) stores 10, and Step(+1) at 10 stays at 10.
    Position = std::clamp(position, Min, Max);
    ShowPosition();
}

void UpDown::setAssociate(QLineEdit* box)
{
    // The current position is shown at once; a null box detaches and nothing is written.
    Associate = box;
    ShowPosition();
}

void UpDown::Step(int delta)
{
    setPosition(Position + delta);
}

void UpDown::ShowPosition()
{
    if (Associate)
        Associate->setText(QString::number(Position));
}

void UpDown::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
        case Qt::Key_Up:
            Step(+1);
            break;
        case Qt::Key_Down:
            Step(-1);
            break;
        default:
            // Other keys go to the base handler, which ignores them so the parent can handle them.
            QWidget::keyPressEvent(event);
    }
}

// The arrows fill the control but for a one-pixel rim, where the focus frame is drawn.
void UpDown::resizeEvent(QResizeEvent*)
{
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    // Integer halving gives any odd pixel to the down arrow: an inner height of 21 makes the up
    // arrow 10 and the down arrow 11.
    const int upHeight = inner.height() / 2;
    UpButton->setGeometry(inner.x(), inner.y(), inner.width(), upHeight);
    DownButton->setGeometry(inner.x(), inner.y() + upHeight, inner.width(), inner.height() - upHeight);
}

void UpDown::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    // The -1 keeps the one-pixel pen on the widget's outermost row and column.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tavrino
