// Renders the windows offscreen into PNG files, so the layout can be looked at without a
// display: tavrino-screenshots <directory>. Run with QT_SCALE_FACTOR=2 for a screen of twice
// the density.
#include "widgets/fonts.h"
#include "widgets/updownbox.h"
#include "ui/AboutBox.h"
#include "ui/LayoutDialog.h"
#include "ui/LayoutView.h"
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

    // Panels where a guillotine layout holds more, marked "+k"; then jobs whose figures are
    // the widest: long decimals, three-digit counts, lengths of four digits and in E notation.
    struct Job {
        const char* Height;
        const char* Width;
        std::array<int, 4> Settings;  // the up-downs' positions
        const char* Name;
    };
    const std::array<Job, 7> jobs{{
        {"120", "90", {0, 0, 2, 0}, "work-120x90.png"},
        {"148.5", "105", {3, 3, 3, 5}, "work-148.5x105-gutters.png"},
        {"60.125", "20", {0, 0, 0, 0}, "work-60.125x20-trim0.png"},
        {"16", "80", {0, 0, 2, 0}, "work-16x80.png"},
        {"9999", "20", {0, 0, 2, 0}, "work-9999x20.png"},
        {"10000", "20.5", {0, 0, 2, 0}, "work-10000x20.5.png"},
        {"12345", "20", {0, 0, 2, 0}, "work-12345x20.png"},
    }};
    for (const Job& job : jobs) {
        for (std::size_t i = 0; i < job.Settings.size(); ++i)
            form.findChild<tavrino::UpDown*>(QStringLiteral("UpDown%1").arg(i + 1))->setPosition(job.Settings[i]);
        form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QString::fromLatin1(job.Height));
        form.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QString::fromLatin1(job.Width));
        form.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        saved = Save(form, dir, QString::fromLatin1(job.Name)) && saved;
    }

    // The drawing window: the first worked example, a job with gutters, one in its mixed layout,
    // one in its best guillotine layout with the cuts numbered, one that does not fit, A6 in the
    // halves of 打ち返し and くわえ返し, the best guillotine layout of 打ち返し's half, and a die-cut
    // layout that beats the cuts. Every layout as the window lays it, the die-cut one searched to
    // its end so that the pictures do not depend on the machine's speed.
    struct Drawing {
        tavrino::JobInput Job;
        std::size_t Sheet;
        const char* View;
        QString Name;
        int Method = 0;  // of MethodViews: the whole sheet, turn's halves, tumble's
    };
    const std::array<Drawing, 9> drawings{{
        {{.PieceHeight = 297, .PieceWidth = 210}, 0, "GridView", QStringLiteral("layout-297x210.png")},
        {{91, 55, 3, 3, 3, 5}, 0, "GridView", QStringLiteral("layout-91x55-gutters.png")},
        {{.PieceHeight = 120, .PieceWidth = 90}, 0, "MixedView", QStringLiteral("layout-120x90-mixed.png")},
        {{91, 55, 3, 3, 3, 0}, 1, "OptimalView", QStringLiteral("layout-91x55-optimal.png")},
        {{.PieceHeight = 700, .PieceWidth = 500}, 0, "GridView", QStringLiteral("layout-700x500-none.png")},
        {{.PieceHeight = 148, .PieceWidth = 105}, 0, "GridView", QStringLiteral("layout-148x105-turn.png"), 1},
        {{.PieceHeight = 148, .PieceWidth = 105}, 0, "GridView", QStringLiteral("layout-148x105-tumble.png"), 2},
        {{91, 55, 3, 3, 3, 0}, 1, "OptimalView", QStringLiteral("layout-91x55-optimal-turn.png"), 1},
        {{53, 40, 0, 0, 3, 0}, 3, "AnyView", QStringLiteral("layout-53x40-any.png")},
    }};
    for (const Drawing& drawing : drawings) {
        const tavrino::SheetFigures figures =
            tavrino::EvaluateSheet(drawing.Job, tavrino::SheetCatalogue[drawing.Sheet]);
        tavrino::TLayoutDialog window;
        window.ShowJob(drawing.Job);
        window.ShowSheet(tavrino::SheetCatalogue[drawing.Sheet], tavrino::ReportSheet(drawing.Job, figures, "."),
                         tavrino::PlaceSheet(drawing.Job, tavrino::SheetCatalogue[drawing.Sheet], figures,
                                             tavrino::Layouts::Any, std::nullopt));
        window.findChild<QRadioButton*>(QString::fromLatin1(drawing.View))->setChecked(true);
        window.findChild<QRadioButton*>(tavrino::MethodViews()[std::size_t(drawing.Method)].Button)->setChecked(true);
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
