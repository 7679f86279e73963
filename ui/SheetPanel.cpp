#include "ui/SheetPanel.h"

#include "widgets/label.h"
#include "ui/EngineText.h"
#include "ui/LayoutTexts.h"
#include "ui/Marks.h"
#include "ui/PanelWords.h"
#include "ui/Words.h"

#include <QFrame>
#include <QKeySequence>
#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <string>

namespace tavrino {

namespace {

// Where the panel's static texts stand; three of them come from the sheet itself. Each moves
// right with the sides or the caption before it on its line.
enum class Source { Fixed, LongSide, ShortSide, Caption };
enum class Shift { None, Side, Caption };

struct StaticText {
    QPoint Offset;
    Source From;
    const char* Text = "";
    Shift By = Shift::None;
};

// "面付きです。" and "列" stand right of their designed places (96 and 116), where the widest
// figures before them leave a blank.
constexpr StaticText CaptionText{{20, 24}, Source::Caption};
constexpr StaticText CountWords{{111, 24}, Source::Fixed, PanelWords::Fits, Shift::Caption};
constexpr StaticText StaticTexts[] = {
    {{12, 4}, Source::LongSide},
    {{36, 4}, Source::Fixed, PanelWords::By, Shift::Side},
    {{48, 4}, Source::ShortSide, "", Shift::Side},
    CaptionText,
    CountWords,
    {{32, 48}, Source::LongSide},
    {{152, 48}, Source::Fixed, PanelWords::Columns, Shift::Side},
    {{32, 64}, Source::ShortSide},
    {{152, 64}, Source::Fixed, PanelWords::Columns, Shift::Side},
    {{20, 84}, Source::Fixed, PanelWords::LeftRight},
    {{112, 84}, Source::Fixed, PanelWords::LeftOver},
    {{20, 100}, Source::Fixed, PanelWords::TopBottom},
    {{112, 100}, Source::Fixed, PanelWords::LeftOver},
    {{12, 124}, Source::Fixed, PanelWords::Effective},
    {{92, 144}, Source::Fixed, PanelWords::By},
    {{156, 144}, Source::Fixed, PanelWords::Millimetres},
    {{24, 164}, Source::Fixed, PanelWords::Usage},
    {{108, 164}, Source::Fixed, PanelWords::Percent},
};

// The result fields, in the order of the SheetReport texts. Each is as wide as the widest text
// it can hold in the window's font (IPAPGothic 12 px: a digit 7.55 px, a blank 3.23 px) and
// ends a blank or more before the text after it, into which its figure is aligned: a count of
// four digits 31 px, a length up to "3.403E38" 56, a rest, total or usage rate ("467.9",
// "99.99") 34, an effective side of three digits 23 (wider by the side shift for longer sides).
struct FieldPlace {
    QPoint Offset;
    int Width;
    std::string SheetReport::*Text;
    bool Red;
    const char* Key;  // the field's name in a panel without designed names
    Shift By = Shift::None;
    bool WidensWithSides = false;
};

constexpr std::array<FieldPlace, 10> FieldPlaces{{
    {{76, 24}, 31, &SheetReport::Count, true, "Count", Shift::Caption},
    {{74, 100}, 34, &SheetReport::TopBottom, false, "TopBottom"},
    {{74, 84}, 34, &SheetReport::LeftRight, false, "LeftRight"},
    {{70, 164}, 34, &SheetReport::UsageRate, true, "UsageRate"},
    {{44, 144}, 23, &SheetReport::EffectiveLong, false, "EffectiveLong", Shift::None, true},
    {{108, 144}, 23, &SheetReport::EffectiveShort, false, "EffectiveShort", Shift::None, true},
    {{117, 48}, 31, &SheetReport::CountLong, false, "CountLong", Shift::Side},
    {{117, 64}, 31, &SheetReport::CountShort, false, "CountShort", Shift::Side},
    {{58, 48}, 56, &SheetReport::LengthLong, false, "LengthLong", Shift::Side},
    {{58, 64}, 56, &SheetReport::LengthShort, false, "LengthShort", Shift::Side},
}};

// The fields whose tooltips say how their figure is counted, as FieldPlaces orders them.
constexpr std::size_t CountField = 0;
constexpr std::size_t UsageField = 3;
constexpr std::size_t EffectiveShortField = 5;
static_assert(FieldPlaces[CountField].Text == &SheetReport::Count && FieldPlaces[UsageField].Text == &SheetReport::UsageRate &&
              FieldPlaces[EffectiveShortField].Text == &SheetReport::EffectiveShort);

// The designed template holds sides of three digits and captions that end before the count.
constexpr int DesignedSideDigits = 3;
constexpr int DesignedWidth = 201;
constexpr int RightGap = 6;  // kept clear before the frame's right edge

int ShiftOf(Shift by, const PanelShape& shape)
{
    switch (by) {
        case Shift::Side:
            return shape.SideShift;
        case Shift::Caption:
            return shape.CaptionShift;
        case Shift::None:
            break;
    }
    return 0;
}

QString TextOf(const StaticText& text, const SheetSpec& sheet)
{
    switch (text.From) {
        case Source::LongSide:
            return QString::number(sheet.LongSide);
        case Source::ShortSide:
            return QString::number(sheet.ShortSide);
        case Source::Caption:
            return EngineText(sheet.Caption);
        case Source::Fixed:
            break;
    }
    return QString::fromUtf8(text.Text);
}

void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
}

const QColor KeyColour{0x80, 0x80, 0x80};

// The key to the drawing, in grey on the usage line's right, where no other text is: from
// past "％です。" to a few pixels before the frame's right edge.
constexpr int KeyMarkLeft = 152;
constexpr int KeyMarkTop = 164;

// The marks stand on the sheet-size line, right of "622 x 438", where no other text is.
constexpr QPoint GainMarkOffset{124, 3};
constexpr QPoint BestMarkOffset{160, 3};

// A small badge, hidden until a calculation sets it.
QLabel* MakeMark(QWidget* form, QPoint at, const QString& text, const QColor& colour, const QString& name)
{
    QLabel* mark = MakeLabel(form, at, text);
    mark->setObjectName(name);
    mark->setContentsMargins(3, 0, 3, 0);
    mark->resize(mark->sizeHint());
    QPalette colours = mark->palette();
    colours.setColor(QPalette::Window, colour);
    colours.setColor(QPalette::WindowText, Qt::white);
    mark->setPalette(colours);
    mark->setAutoFillBackground(true);
    mark->hide();
    return mark;
}

}  // namespace

PanelShape PanelShape::Of(const Catalogue& sheets, const QFont& font)
{
    // No job has more pieces than its sheet's area holds of the smallest plausible piece.
    std::int64_t mostPieces = 0;
    int sideDigits = DesignedSideDigits;
    double captionEnd = 0;
    const QFontMetricsF exact(font);
    const QFontMetrics metrics(font);
    for (const SheetSpec& sheet : sheets) {
        mostPieces = std::max(mostPieces, std::int64_t{sheet.LongSide} * sheet.ShortSide / MinPieceArea);
        sideDigits = std::max(sideDigits, int(QString::number(sheet.LongSide).size()));
        captionEnd = std::max(captionEnd, CaptionText.Offset.x() + exact.horizontalAdvance(EngineText(sheet.Caption)));
    }
    const auto digits = [&exact](qsizetype n) { return exact.horizontalAdvance(QString(n, QLatin1Char('0'))); };
    PanelShape shape;
    shape.SideShift = int(std::ceil(digits(sideDigits - DesignedSideDigits)));
    // The count is aligned right in its field: a blank between the caption and its widest figure.
    const FieldPlace& count = FieldPlaces[0];
    const double countStart = count.Offset.x() + count.Width - digits(QString::number(mostPieces).size());
    shape.CaptionShift =
        int(std::ceil(std::max(0.0, captionEnd + exact.horizontalAdvance(QLatin1Char(' ')) - countStart)));
    shape.Width = std::max(DesignedWidth, CountWords.Offset.x() + shape.CaptionShift +
                                              metrics.horizontalAdvance(QString::fromUtf8(CountWords.Text)) + RightGap);
    return shape;
}

QStringList SheetPanel::FieldNames(const QString& prefix)
{
    QStringList names;
    for (const FieldPlace& place : FieldPlaces)
        names << prefix + QString::fromLatin1(place.Key);
    return names;
}

SheetPanel::SheetPanel(QWidget* form, const SheetSpec& sheet, const PanelPlacement& placement, const PanelShape& shape,
                       const QKeySequence& key)
    : Frame(placement.Frame)
{
    auto* bevel = new QFrame(form);
    bevel->setObjectName(placement.Bevel);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(1);
    bevel->setGeometry(placement.Frame);
    bevel->lower();

    const QPoint corner = placement.Frame.topLeft();
    for (const StaticText& text : StaticTexts)
        MakeLabel(form, corner + text.Offset + QPoint(ShiftOf(text.By, shape), 0), TextOf(text, sheet));

    Q_ASSERT(placement.Fields.size() == qsizetype(Fields.size()));
    const int line = form->fontMetrics().height();
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        const FieldPlace& place = FieldPlaces[i];
        const int width = place.Width + (place.WidensWithSides ? shape.SideShift : 0);
        Fields[i] = MakeField(form, {corner + place.Offset + QPoint(ShiftOf(place.By, shape), 0), QSize(width, line)});
        Fields[i]->setObjectName(placement.Fields[qsizetype(i)]);
        if (place.Red)
            SetTextColour(Fields[i], Qt::red);
    }
    Fields[UsageField]->setToolTip(QString::fromUtf8(PanelWords::UsageMeaning));

    // Over the bevel, drawing only its border: the texts inside stay visible and clicks go
    // through to the window.
    const QString& bevelName = placement.Bevel;
    Highlight = new QFrame(form);
    Highlight->setObjectName(bevelName + QStringLiteral("Highlight"));
    Highlight->setFrameStyle(QFrame::Box | QFrame::Plain);
    Highlight->setLineWidth(2);
    QPalette colours = Highlight->palette();
    colours.setColor(QPalette::WindowText, BestColour);
    Highlight->setPalette(colours);
    Highlight->setAttribute(Qt::WA_TransparentForMouseEvents);
    Highlight->setGeometry(placement.Frame);
    Highlight->hide();
    BestMark =
        MakeMark(form, corner + BestMarkOffset, QStringLiteral("最適"), BestColour, bevelName + QStringLiteral("Best"));
    BestMark->setToolTip(QStringLiteral("正味使用率（ドブを除く、面付けした仕上がりの面積）が最も高い用紙"));
    GainMark = MakeMark(form, corner + GainMarkOffset, QString(), GainColour, bevelName + QStringLiteral("Gain"));

    const QString keyText = key.toString(QKeySequence::NativeText);
    const QString window = QString::fromUtf8(Words::LayoutWindow);
    const QString howToOpen = key.isEmpty() ? QStringLiteral("クリックで%1を開きます").arg(window)
                                            : QStringLiteral("クリックまたは %1 で%2を開きます").arg(keyText, window);
    bevel->setToolTip(howToOpen);
    KeyMark = MakeField(
        form, {corner + QPoint(KeyMarkLeft, KeyMarkTop), QSize(Frame.width() - RightGap - KeyMarkLeft, line)});
    KeyMark->setObjectName(bevelName + QStringLiteral("Key"));
    KeyMark->setText(keyText);
    KeyMark->setToolTip(howToOpen);
    SetTextColour(KeyMark, KeyColour);
    KeyMark->hide();
}

void SheetPanel::Show(const SheetReport& report, const JobInput& job, const SheetSpec& sheet)
{
    for (std::size_t i = 0; i < Fields.size(); ++i)
        Fields[i]->setText(QString::fromStdString(report.*FieldPlaces[i].Text));
    Fields[CountField]->setToolTip(QStringLiteral("面付け: ") + EngineText(NameOf(job.Gutters).Text));
    const std::int32_t taken = BiteOn(sheet, job.GripperBite);
    Fields[EffectiveShortField]->setToolTip(taken < job.GripperBite ? BiteCapText(taken, job.GripperBite) : QString());
    KeyMark->show();
}

void SheetPanel::Clear()
{
    for (QLabel* field : Fields)
        field->clear();
    Fields[CountField]->setToolTip(QString());
    Fields[EffectiveShortField]->setToolTip(QString());
    KeyMark->hide();
}

bool SheetPanel::Contains(QPoint at) const
{
    return Frame.contains(at);
}

void SheetPanel::SetBest(bool best)
{
    Highlight->setVisible(best);
    BestMark->setVisible(best);
}

void SheetPanel::SetGain(const OptimalLayout* optimal)
{
    const bool gains = optimal && optimal->Gain() > 0;
    if (gains) {
        SetLabelText(GainMark, EngineText(GainText(optimal->Gain())));
        GainMark->setToolTip(OptimalOfferText(*optimal));
    }
    GainMark->setVisible(gains);
}

}  // namespace tavrino
