// The standard error report: an exception that escapes an event handler is shown in the
// program's message box, and the program goes on.
#include "modal.h"

#include "files/error.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <new>

namespace tavrino::test {
namespace {

// Throws on every user event, or counts it when told not to.
class Handler : public QObject {
public:
    // When set, called for each user event before it is counted, so an exception it throws leaves
    // event before ++Handled and the event goes uncounted.
    std::function<void()> Throw;
    int Handled = 0;

protected:
    // Only QEvent::User is handled here; every other type goes to QObject::event, so the handler's
    // own housekeeping is left alone.
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (Throw)
            Throw();
        ++Handled;
        return true;
    }
};

TEST(StandardErrorReport, ShowsTheMessageOfAnEscapingExceptionAndGoesOn)
{
    struct Case {
        const char* Name;
        std::function<void()> Throw;
        const char* Message;
    };
    // One exception of the program's own, whose message is shown as written, and one from the
    // standard library, shown as "std::bad_alloc".
    const std::array<Case, 2> cases{{
        {"the program's error", [] { throw Error("tavrino.INI に書き込めません"); }, "tavrino.INI に書き込めません"},
        {"a library's exception", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Handler handler;
        handler.Throw = c.Throw;
        QString title;
        QString text;
        int buttons = 0;
        bool handled = true;
        // The report opens its message box modally inside sendEvent, so the second lambda notes
        // the box's title, text and button count, then presses OK so that sendEvent can return.
        const QWidget* const box = WhileModal(
            [&] {
                QEvent event(QEvent::User);
                handled = QCoreApplication::sendEvent(&handler, &event);
            },
            [&](QWidget& window) {
                auto* message = qobject_cast<QMessageBox*>(&window);
                ASSERT_NE(message, nullptr);
                title = message->windowTitle();
                text = message->text();
                buttons = int(message->buttons().size());
                message->button(QMessageBox::Ok)->click();
            });
        EXPECT_NE(box, nullptr);
        EXPECT_EQ(title, QStringLiteral("たぶりの君"));
        EXPECT_EQ(text, QString::fromUtf8(c.Message));
        EXPECT_EQ(buttons, 1);
        // handled starts true, so false here shows that sendEvent returned false for the event
        // whose handler threw.
        EXPECT_FALSE(handled);

        // With Throw cleared, the next user event is counted; it is posted and run through the
        // loop to show events still arrive after the report, and Handled is 1 because the throwing
        // event never reached the count.
        handler.Throw = nullptr;
        QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        EXPECT_EQ(handler.Handled, 1) << "events are delivered after the report";
    }
}

}  // namespace
}  // namespace tavrino::test
