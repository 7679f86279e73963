// The quit confirmation: "close" ends the program by closing the launcher, "No." returns to it.
#pragma once

#include "widgets/deferreddialog.h"

class QPushButton;

namespace tavrino {

class TForm4 : public DeferredDialog {
    Q_OBJECT
public:
    // `launcher` is the main window that "close" closes.
    explicit TForm4(QWidget& launcher);

    // close: closes this window, then the launcher (which saves its position and ends the run).
    void BitBtn1Click();
    // No.: closes this window; the launcher stays. The close box and Escape do the same.
    void BitBtn2Click();

private:
    // The two picture buttons, made on the first showing.
    void MakeContents() override;

    QWidget& Launcher;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

}  // namespace tavrino
