// A value box with its up-down control: the box is a read-only field that only shows the
// position of the up-down bound to it; the up-down steps that position between its limits.
#pragma once

#include <QLineEdit>
#include <QWidget>

class QToolButton;

namespace tavrino {

// Read-only, gray with white text, never focused: the user changes it through its up-down only.
class ValueBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ValueBox(QWidget* parent = nullptr);
};

// Two arrow buttons stacked, up above down. The position stays within [min, max]: a step
// beyond a limit is ignored, it does not wrap. With the focus, the arrow keys step it too.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int min() const { return Min; }
    int max() const { return Max; }
    void setRange(int min, int max);

    int position() const { return Position; }
    void setPosition(int position);  // clamped to the limits

    // The box that shows the position from now on.
    void setAssociate(QLineEdit* box);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Step(int delta);
    void ShowPosition();

    QToolButton* UpButton;
    QToolButton* DownButton;
    QLineEdit* Associate = nullptr;
    int Min = 0;
    int Max = 100;
    int Position = 0;
};

}  // namespace tavrino
