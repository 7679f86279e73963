#include "ui/SheetWords.h"

#include "ui/EngineText.h"

#include <QStringList>

namespace tavrino {

QString SheetFaultWords(SheetFault fault, std::optional<std::size_t> parent)
{
    switch (fault) {
        case SheetFault::Caption:
            return QStringLiteral("用紙名を 1 行の文字で入れましょう。");
        case SheetFault::Sides:
            return QStringLiteral("長辺と短辺は 1 から %1 までの整数 (mm) で入れましょう。").arg(MaxSheetSide);
        case SheetFault::ShortLonger:
            return QStringLiteral("短辺は長辺より長くできません。");
        case SheetFault::Gripper:
            return QStringLiteral("咥え代は 0 から %1 までの整数 (mm) で入れましょう。").arg(MaxGripper);
        case SheetFault::Parent: {
            QStringList names;
            for (const ParentSheet& sheet : ParentSheets)
                names << EngineText(sheet.Name);
            return QStringLiteral("全紙は%1のどれかか、空にしましょう。").arg(names.join(QStringLiteral("、")));
        }
        case SheetFault::Cuts:
            return QStringLiteral("取り数は 1 から %1 までの整数で入れましょう。").arg(MaxCuts);
        case SheetFault::LargerThanParent:
            break;
    }
    return parent ? QStringLiteral("用紙が全紙 %1 より大きくなっています。").arg(EngineText(ParentSheets[*parent].Name))
                  : QStringLiteral("用紙が全紙より大きくなっています。");
}

QString TariffFaultWords()
{
    QStringList names;
    for (const TariffField& field : TariffFields)
        names << EngineText(field.Label);
    return QStringLiteral("%1は 0 から %2 までの整数 (円) で、四つとも入れるか、四つとも空にしましょう。")
        .arg(names.join(QStringLiteral("・")))
        .arg(MaxTariffYen);
}

QString ShopFileProblem(const QString& fileName, const ShopFileError& error)
{
    return QStringLiteral("%1 の %2 行目 (%3): %4\n直すまで標準の用紙で計算します。")
        .arg(fileName)
        .arg(error.Line)
        .arg(QString::fromStdString(error.Key))
        .arg(error.OfTariff ? TariffFaultWords() : SheetFaultWords(error.Fault, std::nullopt));
}

}  // namespace tavrino
