// Every window on a screen of the size TAVRINO_TEST_SCREEN names ("1280x1024"), at the scale
// the environment sets: its frame inside the screen's available area, its buttons and its
// table's last row and column shown within it.
#include "shopsheets.h"
#include "ui/AboutBox.h"
#include "ui/LayoutDialog.h"
#include "ui/PaperDialog.h"
#include "ui/SheetsDialog.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tavrino;

namespace {

// The window's frame inside its screen's available area, and each of `widgets` shown whole in it.
void CheckFits(const QWidget& window, const QList<const QWidget*>& widgets)
{
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1: frame %2,%3 %4×%5 in %6×%7")
                                                  .arg(window.objectName())
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())
                                                  .arg(area.width())
                                                  .arg(area.height())));
    for (const QWidget* widget : widgets) {
        QVERIFY(widget->isVisible());
        // Not cut by any widget it stands in, such as the part of a scrolled area on show.
        for (const QWidget* outer = widget->parentWidget(); outer; outer = outer->parentWidget()) {
            QVERIFY2(outer->rect().contains(QRect(widget->mapTo(outer, QPoint(0, 0)), widget->size())),
                     qPrintable(widget->objectName()));
            if (outer == &window)
                break;
        }
        const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        QVERIFY2(window.geometry().contains(global), qPrintable(widget->objectName()));
    }
}

// Every cell of the table shown whole, each column shown wider than its texts.
void CheckTable(const QTableWidget& table)
{
    QVERIFY(table.rowCount() > 0);
    const QRect shown = table.viewport()->rect();
    const QModelIndex last = table.model()->index(table.rowCount() - 1, table.columnCount() - 1);
    QVERIFY2(shown.contains(table.visualRect(last)), qPrintable(table.objectName()));
    QVERIFY(shown.contains(table.visualRect(table.model()->index(0, 0))));
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = 0; column < table.columnCount(); ++column)
            if (const QTableWidgetItem* item = table.item(row, column); item && !table.isColumnHidden(column))
                QVERIFY2(table.fontMetrics().horizontalAdvance(item->text()) < table.columnWidth(column),
                         qPrintable(item->text()));
}

template <typename T>
T* Child(const QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// `check` on the modal window that `open` brings up, which is then closed.
void OnModal(const std::function<void()>& open, const std::function<void(QWidget&)>& check)
{
    bool checked = false;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        QVERIFY(window);
        check(*window);
        checked = true;
        window->close();
    });
    open();
    QVERIFY(checked);
}

}  // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private:
    // The work window for `sheets` after a job, with the drawing and paper windows it opens.
    void CheckWorkWindow(const Catalogue& sheets)
    {
        TForm3 form(nullptr, sheets);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        CheckFits(form, {Child<QPushButton>(form, "Button1"), Child<QPushButton>(form, "Button2")});
        Child<QLineEdit>(form, "Edit1")->setText(QStringLiteral("91"));
        Child<QLineEdit>(form, "Edit2")->setText(QStringLiteral("55"));
        form.Button1Click();
        OnModal([&] { form.OpenLayout(0); },
                [](QWidget& drawing) {
                    CheckFits(drawing,
                              {Child<QPushButton>(drawing, "ButtonClose"), Child<QPushButton>(drawing, "ButtonPaper"),
                               Child<QPushButton>(drawing, "ButtonPng"), Child<QWidget>(drawing, "LayoutView")});
                });
        OnModal([&] { form.OpenPaper(); },
                [](QWidget& paper) {
                    const auto* table = Child<QTableWidget>(paper, "PaperTable");
                    CheckFits(paper, {table, Child<QLineEdit>(paper, "PriceEdit")});
                    CheckTable(*table);
                });
        OnModal([&] { form.EditSheets(); },
                [](QWidget& sheetsWindow) {
                    const auto* table = Child<QTableWidget>(sheetsWindow, "SheetTable");
                    CheckFits(sheetsWindow, {table, Child<QPushButton>(sheetsWindow, "StandardButton"),
                                             Child<QWidget>(sheetsWindow, "Answer")});
                    CheckTable(*table);
                });
    }

private slots:
    // The screen the environment asked for, so that the cases below are on it.
    void screenAsConfigured()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
        QCOMPARE(QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height()),
                 qEnvironmentVariable("TAVRINO_TEST_SCREEN"));
    }

    void standardSheets() { CheckWorkWindow(SheetCatalogue); }

    void twelveSheets() { CheckWorkWindow(ShopSheets); }

    void smallWindows()
    {
        const QTemporaryDir dir;
        TForm1 launcher(dir.filePath(QStringLiteral("tavrino.INI")).toStdString());
        TForm4 quit(launcher);
        TAboutBox about;
        for (QWidget* window :
             {static_cast<QWidget*>(&launcher), static_cast<QWidget*>(&quit), static_cast<QWidget*>(&about)}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // The designed buttons overlap the window's edge by a pixel: each is shown in it.
            const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
            QVERIFY(!buttons.isEmpty());
            for (const QPushButton* button : buttons)
                QVERIFY(button->isVisible() && window->rect().intersects(button->geometry()));
            CheckFits(*window, {});
            window->hide();
        }
    }
};

QTEST_MAIN(ScreenFitTest)
#include "screenfit_test.moc"
