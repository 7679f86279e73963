// The pictures drawn from SVG and the program icon, against what Qt's own SVG icon engine draws
// from the same files.
#include "widgets/programicon.h"
#include "widgets/svgicon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <array>

namespace tavrino::test {
namespace {

QImage Pixels(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

struct PictureCase {
    const char* Picture;
    QSize Asked;
    QSize Drawn;  // the picture's proportions kept
};

const std::array<PictureCase, 4> PictureCases{{
    {":/egg.svg", {33, 35}, {33, 35}},
    {":/chicken-bucket.svg", {43, 43}, {43, 43}},
    {":/fried-egg.svg", {66, 40}, {66, 20}},
    {":/close.svg", {30, 46}, {30, 18}},
}};

TEST(SvgIcon, DrawsWhatQtsSvgIconEngineDraws)
{
    for (const PictureCase& c : PictureCases) {
        const QString path = QString::fromLatin1(c.Picture);
        const QIcon ours = SvgIcon(path);
        const QIcon qts(path);
        ASSERT_FALSE(qts.isNull()) << c.Picture << ": Qt's SVG icon engine is missing";
        EXPECT_FALSE(ours.isNull()) << c.Picture;
        EXPECT_EQ(ours.actualSize(c.Asked), c.Drawn) << c.Picture;
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            for (const qreal density : {1.0, 2.0}) {
                SCOPED_TRACE(testing::Message() << c.Picture << " mode " << int(mode) << " at " << density);
                const QPixmap drawn = ours.pixmap(c.Asked, density, mode);
                const QPixmap expected = qts.pixmap(c.Asked, density, mode);
                EXPECT_EQ(drawn.size(), c.Drawn * density);
                EXPECT_EQ(drawn.devicePixelRatio(), expected.devicePixelRatio());
                EXPECT_EQ(Pixels(drawn), Pixels(expected));
                // A second drawing of the same size comes from what was kept, alike.
                EXPECT_EQ(Pixels(ours.pixmap(c.Asked, density, mode)), Pixels(expected));
            }
        }
    }
}

TEST(SvgIcon, AMissingFileIsANullIcon)
{
    EXPECT_TRUE(SvgIcon(QStringLiteral(":/no-such-picture.svg")).isNull());
}

// The bitmaps rendered at build time are the pixels Qt's X11 window used to render from the SVG
// at every start: the same four sizes, in the same order.
TEST(ProgramIcon, IsTheHenAsQtRendersItAtTheFourWindowIconSizes)
{
    const QIcon icon = ProgramIcon();
    const QIcon qts(QStringLiteral(TAVRINO_HEN_SVG));
    ASSERT_FALSE(qts.isNull()) << "Qt's SVG icon engine is missing";
    const QList<QSize> sizes{{16, 16}, {32, 32}, {64, 64}, {128, 128}};
    ASSERT_EQ(icon.availableSizes(), sizes);
    for (const QSize size : sizes) {
        SCOPED_TRACE(size.width());
        const QPixmap drawn = icon.pixmap(size);
        EXPECT_EQ(drawn.size(), size);
        EXPECT_EQ(Pixels(drawn), Pixels(qts.pixmap(size)));
    }
}

}  // namespace
}  // namespace tavrino::test
