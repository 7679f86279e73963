// A window that makes its contents on its first showing.
#include "widgets/deferreddialog.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrino::test {
namespace {

// Counts each MakeContents call and keeps the label it makes, so the test can check that contents
// are made once and shown with the window.
class CountingDialog : public DeferredDialog {
public:
    int Made = 0;
    QLabel* Label = nullptr;

protected:
    void MakeContents() override
    {
        ++Made;
        Label = new QLabel(QStringLiteral("made"), this);
    }
};

TEST(DeferredDialog, MakesItsContentsOnceAsItIsFirstShown)
{
    CountingDialog dialog;
    // A hide before any show must not make contents: Made stays 0 and the dialog has no child
    // widgets.
    dialog.hide();
    EXPECT_EQ(dialog.Made, 0) << "hiding is not showing";
    EXPECT_TRUE(dialog.findChildren<QWidget*>().isEmpty());

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.Made, 1);
    ASSERT_NE(dialog.Label, nullptr);
    EXPECT_TRUE(dialog.Label->isVisible()) << "shown with the window";

    // Showing again after a hide must not make contents a second time: Made stays 1 and only one
    // label exists.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.Made, 1);
    EXPECT_EQ(dialog.findChildren<QLabel*>().size(), 1);
}

}  // namespace
}  // namespace tavrino::test
