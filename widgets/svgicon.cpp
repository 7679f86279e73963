#include "widgets/svgicon.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace tavrino {

namespace {

class SvgIconEngine final : public QIconEngine {
public:
    explicit SvgIconEngine(QString path) : Path(std::move(path)) {}

    QIconEngine* clone() const override { return new SvgIconEngine(Path); }

    bool isNull() override { return !QFile::exists(Path); }

    // The picture's own size, made as large as fits in `size`.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return Renderer().defaultSize().scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize pixels = actualSize(size, mode, state);
        const std::tuple key(pixels.width(), pixels.height(), mode);
        if (const auto drawn = Drawn.find(key); drawn != Drawn.end())
            return drawn->second;
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Renderer().render(&painter);
        painter.end();
        QPixmap picture = QPixmap::fromImage(std::move(image));
        // Greyed when disabled, tinted when selected: what the style does to any picture.
        if (mode == QIcon::Disabled || mode == QIcon::Selected) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return Drawn.emplace(key, picture).first->second;
    }

    // Stretched over `rect`, drawn at the device's pixel density.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize pixels = rect.size() * painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(pixels, mode, state));
    }

private:
    QSvgRenderer& Renderer()
    {
        if (!Loaded)
            Loaded = std::make_unique<QSvgRenderer>(Path);
        return *Loaded;
    }

    QString Path;
    std::unique_ptr<QSvgRenderer> Loaded;
    // Each size and mode drawn so far: the style asks for the picture at every repaint.
    std::map<std::tuple<int, int, QIcon::Mode>, QPixmap> Drawn;
};

}  // namespace

QIcon SvgIcon(const QString& path)
{
    return QIcon(new SvgIconEngine(path));
}

}  // namespace tavrino
