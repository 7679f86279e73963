// The drawing window "配置図": one sheet's layout to scale beside its figures, as its grid, its
// mixed layout, its best guillotine layout ("最大面付け") or its best die-cut one ("抜き型配置"),
// the whole sheet or the halves that 打ち返し and くわえ返し print from one plate, with export to
// PNG, SVG and PDF, printing of the view shown, and the customer's PDF imposed in that view
// (面付けPDF).
#pragma once

#include "engine/cutsheet.h"
#include "engine/imposition.h"
#include "pdf/imposedpdf.h"
#include "ui/LayoutPainter.h"
#include "ui/LayoutTexts.h"
#include "ui/LayoutView.h"

#include <QByteArray>
#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QHBoxLayout;
class QPrinter;
class QRadioButton;

namespace tavrino {

class TLayoutDialog : public QDialog {
    Q_OBJECT
public:
    // The exported PNG's resolution: the page of the PDF at this many dots an inch.
    static constexpr int PngDotsPerInch = 150;

    explicit TLayoutDialog(QWidget* parent = nullptr);

    // The job the sheets shown next belong to, which the drawing states and its files are named
    // after.
    void ShowJob(const JobInput& job);
    // Shows how a job lays out on `sheet`, from its panel's texts and its layouts: the view chosen
    // last where the sheet has it, else the grid, and a choice of the others it has (the mixed
    // layout where one beats the grid).
    void ShowSheet(const SheetSpec& sheet, const SheetReport& report, const SheetGeometry& geometry);

    // The sheet as `method` prints it: turn and tumble show their halves, the others (and none)
    // the whole sheet; kept for the sheets shown after, as the view is.
    void ShowMethod(std::optional<Method> method);

    const LayoutPicture& Picture() const { return Current; }

    // Each writes the page of the picture (PageSizeMm) to `path`; a file that cannot be written
    // gets the message and false.
    bool ExportPng(const QString& path);
    bool ExportSvg(const QString& path);
    bool ExportPdf(const QString& path);
    // At true scale where the page fits the printer's, else made smaller to fit; a printer
    // without a document name takes PrintName.
    bool Print(QPrinter& printer);
    // The print's document name, which the print dialog offers as the file where it prints to
    // one: the drawing's file name as a PDF, "配置図_Ａ判半裁_91x55_格子.pdf".
    QString PrintName() const;
    // The press sheet of the view shown as a PDF at `path`, each piece the page of the customer's
    // PDF `piecePdf` (one page, or the front and the back), with its slug and, where CheckColourBar
    // is ticked, its colour bar, and the message saying where, with
    // the sides short of room for marks and the preflight warnings. A PDF that does not fit the
    // job, a sheet that holds no piece, a path that is the customer's file, or a file that
    // cannot be read or written gets the message and false, and no file.
    bool ExportImposed(const QString& piecePdf, const QString& path);
    // The press sheet of the view shown for the cutter (CIP3 PPF cut data) and for the die maker
    // (the CFF2 die layout), as tavrino-calc --cut-data and --die write them; a sheet that holds
    // no piece or a file that cannot be written gets the message and false, and no file.
    bool ExportCutData(const QString& path);
    bool ExportDie(const QString& path);

signals:
    // 用紙見積り… was pressed: the paper for the job, which the work window holds.
    void PaperAsked();

protected:
    // Each showing keeps the window inside the screen, the drawing made smaller where it must.
    void showEvent(QShowEvent* event) override;
    // A window too narrow for the views and the methods on one row lays them on two.
    void resizeEvent(QResizeEvent* event) override;

private:
    // The methods beside the views, or under them where the row is too narrow for both.
    void LayChoices();
    // The view chosen by the user, kept for the sheets and jobs shown after.
    void ViewToggled();
    // The method chosen by the user, kept as the view is; the choice left is passed over.
    void MethodChosen(int id, bool checked);
    // The picture of the view shown.
    void ShowPicture();
    // The customer's PDF and its pages laid in the view shown.
    struct Imposable {
        PiecePdf Pdf;
        ImposedSheet Sheet;
    };
    // The customer's PDF read and laid, or the message saying why it cannot be and none.
    std::optional<Imposable> PrepareImposed(const QString& piecePdf);
    bool WriteImposed(Imposable ready, const QString& piecePdf, const QString& path);
    // The message that the sheet holds no piece of the job.
    void SayNoPiece();
    // The view shown written by `text` to `path`, with blank pages of the job's size.
    bool ExportCut(const QString& path, std::string (*text)(const CutSheet&));
    // The layout the drawing shows, by its names.
    const LayoutName& ShownLayout() const;
    void ButtonPrintClick();
    // The customer's PDF, checked, then where its press sheet goes.
    void ButtonImposeClick();
    // The path the user picks for a file of the export kind `kind`; empty when cancelled. The
    // dialog opens in the folder last picked during this run, else in the user's folder for
    // the kind, with a name that tells what it holds (`title`), the sheet, the size and the
    // layout.
    QString AskPath(std::size_t kind, const QString& title);
    // The name of a file that tells what it holds (`title`), the sheet, the size, the layout and
    // the method, with `suffix`: "配置図_Ａ判半裁_91x55_格子.pdf".
    QString FileName(const QString& title, const char* suffix) const;
    // The customer's PDF the user picks to impose, from the same folders; empty when cancelled.
    QString AskPiecePdf();
    // Writes the export through ReplaceFile; false, with the message, where it cannot.
    bool Save(const QString& path, const QByteArray& bytes);
    bool CannotWrite(const QString& path);

    QWidget* View;
    // The choice of view, in the order of Layouts.
    std::array<QRadioButton*, LayoutNames.size()> Views;
    // The choice of MethodViews, a group of its own beside the views.
    QButtonGroup* Methods;
    QBoxLayout* Choices;
    QHBoxLayout* MethodRow;
    // 面付けPDF with a colour bar of each ink on the tail edge.
    QCheckBox* CheckColourBar;
    std::optional<Method> Halved;  // a method that lays halves, where they are shown
    Layouts Shown = Layouts::Grid;
    Layouts Chosen = Layouts::Grid;
    JobInput Job;
    QString LastFolder;
    SheetSpec Sheet;
    SheetReport Report;
    SheetGeometry Geometry;
    std::string Separator;
    LayoutPicture Current;
};

}  // namespace tavrino
