// The work window: the user types a piece size, sets gutters, trim allowance and gripper bite,
// and reads on five sheet panels how the piece imposes on each catalogue sheet.
#pragma once

#include "ui/SheetPanel.h"

#include <QDialog>

#include <array>
#include <vector>

class QPushButton;

namespace tavrino {

class LowerCaseEdit;
class UpDown;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // Every showing starts from the same state: focus in Edit1, settings at their defaults,
    // sizes and results empty.
    void FormShow();
    // 計算: converts both sizes, evaluates the job and fills the panels.
    void Button1Click();
    // 閉じる.
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    LowerCaseEdit* Edit1;
    LowerCaseEdit* Edit2;
    // UpDown1–UpDown4: height gutter, width gutter, trim allowance, gripper bite.
    std::array<UpDown*, 4> UpDowns;
    QPushButton* Button1;
    QPushButton* Button2;
    std::vector<SheetPanel> Panels;  // in SheetCatalogue order
};

}  // namespace tavrino
