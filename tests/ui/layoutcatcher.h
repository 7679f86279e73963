// Notes what the drawing window shows each time it opens modally, then closes it: keep one alive
// around the click or key under test, as with MessageCatcher.
#pragma once

#include "ui/LayoutDialog.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

// Lines of the drawing as plain text: its figures, or the lines above them.
inline QStringList FigureTexts(
    const tavrino::LayoutPicture& picture,
    std::vector<tavrino::TextLine> tavrino::LayoutPicture::*part = &tavrino::LayoutPicture::Figures)
{
    QStringList lines;
    for (const tavrino::TextLine& line : picture.*part) {
        QString text;
        for (const tavrino::TextRun& run : line)
            text += run.Text;
        lines << text;
    }
    return lines;
}

struct ShownLayout {
    QString Title;
    QStringList Heading;
    QStringList Figures;
};

class LayoutCatcher {
public:
    LayoutCatcher()
    {
        Timer.setInterval(0);
        QObject::connect(&Timer, &QTimer::timeout, [this] { Catch(); });
        Timer.start();
    }

    const QList<ShownLayout>& Shown() const { return Seen; }

private:
    void Catch()
    {
        auto* dialog = qobject_cast<tavrino::TLayoutDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        Seen.append({dialog->windowTitle(), FigureTexts(dialog->Picture(), &tavrino::LayoutPicture::Heading),
                     FigureTexts(dialog->Picture())});
        dialog->reject();
    }

    QTimer Timer;
    QList<ShownLayout> Seen;
};
