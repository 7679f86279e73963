// The yardstick for the program's start: the smallest Qt window of the launcher's size with three
// tool buttons where the launcher has its picture buttons, nothing else.
#include <QApplication>
#include <QToolButton>
#include <QWidget>

#include <array>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("reference"));
    window.setFixedSize(142, 80);
    constexpr std::array<QRect, 3> places{{{0, 0, 73, 45}, {72, 0, 69, 45}, {0, 44, 141, 37}}};
    for (const QRect place : places)
        (new QToolButton(&window))->setGeometry(place);
    window.show();
    return QApplication::exec();
}
