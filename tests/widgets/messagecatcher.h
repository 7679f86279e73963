// Closes the message box a handler opens, after noting what it said. Keep one alive around the
// action under test: while a message box runs its own event loop the timer finds it, presses its
// OK button and the action returns.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

struct ShownMessage {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    int Buttons = 0;
    bool HasOk = false;
};

class MessageCatcher {
public:
    MessageCatcher()
    {
        Timer.setInterval(0);
        QObject::connect(&Timer, &QTimer::timeout, [this] { Catch(); });
        Timer.start();
    }

    // Every message box that appeared, in order.
    const QList<ShownMessage>& Messages() const { return Seen; }

private:
    void Catch()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        Seen.append({box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()),
                     box->button(QMessageBox::Ok) != nullptr});
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    QTimer Timer;
    QList<ShownMessage> Seen;
};
