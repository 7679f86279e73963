// A drawing exported as a user exports it, in the program's windows under its application
// object: the configuration folder keeps the position file alone.
#include "windows.h"

#include "tests/widgets/modal.h"
#include "tests/files/scratch.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrino::test {
namespace {

// A missing child is recorded as a failure, but the test goes on with null.
template <class T>
T* Child(QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(Export, LeavesThePositionFileAloneInTheConfigurationFolder)
{
    const ScratchDirectory scratch;
    const std::filesystem::path config = scratch.Path() / "config";
    const std::filesystem::path pictures = scratch.Path() / "home" / "Pictures";
    std::filesystem::create_directories(pictures);
    // HOME points into the scratch directory, so the folder the file dialog offers is known in
    // advance.
    const ScopedEnvironment home("HOME", (scratch.Path() / "home").string());
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", config.string());

    // The profile path lies inside the configuration folder, as the one file expected to remain
    // there.
    Windows windows(config / "tavrino.INI");
    windows.Form1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.Form1));
    // Both strings are filled inside the file dialog and checked only after every window has
    // closed.
    QString folder;
    QString name;
    // お仕事, 91 × 55 and Enter, Alt+1 for the drawing, PNG, and the name the dialog offers.
    WhileModal([&] { QTest::mouseClick(Child<QPushButton>(windows.Form1, "BitBtn1"), Qt::LeftButton); },
               [&](QWidget& work) {
                   ASSERT_TRUE(QTest::qWaitForWindowActive(&work));
                   QTest::keyClicks(Child<QLineEdit>(work, "Edit1"), QStringLiteral("91"));
                   QTest::keyClicks(Child<QLineEdit>(work, "Edit2"), QStringLiteral("55"));
                   QTest::keyClick(Child<QLineEdit>(work, "Edit2"), Qt::Key_Return);
                   // Alt+1 goes to whichever widget has focus after Enter.
                   WhileModal(
                       [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier); },
                       [&](QWidget& drawing) {
                           EXPECT_EQ(drawing.objectName(), QStringLiteral("LayoutDialog"));
                           WhileModal(
                               [&] { QTest::mouseClick(Child<QPushButton>(drawing, "ButtonPng"), Qt::LeftButton); },
                               [&](QWidget& files) {
                                   // The cast assumes the modal window the PNG button opens is a
                                   // QFileDialog.
                                   auto& dialog = static_cast<QFileDialog&>(files);
                                   folder = dialog.directory().absolutePath();
                                   // Qt's widget-based file dialog names its file name field
                                   // fileNameEdit.
                                   name = Child<QLineEdit>(files, "fileNameEdit")->text();
                                   // Accepting keeps the offered folder and name, and the checks
                                   // below expect the export to use both.
                                   static_cast<QDialog&>(dialog).accept();
                               });
                           drawing.close();
                       });
                   work.close();
               });
    // The main window is closed before the folder is listed, so any file written on closing is
    // counted too.
    EXPECT_TRUE(windows.Form1.close());

    EXPECT_EQ(folder.toStdString(), pictures.string());
    // The offered name carries the size as typed, 91x55, and the PNG extension.
    EXPECT_EQ(name.toStdString(), "配置図_Ａ判半裁_91x55_格子.png");
    EXPECT_TRUE(std::filesystem::exists(pictures / name.toStdString()));
    // The export must leave no file of its own in the configuration folder; only the profile may
    // be there.
    EXPECT_EQ(ScratchDirectory::Names(config), std::set<std::string>{"tavrino.INI"});
}

}  // namespace
}  // namespace tavrino::test
