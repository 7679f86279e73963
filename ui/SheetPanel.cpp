#include "ui/SheetPanel.h"

#include "platform/label.h"
#include "ui/EngineText.h"
#include "ui/LayoutTexts.h"

#include <QFrame>
#include <QLabel>

#include <string>

namespace tavrino {

namespace {

// Where the panel's static texts stand; three of them come from the sheet itself.
enum class Source { Fixed, LongSide, ShortSide, Caption };

struct StaticText {
    QPoint Offset;
    Source From;
    const char* Text = "";
};

constexpr StaticText StaticTexts[] = {
    {{12, 4}, Source::LongSide},
    {{36, 4}, Source::Fixed, "x"},
    {{48, 4}, Source::ShortSide},
    {{20, 24}, Source::Caption},
    {{96, 24}, Source::Fixed, "面付きです。"},
    {{32, 48}, Source::LongSide},
    {{116, 48}, Source::Fixed, "列"},
    {{32, 64}, Source::ShortSide},
    {{116, 64}, Source::Fixed, "列"},
    {{20, 84}, Source::Fixed, "左右が計"},
    {{112, 84}, Source::Fixed, "mm余ります。"},
    {{20, 100}, Source::Fixed, "天地が計"},
    {{112, 100}, Source::Fixed, "mm余ります。"},
    {{12, 124}, Source::Fixed, "有効実寸法"},
    {{92, 144}, Source::Fixed, "x"},
    {{156, 144}, Source::Fixed, "mm"},
    {{24, 164}, Source::Fixed, "使用率"},
    {{108, 164}, Source::Fixed, "％です。"},
};

// The result fields, in the order of the SheetReport texts.
struct FieldPlace {
    QPoint Offset;
    std::string SheetReport::*Text;
    bool Red;
};

constexpr std::array<FieldPlace, 10> FieldPlaces{{
    {{76, 24}, &SheetReport::Count, true},
    {{76, 100}, &SheetReport::TopBottom, false},
    {{76, 84}, &SheetReport::LeftRight, false},
    {{72, 164}, &SheetReport::UsageRate, true},
    {{44, 144}, &SheetReport::EffectiveLong, false},
    {{108, 144}, &SheetReport::EffectiveShort, false},
    {{100, 48}, &SheetReport::CountLong, false},
    {{100, 64}, &SheetReport::CountShort, false},
    {{64, 48}, &SheetReport::LengthLong, false},
    {{64, 64}, &SheetReport::LengthShort, false},
}};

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

void PaintRed(QLabel* label)
{
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(colours);
}

const QColor BestColour{0xe0, 0x70, 0x00};
const QColor GainColour{0x2f, 0x5f, 0x9f};

// The marks stand on the sheet-size line, right of "622 x 438", where no other text is.
constexpr QPoint GainMarkOffset{124, 3};
constexpr QPoint BestMarkOffset{160, 3};

// A small badge, hidden until a calculation sets it.
QLabel* MakeMark(QWidget* form, QPoint at, const QString& text, const QColor& colour,
                 const QString& name)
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

SheetPanel::SheetPanel(QWidget* form, const SheetSpec& sheet, const PanelPlacement& placement)
    : Frame(placement.Frame)
{
    auto* bevel = new QFrame(form);
    bevel->setObjectName(QString::fromLatin1(placement.Bevel));
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(1);
    bevel->setGeometry(placement.Frame);
    bevel->lower();

    const QPoint corner = placement.Frame.topLeft();
    for (const StaticText& text : StaticTexts)
        MakeLabel(form, corner + text.Offset, TextOf(text, sheet));

    const QStringList names = QString::fromLatin1(placement.Fields).split(QLatin1Char(' '));
    Q_ASSERT(names.size() == qsizetype(Fields.size()));
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        Fields[i] = MakeLabel(form, corner + FieldPlaces[i].Offset, QString());
        Fields[i]->setObjectName(names[qsizetype(i)]);
        if (FieldPlaces[i].Red)
            PaintRed(Fields[i]);
    }

    // Over the bevel, drawing only its border: the texts inside stay visible and clicks go
    // through to the window.
    const QString bevelName = QString::fromLatin1(placement.Bevel);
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
    BestMark = MakeMark(form, corner + BestMarkOffset, QStringLiteral("最適"), BestColour,
                        bevelName + QStringLiteral("Best"));
    BestMark->setToolTip(QStringLiteral("使用率が最も高い用紙"));
    GainMark = MakeMark(form, corner + GainMarkOffset, QString(), GainColour,
                        bevelName + QStringLiteral("Gain"));
}

void SheetPanel::Show(const SheetReport& report)
{
    for (std::size_t i = 0; i < Fields.size(); ++i)
        SetLabelText(Fields[i], QString::fromStdString(report.*FieldPlaces[i].Text));
}

void SheetPanel::Clear()
{
    for (QLabel* field : Fields)
        SetLabelText(field, QString());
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
