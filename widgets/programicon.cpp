/*
 * Builds the program icon from the raw RGBA bitmaps in the icons resource folder, smallest first.
 */
#include "widgets/programicon.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <algorithm>

namespace tavrino {

QIcon ProgramIcon()
{
    QList<int> sizes;
    // "32.rgba" minus its five-character suffix gives 32.
    for (const QString& name : QDir(QStringLiteral(":/icons")).entryList(QDir::Files))
        sizes.append(QStringView(name).chopped(int(sizeof ".rgba") - 1).toInt());
    std::sort(sizes.begin(), sizes.end());
    QIcon icon;
    for (const int pixels : sizes) {
        const QResource file(QStringLiteral(":/icons/%1.rgba").arg(pixels));
        // Skips a file whose length is not side × side × 4 bytes, e.g. 4096 for 32.
        if (file.size() == qint64(pixels) * pixels * 4)
            icon.addPixmap(QPixmap::fromImage(QImage(file.data(), pixels, pixels, QImage::Format_RGBA8888)));
    }
    return icon;
}

}  // namespace tavrino
