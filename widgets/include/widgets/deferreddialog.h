// A window that makes its contents when it is first shown rather than when it is created: the
// program creates all its windows at start, and only the launcher shows then, so the texts,
// fonts, metrics and pictures of the others would only hold up its appearing.
#pragma once

#include <QDialog>

namespace tavrino {

class DeferredDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // The first showing makes the contents first, so that they are polished and shown with the
    // window.
    void setVisible(bool visible) override;

protected:
    // Adds the window's widgets; runs once.
    virtual void MakeContents() = 0;

private:
    bool Made = false;
};

}  // namespace tavrino
