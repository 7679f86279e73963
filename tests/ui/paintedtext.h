// Where a label's text is painted, in its parent's coordinates: the text's own extent inside the
// label as its alignment places it, or the whole label where it fills its background (a badge).
#pragma once

#include <QFontMetricsF>
#include <QLabel>
#include <QRectF>

inline QRectF PaintedText(const QLabel& label)
{
    const QRectF box = QRectF(label.contentsRect()).translated(label.pos());
    if (label.autoFillBackground())
        return QRectF(label.geometry());
    const QFontMetricsF metrics(label.font());
    const double width = metrics.horizontalAdvance(label.text());
    const Qt::Alignment align = label.alignment();
    const double left = align & Qt::AlignRight     ? box.right() - width
                        : align & Qt::AlignHCenter ? box.center().x() - width / 2
                                                   : box.left();
    return {left, box.center().y() - metrics.height() / 2, width, metrics.height()};
}
