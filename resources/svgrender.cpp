// Renders an SVG picture with Qt's own SVG renderer, so the bitmap icons look exactly like the
// picture: svgrender <in.svg> <pixels> <out>. The picture keeps its proportions inside a square
// of that many pixels, as Qt's SVG icon engine sizes it. An output named *.png is a PNG; any
// other gets the bare pixels, four bytes each in the order red, green, blue, alpha (not
// premultiplied), row after row, for the program to show without decoding anything.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

bool Save(const QImage& image, const QString& path)
{
    if (path.endsWith(QStringLiteral(".png")))
        return image.save(path, "PNG");
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes()) ==
               pixels.sizeInBytes() &&
           file.flush();
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    bool sized = false;
    const int pixels = args.size() == 4 ? args[2].toInt(&sized) : 0;
    if (!sized || pixels <= 0) {
        err << "usage: svgrender <in.svg> <pixels> <out.png | out>\n";
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        err << "svgrender: cannot read " << args[1] << '\n';
        return 1;
    }
    QImage image(renderer.defaultSize().scaled(pixels, pixels, Qt::KeepAspectRatio),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!Save(image, args[3])) {
        err << "svgrender: cannot write " << args[3] << '\n';
        return 1;
    }
    return 0;
}
