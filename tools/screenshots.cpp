// Renders the windows offscreen into PNG files, so the layout can be looked at without a
// display: tavrino-screenshots <directory>.
#include "platform/fonts.h"
#include "ui/AboutBox.h"
#include "ui/LayoutDialog.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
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

    // Three panels where a mixed layout holds more, marked "+k".
    form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("120"));
    form.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("90"));
    form.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    saved = Save(form, dir, QStringLiteral("work-120x90.png")) && saved;

    // The drawing window on "Ａ判半裁": the first worked example, a job with gutters, and one
    // whose mixed layout is switched on.
    struct Drawing {
        tavrino::JobInput Job;
        bool Mixed;
        QString Name;
    };
    const std::array<Drawing, 3> drawings{{
        {{.PieceHeight = 297, .PieceWidth = 210}, false, QStringLiteral("layout-297x210.png")},
        {{91, 55, 3, 3, 3, 5}, false, QStringLiteral("layout-91x55-gutters.png")},
        {{.PieceHeight = 120, .PieceWidth = 90}, true, QStringLiteral("layout-120x90-mixed.png")},
    }};
    for (const Drawing& drawing : drawings) {
        const tavrino::SheetFigures figures =
            tavrino::EvaluateSheet(drawing.Job, tavrino::SheetCatalogue[0]);
        tavrino::TLayoutDialog window;
        window.ShowSheet(0, tavrino::ReportSheet(drawing.Job, figures, "."),
                         tavrino::PlaceSheet(drawing.Job, 0, figures, tavrino::Layouts::Mixed));
        window.findChild<QCheckBox*>(QStringLiteral("MixedSwitch"))->setChecked(drawing.Mixed);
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
