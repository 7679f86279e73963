/*
 * Adds text elements to an SVG document: WithTexts writes one group of them, each with its
 * placement matrix, anchor point, font and fill colour, and runs marked Red become red tspans. The
 * group goes in just before the document's last closing svg tag, so the texts paint above what the
 * document already draws.
 */
#include "ui/SvgText.h"

#include <QFont>
#include <QFontInfo>
#include <QXmlStreamWriter>

namespace tavrino {

namespace {

QString Number(double value)
{
    // 'g' with 8 significant digits prints 12 as "12" and 0.5 as "0.5".
    return QString::number(value, 'g', 8);
}

}  // namespace

QByteArray WithTexts(const QByteArray& svg, const std::vector<PlacedText>& texts, const QFont& font)
{
    // QFontInfo gives the family actually matched; sans-serif stands in for viewers without it.
    const QString families = QStringLiteral("'%1', sans-serif").arg(QFontInfo(font).family());
    const QString size = Number(font.pixelSize());
    QByteArray elements;
    QXmlStreamWriter xml(&elements);
    xml.writeStartElement(QStringLiteral("g"));
    for (const PlacedText& text : texts) {
        const QTransform& m = text.Transform;
        xml.writeCharacters(QStringLiteral("\n"));
        xml.writeStartElement(QStringLiteral("text"));
        // SVG's matrix(a,b,c,d,e,f) maps x to a·x + c·y + e, which matches QTransform's m11, m12,
        // m21, m22, dx, dy in that order.
        xml.writeAttribute(QStringLiteral("transform"), QStringLiteral("matrix(%1,%2,%3,%4,%5,%6)")
                                                            .arg(Number(m.m11()), Number(m.m12()), Number(m.m21()),
                                                                 Number(m.m22()), Number(m.dx()), Number(m.dy())));
        xml.writeAttribute(QStringLiteral("x"), Number(text.At.x()));
        xml.writeAttribute(QStringLiteral("y"), Number(text.At.y()));
        if (text.Centred)
            xml.writeAttribute(QStringLiteral("text-anchor"), QStringLiteral("middle"));
        xml.writeAttribute(QStringLiteral("font-family"), families);
        xml.writeAttribute(QStringLiteral("font-size"), size);
        xml.writeAttribute(QStringLiteral("fill"), text.Colour.name());
        // Keeps runs of spaces in the texts as written.
        xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        for (const TextRun& run : text.Runs) {
            if (run.Red) {
                xml.writeStartElement(QStringLiteral("tspan"));
                xml.writeAttribute(QStringLiteral("fill"), QColor(Qt::red).name());
                xml.writeCharacters(run.Text);
                xml.writeEndElement();
            } else {
                xml.writeCharacters(run.Text);
            }
        }
        xml.writeEndElement();
    }
    xml.writeCharacters(QStringLiteral("\n"));
    xml.writeEndElement();
    elements += '\n';

    QByteArray out = svg;
    out.insert(out.lastIndexOf("</svg>"), elements);
    return out;
}

}  // namespace tavrino
