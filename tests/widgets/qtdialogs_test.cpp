// Qt's own dialogs under the program's application object: their words in Japanese.
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tavrino::test {
namespace {

TEST(QtDialogs, SpeakJapanese)
{
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("保存"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));

    // The file dialog as the drawing window opens it offscreen: Qt's own widgets.
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(files.windowTitle(), QStringLiteral("名前を付けて保存"));
    const auto* fileName = files.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(fileName, nullptr);
    EXPECT_EQ(fileName->text(), QStringLiteral("ファイル名(&N):"));

    // The print and page set-up dialogs' words, by the contexts Qt looks them up in.
    struct Word {
        const char* Context;
        const char* English;
        const char* Japanese;
    };
    const Word words[] = {
        {"QPrintDialog", "&Options >>", "オプション(&O) >>"},
        {"QPrintDialog", "&Print", "印刷(&P)"},
        {"QPageSetupWidget", "Paper", "用紙"},
    };
    for (const Word& word : words)
        EXPECT_EQ(QCoreApplication::translate(word.Context, word.English), QString::fromUtf8(word.Japanese))
            << word.Context << " " << word.English;
}

}  // namespace
}  // namespace tavrino::test
