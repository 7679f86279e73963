// The quit confirmation: "close" ends the program by closing the launcher, "No." returns to it.
#pragma once

#include <QDialog>

class QPushButton;

namespace tavrino {

class TForm4 : public QDialog {
    Q_OBJECT
public:
    // `launcher` is the main window that "close" closes.
    explicit TForm4(QWidget& launcher);

    // close: closes this window, then the launcher (which saves its position and ends the run).
    void BitBtn1Click();
    // No.: closes this window; the launcher stays. The close box and Escape do the same.
    void BitBtn2Click();

private:
    QWidget& Launcher;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};

}  // namespace tavrino
