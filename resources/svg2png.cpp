// Renders an SVG picture to a PNG with Qt's own SVG renderer, so the installed
// bitmap icon looks exactly like the picture the windows draw.
// Usage: svg2png <in.svg> <out.png>; the PNG has the picture's own pixel size.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: svg2png <in.svg> <out.png>\n";
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        err << "svg2png: cannot read " << args[1] << '\n';
        return 1;
    }
    // Our pictures' width/height equal their viewBox, so this is their pixel size.
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(args[2], "PNG")) {
        err << "svg2png: cannot write " << args[2] << '\n';
        return 1;
    }
    return 0;
}
