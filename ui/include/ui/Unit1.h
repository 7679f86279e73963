// The launcher, the program's main window: three picture buttons that open the work window,
// the quit confirmation and the About window. It reopens where it was last closed.
#pragma once

#include "files/profilefile.h"

#include <QWidget>

#include <filesystem>

class QPushButton;

namespace tavrino {

class TAboutBox;
class TForm3;
class TForm4;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // The position is read from and written to the profile file at `profile`.
    explicit TForm1(std::filesystem::path profile = DefaultProfilePath());

    // The windows the buttons open. They are created after the launcher, so they are handed over
    // once they exist; each must outlive the launcher's use of it.
    void SetWindows(TForm3& form3, TAboutBox& aboutBox, TForm4& form4);

    // Places the launcher where the profile file says, default (550, 36), brought back onto a
    // screen when that place leaves its title bar and every button out of reach.
    void FormCreate();
    // Writes the launcher's left and top edge (its frame's corner) to the profile file; throws
    // Error when the file cannot be written.
    void FormClose();
    void BitBtn1Click();  // お仕事: the work window
    void BitBtn2Click();  // おしまい: the quit confirmation
    void BitBtn3Click();  // について: the About window

protected:
    void closeEvent(QCloseEvent* event) override;
    // 用紙の設定…: the work window's list of press sheets, edited from here too.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::filesystem::path Profile;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    TForm3* Form3 = nullptr;
    TAboutBox* AboutBox = nullptr;
    TForm4* Form4 = nullptr;
};

}  // namespace tavrino
