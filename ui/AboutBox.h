// The About window: the logo, the product name, the version and the copyright line.
#pragma once

#include <QDialog>

class QPushButton;

namespace tavrino {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox();

    // OK: closes the window, as its close box and Escape do.
    void BitBtn1Click();

protected:
    // Every showing centres the window on the screen of the window it was opened from.
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* BitBtn1;
};

}  // namespace tavrino
