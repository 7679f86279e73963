#include "ui/GangPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace tavrino {

QColor ItemColour(std::size_t item)
{
    // Hues 137 degrees apart, near the golden angle: neighbours in the list stand well apart, and
    // 137 being prime to 360 no two of the first 360 items share one.
    return QColor::fromHsv(int(item * 137 % 360), 90, 250);
}

void PaintGangForm(QPainter& painter, const QRectF& target, const SheetSpec& sheet, const GangForm& form,
                   const std::vector<QString>& names)
{
    const double scale = std::min(target.width() / sheet.LongSide, target.height() / sheet.ShortSide);
    const QRectF drawn(0, 0, sheet.LongSide * scale, sheet.ShortSide * scale);
    const QPointF origin = target.center() - drawn.center();
    // Sheet millimetres to the target: y from the gripper edge, drawn upward.
    const auto place = [&](const Rect& r) {
        return QRectF(origin.x() + r.X * scale, origin.y() + (sheet.ShortSide - r.Y - r.Height) * scale,
                      r.Width * scale, r.Height * scale);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    painter.drawRect(place({0, 0, double(sheet.LongSide), double(sheet.ShortSide)}));
    // The gripper margin, which no piece enters.
    painter.setBrush(QColor(220, 220, 220));
    painter.drawRect(place({0, 0, double(sheet.LongSide), double(sheet.Gripper)}));
    QFont font = painter.font();
    for (const GangPiece& piece : form.Pieces) {
        const QRectF box = place(piece.Place);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(ItemColour(piece.Item));
        painter.drawRect(box);
        const QString name = piece.Item < names.size() ? names[piece.Item] : QString();
        // The name as large as fits the piece, upright or along a turned one, at most 12 high.
        painter.save();
        painter.translate(box.center());
        if (piece.Turned)
            painter.rotate(-90);
        const double across = piece.Turned ? box.height() : box.width();
        const double high = piece.Turned ? box.width() : box.height();
        font.setPixelSize(12);
        const double wide = std::max(QFontMetricsF(font).horizontalAdvance(name), 1.0);
        const double size = std::min({12.0, 12.0 * across * 0.9 / wide, high * 0.6});
        if (size >= 4) {
            font.setPixelSize(int(size));
            painter.setFont(font);
            painter.drawText(QRectF(-across / 2, -high / 2, across, high), Qt::AlignCenter, name);
        }
        painter.restore();
    }
    painter.restore();
}

}  // namespace tavrino
