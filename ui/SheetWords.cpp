/*
 * Turns the engine's error records for a sheet row, a price or a line of the shop file into the
 * Japanese sentences the windows show. SheetErrorWords chooses by the fault. A field's rule goes
 * to RuleWords and a price's to TariffFaultWords. A parent that is too small is named only when
 * the caller passes its index. ShopFileProblem puts the file's name and line first, adds the
 * field's key for a Record error, takes the rest from LineWords and ends every message with the
 * note that standard sheets are used until the file is corrected.
 */
#include "ui/SheetWords.h"

#include "ui/EngineText.h"

#include <QStringList>

namespace tavrino {

namespace {

// What the field must be, as the windows ask for it: "長辺は 1 から 2000 までの整数 (mm) で入れま
// しょう。"
QString RuleWords(const SheetFieldRule& rule)
{
    // Every case names the field, so the name is looked up once.
    const QString name = EngineText(rule.Name);
    switch (rule.Kind) {
        case FieldKind::Text:
            return QStringLiteral("%1は 1 行の文字で、前後に空白を置かずに入れましょう。").arg(name);
        case FieldKind::Millimetres:
            return QStringLiteral("%1は %2 から %3 までの整数 (mm) で入れましょう。").arg(name).arg(rule.Min).arg(rule.Max);
        case FieldKind::Count:
            return QStringLiteral("%1は %2 から %3 までの整数で入れましょう。").arg(name).arg(rule.Min).arg(rule.Max);
        // Parent falls through to the list below, which names every parent sheet, joined with "、",
        // so the message offers all the allowed choices.
        case FieldKind::Parent:
            break;
    }
    QStringList names;
    for (const ParentSheet& sheet : ParentSheets)
        names << EngineText(sheet.Name);
    return QStringLiteral("%1は%2のどれかか、空にしましょう。").arg(name, names.join(QStringLiteral("、")));
}

// What the line of the file holds that is not the list's, in the windows' words.
QString LineWords(const ShopFileError& error)
{
    using Kind = ShopFileError::Kind;
    // Only the cases that name a section or a key use it.
    const QString name = QString::fromStdString(error.Name);
    switch (error.Of) {
        case Kind::Record:
            return SheetErrorWords(error.Record);
        case Kind::NotText:
            return QStringLiteral("UTF-8 の文字ではありません。");
        case Kind::Utf16:
            return QStringLiteral("UTF-16 で書かれています。UTF-8 で保存しましょう。");
        // Unreadable gets the empty string at the end; ShopFileProblem answers that kind itself
        // before it calls LineWords.
        case Kind::Unreadable:
            break;
        case Kind::Unclosed:
            return QStringLiteral("セクション名の「]」がありません。");
        case Kind::NotASheet:
            // MaxSheets gives the highest section number; with MaxSheets 3 the range reads
            // "[Sheet1] から [Sheet3] まで".
            return QStringLiteral("[%1] は用紙のセクションではありません ([Sheet1] から [Sheet%2] まで)。")
                .arg(name)
                .arg(MaxSheets);
        case Kind::SectionTwice:
            return QStringLiteral("[%1] が二度あります。").arg(name);
        case Kind::KeyTwice:
            return QStringLiteral("%1 がセクションに二度あります。").arg(name);
        case Kind::UnknownKey:
            return QStringLiteral("%1 は用紙のキーではありません。").arg(name);
        case Kind::NotAKey:
            return QStringLiteral("キー=値 の行ではありません。");
        case Kind::ShopValue: {
            QStringList values;
            // The accepted values come from GutterRuleNames, so the message lists exactly the keys
            // the reader knows.
            for (const GutterRuleName& rule : GutterRuleNames)
                values << EngineText(rule.Key);
            return QStringLiteral("[Shop] の %1 は %2 のどちらかにしましょう。").arg(name, values.join(QStringLiteral("・")));
        }
        case Kind::Outside:
            return QStringLiteral("%1 が最初のセクションより前にあります。").arg(name);
        case Kind::Gap:
            return QStringLiteral("[%1] がないのに、その後の用紙があります。").arg(name);
    }
    // Reached for Unreadable and for any Kind outside the cases above.
    return {};
}

}  // namespace

// parent is the index in ParentSheets of the row's chosen parent; only LargerThanParent uses it,
// and without it the message names no parent.
QString SheetErrorWords(const SheetError& error, std::optional<std::size_t> parent)
{
    switch (error.Fault) {
        case SheetFault::Rule:
            return RuleWords(RuleOf(error.Field));
        case SheetFault::TariffPrice:
            return TariffFaultWords(error);
        case SheetFault::TariffClash:
            return QStringLiteral("%1は%2と一緒には入れられません。どちらかを空にしましょう。")
                .arg(EngineText(TariffFields[error.Tariff].Label), EngineText(TariffFields[TiersField].Label));
        case SheetFault::ShortLonger:
            return QStringLiteral("%1は%2より長くできません。")
                .arg(EngineText(RuleOf(SheetField::Short).Name), EngineText(RuleOf(SheetField::Long).Name));
        // LargerThanParent falls through to the return below.
        case SheetFault::LargerThanParent:
            break;
    }
    return parent ? QStringLiteral("用紙が全紙 %1 より大きくなっています。").arg(EngineText(ParentSheets[*parent].Name))
                  : QStringLiteral("用紙が全紙より大きくなっています。");
}

QString TariffFaultWords(const SheetError& error)
{
    const TariffField& field = TariffFields[error.Tariff];
    // A missing price lists the fields by their Need: the Needed ones, joined with "と", must come
    // with the Set fields or the PerSheet ones.
    if (error.Missing) {
        const auto labels = [](TariffNeed need) {
            QStringList names;
            for (const TariffField& f : TariffFields)
                if (f.Need == need)
                    names << EngineText(f.Label);
            return names.join(QStringLiteral("と"));
        };
        return QStringLiteral("料金は%1に、%2か%3を添えて入れるか、すべて空にしましょう。")
            .arg(labels(TariffNeed::Needed), labels(TariffNeed::Set), labels(TariffNeed::PerSheet));
    }
    // The bounds are printed with the decimals of the field's kind, so they read like the input
    // the field accepts.
    const int decimals = DecimalsOf(field.Kind);
    const QString name = EngineText(field.Label);
    const QString least = EngineText(FixedText(field.Min, decimals));
    const QString most = EngineText(FixedText(field.Max, decimals));
    switch (field.Kind) {
        case TariffKind::Yen:
            return QStringLiteral("%1は %2 から %3 までの整数 (円) で入れましょう。").arg(name, least, most);
        case TariffKind::Tiers:
            return QStringLiteral("%1は %2 から %3 までの 0.01 円単位の数で、通し数で変わるときは "
                                  "1.2,5000:0.95 のように入れましょう。")
                .arg(name, least, most);
        case TariffKind::Percent:
            return QStringLiteral("%1は %2 から %3 までの数 (％、小数 2 桁まで) で入れましょう。").arg(name, least, most);
        case TariffKind::Sheets:
            return QStringLiteral("%1は %2 から %3 までの整数 (枚) で入れましょう。").arg(name, least, most);
        // Grams, and any kind not listed, gets the last message.
        case TariffKind::Grams:
            break;
    }
    return QStringLiteral("%1は %2 から %3 までの数 (g/m²、小数 1 桁まで) で入れましょう。").arg(name, least, most);
}

QString ShopFileProblem(const QString& fileName, const ShopFileError& error)
{
    // Both returns below append this note.
    const QString meanwhile = QStringLiteral("\n直すまで標準の用紙で計算します。");
    if (error.Of == ShopFileError::Kind::Unreadable)
        return QStringLiteral("%1 を読めません。").arg(fileName) + meanwhile;
    // A Record error also names its field's key in parentheses, e.g. "file の 12 行目 (key): ", with
    // the words after it.
    const QString where = error.Of == ShopFileError::Kind::Record
                              ? QStringLiteral("%1 の %2 行目 (%3)").arg(fileName).arg(error.Line).arg(EngineText(KeyOf(error.Record)))
                              : QStringLiteral("%1 の %2 行目").arg(fileName).arg(error.Line);
    return where + QStringLiteral(": ") + LineWords(error) + meanwhile;
}

}  // namespace tavrino
