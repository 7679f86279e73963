// Opening a modal window from a test: the action under test runs the window's own event loop,
// so whatever happens while the window is up happens in a timer that fires inside that loop.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrino::test {

// Runs `open` and, once a modal window is up, hands it to `whileUp`, which is to close it.
// Returns the window that was modal while `open` ran, or nullptr when none came up; a message
// box is gone by then, so the result serves to compare only. A window that `whileUp` leaves
// open is closed, so that `open` returns.
inline const QWidget* WhileModal(const std::function<void()>& open, const std::function<void(QWidget&)>& whileUp)
{
    const QWidget* seen = nullptr;
    QTimer probe;
    probe.setSingleShot(true);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const QPointer<QWidget> modal = QApplication::activeModalWidget();
        seen = modal.data();
        if (!modal)
            return;
        whileUp(*modal);
        if (modal && modal->isVisible())
            modal->close();
    });
    probe.start(0);
    open();
    QApplication::processEvents();  // when nothing became modal, the probe fires here
    return seen;
}

// Runs `road` inside the application's message loop, as the program runs. True when the loop
// ended because the last window closed, as the program ends; false when `road` left it running.
inline bool EndsTheProgram(const std::function<void()>& road)
{
    const auto running = std::make_shared<bool>(true);
    QTimer::singleShot(0, qApp, [&road, running] {
        road();
        // Queued behind whatever `road` asked for, so that a quit comes first.
        QMetaObject::invokeMethod(
            qApp,
            [running] {
                if (*running)
                    QApplication::exit(1);
            },
            Qt::QueuedConnection);
    });
    const bool ended = QApplication::exec() == 0;
    *running = false;
    return ended;
}

}  // namespace tavrino::test
