#include "ui/AboutBox.h"

#include "widgets/formlook.h"
#include "widgets/label.h"
#include "widgets/screenplace.h"

#include <QFrame>
#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <qdrawutil.h>

#include <algorithm>
#include <array>

namespace tavrino {

namespace {

// The white panel under the logo and the texts. From the outside in: a single dark line, a
// lowered bevel, one pixel of border and a raised bevel, four pixels in all, so that the logo
// at (4, 4) sits right inside them.
class BevelPanel : public QFrame {
public:
    explicit BevelPanel(QWidget* parent) : QFrame(parent)
    {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        setPalette(colours);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QRect edge = rect();
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawRect(edge.adjusted(0, 0, -1, -1));
        edge.adjust(1, 1, -1, -1);
        qDrawShadePanel(&painter, edge, palette(), true, 1);
        edge.adjust(2, 2, -2, -2);
        qDrawShadePanel(&painter, edge, palette(), false, 1);
    }
};

struct AboutText {
    const char* Name;
    QPoint At;  // in the panel
    const char* Text;
    bool Fixed;           // in the fixed-pitch font
    const char* Follows;  // the caption this value stands after on its line, or nullptr
};

constexpr std::array<AboutText, 6> Texts{{
    {"ProductName", {200, 12}, "Product Name", false, nullptr},
    {"Version", {200, 32}, "Version", false, nullptr},
    {"Copyright", {200, 56}, "Copyright(C)", false, nullptr},
    {"ProductNameText", {292, 12}, "Tavrino-kun", false, "ProductName"},
    {"VersionText", {300, 32}, "1.0.2.b", true, "Version"},
    {"CopyrightText", {268, 56}, "2026 Tavrino team", false, "Copyright"},
}};

constexpr QRect PictureFrame{4, 4, 189, 89};

// The logo rendered straight at the frame's size, stretched as the frame asks.
QPixmap Logo()
{
    QImageReader reader(QStringLiteral(":/logo.svg"));
    reader.setScaledSize(PictureFrame.size());
    return QPixmap::fromImage(reader.read());
}

}  // namespace

TAboutBox::TAboutBox()
    : DeferredDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(395, 131);
    setFont(PixelFont(ProportionalFontName(), 12));
    FillWithButtonFace(*this);
}

void TAboutBox::MakeContents()
{
    auto* panel = new BevelPanel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 0, 393, 101);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(PictureFrame);
    icon->setPixmap(Logo());

    auto* bevel = new QFrame(panel);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setLineWidth(1);
    bevel->setGeometry(PictureFrame);

    for (const AboutText& text : Texts) {
        QLabel* label = MakeLabel(panel, text.At, QString::fromUtf8(text.Text));
        label->setObjectName(QString::fromLatin1(text.Name));
        if (text.Fixed) {
            label->setFont(PixelFont(FixedFontName(), 12));
            label->adjustSize();
        }
        // The substitutes for the Windows fonts run wider: a value keeps at least a blank's
        // width after its caption.
        if (text.Follows) {
            const QLabel* caption = panel->findChild<QLabel*>(QString::fromLatin1(text.Follows));
            const int after = caption->geometry().right() + 1 + caption->fontMetrics().horizontalAdvance(u' ');
            label->move(std::max(text.At.x(), after), text.At.y());
        }
    }

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(0, 104, 393, 25);
    BitBtn1->setFont(PixelFont(ProportionalFontName(), 13));
    // White letters need a dark face to be read.
    QPalette colours = BitBtn1->palette();
    colours.setColor(QPalette::Button, QColor(0x3d, 0x5a, 0x80));
    colours.setColor(QPalette::ButtonText, Qt::white);
    BitBtn1->setPalette(colours);
    connect(BitBtn1, &QPushButton::clicked, this, &TAboutBox::BitBtn1Click);
}

void TAboutBox::BitBtn1Click()
{
    close();
}

void TAboutBox::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        const QWidget* opener = QApplication::activeWindow();
        const QScreen* screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
        if (screen)
            move(CentredIn(screen->availableGeometry(), frameGeometry().size()));
    }
    QDialog::showEvent(event);
}

}  // namespace tavrino
