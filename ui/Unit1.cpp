#include "ui/Unit1.h"

#include "cmake/identity.h"
#include "widgets/application.h"
#include "widgets/formlook.h"
#include "widgets/picturebutton.h"
#include "widgets/screenplace.h"
#include "ui/AboutBox.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>

#include <array>

namespace tavrino {

namespace {

constexpr QSize ClientSize{142, 80};
constexpr QPoint DefaultPlace{550, 36};
constexpr const char* Section = "PST";

struct LauncherButton {
    PictureButtonDesign Design;
    const char* ToolTip;
};

// In tab order.
constexpr std::array<LauncherButton, 3> Buttons{{
    {{"BitBtn1", {0, 0, 73, 45}, ":/egg.svg", {33, 35}}, "お仕事"},
    {{"BitBtn2", {72, 0, 69, 45}, ":/chicken-bucket.svg", {43, 43}}, "おしまい"},
    {{"BitBtn3", {0, 44, 141, 37}, ":/fried-egg.svg", {66, 20}}, "について"},
}};

QPushButton* MakeButton(QWidget* form, const LauncherButton& button)
{
    QPushButton* made = MakePictureButton(form, button.Design);
    made->setToolTip(QString::fromUtf8(button.ToolTip));
    return made;
}

}  // namespace

TForm1::TForm1(std::filesystem::path profile)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Profile(std::move(profile)),
      BitBtn1(MakeButton(this, Buttons[0])),
      BitBtn2(MakeButton(this, Buttons[1])),
      BitBtn3(MakeButton(this, Buttons[2]))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(ProgramName));
    setFixedSize(ClientSize);
    setFont(PixelFont(ProportionalFontName(), 12));
    FillWithButtonFace(*this);

    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);

    FormCreate();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* sheets = menu.addAction(QStringLiteral("用紙の設定…"));
    sheets->setObjectName(QStringLiteral("EditSheets"));
    connect(sheets, &QAction::triggered, Form3, &TForm3::EditSheets);
    menu.exec(event->globalPos());
}

void TForm1::SetWindows(TForm3& form3, TAboutBox& aboutBox, TForm4& form4)
{
    Form3 = &form3;
    AboutBox = &aboutBox;
    Form4 = &form4;
}

// The saved corner is held wide: any integer there is placed without overflow. The launcher stays
// there where its title bar and one button are within reach, relative to its frame as far as
// that is known (not before it was first shown).
void TForm1::FormCreate()
{
    const ProfileFile file(Profile);
    const SavedCorner saved{file.ReadInteger(Section, "X", DefaultPlace.x()),
                            file.ReadInteger(Section, "Y", DefaultPlace.y())};
    const QRect frame = frameGeometry();
    const QPoint inFrame = geometry().topLeft() - frame.topLeft();
    WindowParts parts{frame.size(), {}};
    for (const QPushButton* button : {BitBtn1, BitBtn2, BitBtn3})
        parts.Controls.append(button->geometry().translated(inFrame));
    move(VisiblePlace(saved, parts, DefaultPlace));
}

// Both edges in one replacement of the file, so that a crash never leaves a place of two runs.
void TForm1::FormClose()
{
    const std::array<ProfileEntry, 2> place{ProfileEntry::Integer(Section, "X", x()),
                                            ProfileEntry::Integer(Section, "Y", y())};
    ProfileFile(Profile).Write(place);
}

void TForm1::BitBtn1Click()
{
    Form3->exec();
}

void TForm1::BitBtn2Click()
{
    Form4->exec();
}

void TForm1::BitBtn3Click()
{
    AboutBox->exec();
}

// A position that cannot be saved is reported, and the launcher closes all the same: closing it
// ends the program, which must not be held up by its settings file.
void TForm1::closeEvent(QCloseEvent* event)
{
    try {
        FormClose();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    QWidget::closeEvent(event);
}

}  // namespace tavrino
