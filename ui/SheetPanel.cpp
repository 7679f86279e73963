#include "ui/SheetPanel.h"

#include "platform/label.h"
#include "ui/EngineText.h"
#include "ui/LayoutTexts.h"
#include "ui/Marks.h"
#include "ui/PanelWords.h"

#include <QFrame>
#include <QKeySequence>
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

// "面付きです。" and "列" stand right of their designed places (96 and 116), where the widest
// figures before them leave a blank.
constexpr StaticText StaticTexts[] = {
    {{12, 4}, Source::LongSide},
    {{36, 4}, Source::Fixed, PanelWords::By},
    {{48, 4}, Source::ShortSide},
    {{20, 24}, Source::Caption},
    {{111, 24}, Source::Fixed, PanelWords::Fits},
    {{32, 48}, Source::LongSide},
    {{152, 48}, Source::Fixed, PanelWords::Columns},
    {{32, 64}, Source::ShortSide},
    {{152, 64}, Source::Fixed, PanelWords::Columns},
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
// "99.99") 34, an effective side (three digits) 23.
struct FieldPlace {
    QPoint Offset;
    int Width;
    std::string SheetReport::*Text;
    bool Red;
};

constexpr std::array<FieldPlace, 10> FieldPlaces{{
    {{76, 24}, 31, &SheetReport::Count, true},
    {{74, 100}, 34, &SheetReport::TopBottom, false},
    {{74, 84}, 34, &SheetReport::LeftRight, false},
    {{70, 164}, 34, &SheetReport::UsageRate, true},
    {{44, 144}, 23, &SheetReport::EffectiveLong, false},
    {{108, 144}, 23, &SheetReport::EffectiveShort, false},
    {{117, 48}, 31, &SheetReport::CountLong, false},
    {{117, 64}, 31, &SheetReport::CountShort, false},
    {{58, 48}, 56, &SheetReport::LengthLong, false},
    {{58, 64}, 56, &SheetReport::LengthShort, false},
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
constexpr int KeyMarkRightGap = 6;
constexpr int KeyMarkTop = 164;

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

SheetPanel::SheetPanel(QWidget* form, const SheetSpec& sheet, const PanelPlacement& placement,
                       const QKeySequence& key)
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
    const int line = form->fontMetrics().height();
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        const FieldPlace& place = FieldPlaces[i];
        Fields[i] = MakeField(form, {corner + place.Offset, QSize(place.Width, line)});
        Fields[i]->setObjectName(names[qsizetype(i)]);
        if (place.Red)
            SetTextColour(Fields[i], Qt::red);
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

    const QString keyText = key.toString(QKeySequence::NativeText);
    const QString howToOpen = QStringLiteral("クリックまたは %1 で配置図を開きます").arg(keyText);
    bevel->setToolTip(howToOpen);
    KeyMark = MakeField(form, {corner + QPoint(KeyMarkLeft, KeyMarkTop),
                               QSize(Frame.width() - KeyMarkRightGap - KeyMarkLeft, line)});
    KeyMark->setObjectName(bevelName + QStringLiteral("Key"));
    KeyMark->setText(keyText);
    KeyMark->setToolTip(howToOpen);
    SetTextColour(KeyMark, KeyColour);
    KeyMark->hide();
}

void SheetPanel::Show(const SheetReport& report)
{
    for (std::size_t i = 0; i < Fields.size(); ++i)
        Fields[i]->setText(QString::fromStdString(report.*FieldPlaces[i].Text));
    KeyMark->show();
}

void SheetPanel::Clear()
{
    for (QLabel* field : Fields)
        field->clear();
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
