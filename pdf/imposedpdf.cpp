#include "pdf/imposedpdf.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <unistd.h>

#include "files/error.h"
#include "files/regularfile.h"
#include "files/replacefile.h"
#include "qpdfsheet.h"

namespace tavrino {

struct PiecePdf::Document {
    qpdfsheet::Document Pdf;
    std::vector<PiecePage> Pages;

    template <typename... Args>
    explicit Document(Args&&... args) : Pdf(std::forward<Args>(args)...)
    {
        for (const qpdfsheet::PageBoxes& p : Pdf.Pages())
            Pages.push_back({{p.Trim.X0, p.Trim.Y0, p.Trim.X1, p.Trim.Y1},
                             {p.Bleed.X0, p.Bleed.Y0, p.Bleed.X1, p.Bleed.Y1},
                             p.Rotate});
    }
};

namespace {

// The numbers of a content stream: at most four decimals, no trailing zeros.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Numbers(std::initializer_list<double> values)
{
    std::string s;
    for (double v : values)
        s += Number(v) + ' ';
    return s;
}

std::string Content(const ImposedSide& side)
{
    std::string s;
    for (const PiecePlacement& p : side.Pieces) {
        const auto& m = p.Matrix;
        s += "q " + Numbers({p.Clip.X, p.Clip.Y, p.Clip.Width, p.Clip.Height}) + "re W n " +
             Numbers({m[0], m[1], m[2], m[3], m[4], m[5]}) + "cm " + (p.BackPage ? "/BackPiece" : "/Piece") + " Do Q\n";
    }
    s += "q /Registration CS /Registration cs 1 SC 1 sc " + Number(MarkWidth) + " w 0 J 0 j [] 0 d\n";
    for (const MarkLine& l : side.Marks)
        s += Numbers({l.X1, l.Y1}) + "m " + Numbers({l.X2, l.Y2}) + "l\n";
    s += "S\n";
    if (side.Triangle) {
        const auto& t = *side.Triangle;
        s += Numbers({t[0], t[1]}) + "m " + Numbers({t[2], t[3]}) + "l " + Numbers({t[4], t[5]}) + "l h f\n";
    }
    return s + "Q\n";
}

qpdfsheet::SheetPage PageOf(const ImposedSide& side)
{
    const bool both =
        std::any_of(side.Pieces.begin(), side.Pieces.end(), [](const PiecePlacement& p) { return p.BackPage; });
    return {side.Width, side.Height, Content(side), both};
}

std::vector<qpdfsheet::SheetPage> SheetPages(const ImposedSheet& sheet)
{
    std::vector<qpdfsheet::SheetPage> pages{PageOf(sheet.Front)};
    if (sheet.Back)
        pages.push_back(PageOf(*sheet.Back));
    return pages;
}

}  // namespace

PiecePdf::PiecePdf(std::unique_ptr<Document> document) : document_(std::move(document)) {}
PiecePdf::PiecePdf(PiecePdf&&) noexcept = default;
PiecePdf& PiecePdf::operator=(PiecePdf&&) noexcept = default;
PiecePdf::~PiecePdf() = default;

PiecePdf PiecePdf::Open(const std::string& path)
{
    const int fd = OpenRegularFile(path);
    std::FILE* const file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        throw Error(path + ": " + std::strerror(errno));
    }
    return PiecePdf(std::make_unique<Document>(file, path));
}

PiecePdf PiecePdf::FromBytes(std::string_view bytes, const std::string& name)
{
    return PiecePdf(std::make_unique<Document>(bytes, name));
}

const std::vector<PiecePage>& PiecePdf::Pages() const
{
    return document_->Pages;
}

std::string PiecePdf::Imposed(const ImposedSheet& sheet) &&
{
    return document_->Pdf.Write(SheetPages(sheet));
}

void PiecePdf::WriteImposed(const ImposedSheet& sheet, const std::string& path) &&
{
    ReplaceFile(path, std::move(*this).Imposed(sheet), NewFile::Shared);
}

}  // namespace tavrino
