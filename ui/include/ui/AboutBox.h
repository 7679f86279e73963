// The About window: the logo, the product name, the version and the copyright line.
#pragma once

#include "widgets/deferreddialog.h"

class QPushButton;

namespace tavrino {

class TAboutBox : public DeferredDialog {
    Q_OBJECT
public:
    TAboutBox();

    // OK: closes the window, as its close box and Escape do.
    void BitBtn1Click();

protected:
    // Every showing centres the window on the screen of the window it was opened from.
    void showEvent(QShowEvent* event) override;

private:
    // The panel with the logo and the texts, and the OK button, made on the first showing.
    void MakeContents() override;

    QPushButton* BitBtn1 = nullptr;
};

}  // namespace tavrino
