// Renders the windows offscreen into PNG files, so the layout can be looked at without a
// display: tavrino-screenshots <directory>.
#include "platform/fonts.h"
#include "ui/AboutBox.h"
#include "ui/LayoutDialog.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <array>
#include <cstdio>
#include <utility>

namespace {

bool Save(QWidget& widget, const QDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tavrino::RegisterFontSubstitutions();
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(dir.path()));
        return 1;
    }

    tavrino::TForm3 form;
    form.show();
    QApplication::processEvents();
    bool saved = Save(form, dir, QStringLiteral("work-empty.png"));

    form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("297"));
    form.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("210"));
    form.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    saved = Save(form, dir, QStringLiteral("work-297x210.png")) && saved;

    // The panels where a guillotine layout holds more, marked "+k".
    form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("120"));
    form.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("90"));
    form.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    saved = Save(form, dir, QStringLiteral("work-120x90.png")) && saved;

    // The drawing window: the first worked example, a job with gutters, one in its mixed layout
    // and one in its best guillotine layout, with the cuts numbered.
    struct Drawing {
        tavrino::JobInput Job;
        std::size_t Sheet;
        const char* View;
        QString Name;
    };
    const std::array<Drawing, 4> drawings{{
        {{.PieceHeight = 297, .PieceWidth = 210}, 0, "GridView", QStringLiteral("layout-297x210.png")},
        {{91, 55, 3, 3, 3, 5}, 0, "GridView", QStringLiteral("layout-91x55-gutters.png")},
        {{.PieceHeight = 120, .PieceWidth = 90}, 0, "MixedView", QStringLiteral("layout-120x90-mixed.png")},
        {{91, 55, 3, 3, 3, 0}, 1, "OptimalView", QStringLiteral("layout-91x55-optimal.png")},
    }};
    for (const Drawing& drawing : drawings) {
        const tavrino::SheetFigures figures =
            tavrino::EvaluateSheet(drawing.Job, tavrino::SheetCatalogue[drawing.Sheet]);
        tavrino::TLayoutDialog window;
        window.ShowSheet(drawing.Sheet, tavrino::ReportSheet(drawing.Job, figures, "."),
                         tavrino::PlaceSheet(drawing.Job, drawing.Sheet, figures, tavrino::Layouts::Optimal));
        window.findChild<QRadioButton*>(QString::fromLatin1(drawing.View))->setChecked(true);
        window.show();
        QApplication::processEvents();
        saved = Save(window, dir, drawing.Name) && saved;
    }

    // The message for text that is not a number, caught while it is up.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        saved = box && Save(*box, dir, QStringLiteral("work-message.png")) && saved;
        if (box)
            box->close();
    });
    form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("297mm"));
    form.findChild<QPushButton*>(QStringLiteral("Button1"))->click();

    // The launcher reads its place from a file in the output directory, which it never writes:
    // it is not closed.
    tavrino::TForm1 launcher(dir.filePath(QStringLiteral("tavrino.INI")).toStdString());
    tavrino::TForm4 quit(launcher);
    tavrino::TAboutBox about;
    const std::array<std::pair<QWidget*, QString>, 3> small{{
        {&launcher, QStringLiteral("launcher.png")},
        {&quit, QStringLiteral("quit.png")},
        {&about, QStringLiteral("about.png")},
    }};
    for (const auto& [window, name] : small) {
        window->show();
        QApplication::processEvents();
        saved = Save(*window, dir, name) && saved;
    }
    return saved ? 0 : 1;
}
