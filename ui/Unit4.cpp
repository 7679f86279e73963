#include "ui/Unit4.h"

#include "widgets/formlook.h"
#include "widgets/picturebutton.h"

#include <QPushButton>

namespace tavrino {

TForm4::TForm4(QWidget& launcher)
    : DeferredDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowCloseButtonHint),
      Launcher(launcher)
{
    setObjectName(QStringLiteral("Form4"));
    // The caption is empty. Qt puts the application name in a title left empty, so the title
    // is one blank.
    setWindowTitle(QStringLiteral(" "));
    setFixedSize(104, 73);
    move(323, 252);
    FillWithButtonFace(*this);
}

void TForm4::MakeContents()
{
    BitBtn1 = MakePictureButton(this, {"BitBtn1", {0, 0, 101, 53}, ":/close.svg", {75, 46}});
    BitBtn2 = MakePictureButton(this, {"BitBtn2", {0, 52, 101, 21}, ":/no.svg", {75, 17}});
    connect(BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm4::BitBtn2Click);
}

void TForm4::BitBtn1Click()
{
    close();
    Launcher.close();
}

void TForm4::BitBtn2Click()
{
    close();
}

}  // namespace tavrino
