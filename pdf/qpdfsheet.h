// qpdf's side of the imposed PDF, in standard types only: qpdf's headers build as C++17 only
// under clang, so this part of the target pdf is compiled as C++17 and knows no engine type.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrino::qpdfsheet {

struct Box {
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

// A page of the customer's PDF: its trim (TrimBox, else CropBox, else MediaBox), its bleed (the
// BleedBox cut to the MediaBox, else the CropBox where it reaches beyond the trim, else the trim
// itself and HasBleed false) and its /Rotate.
struct PageBoxes {
    Box Trim;
    Box Bleed;
    bool HasBleed = false;
    int Rotate = 0;
};

// What a page holds that bears on printing it: read from its resources and content, its
// annotations as they were before flattening.
struct PageContents {
    std::vector<std::string> UnembeddedFonts;  // their /BaseFont names, each once
    bool Rgb = false;                          // DeviceRGB, CalRGB or a three-channel ICC profile
    bool Lab = false;
    bool Process = false;            // DeviceCMYK, DeviceGray or a four-channel ICC profile
    std::vector<std::string> Spots;  // the colourants of Separation and DeviceN spaces, each once
    int Flattened = 0;               // annotations with the print flag and an appearance
    int Dropped = 0;                 // the others
    double LeastResolution = 0;      // pixels per inch of the coarsest image as placed; 0: none
};

// A side of the sheet: its MediaBox from the origin and its content, which paints the
// customer's page as /Piece, the marks and the slug in /Registration and the colour bar's spot
// patches in /Spot1…;
// on a plate for both sides the first page as /Piece and the second as /BackPiece.
struct SheetPage {
    double Width = 0, Height = 0;
    std::string Content;
    bool BothPages = false;
    bool Text = false;               // it sets text in the font /JP
    std::vector<std::string> Spots;  // the colourants of its colour spaces /Spot1, /Spot2…
};

// The program's Japanese font as a PDF embeds it, subset to the glyphs a document uses
// (pdf/textfont.h): its objects' parts as PDF text and bytes.
struct EmbeddedFont {
    std::string BaseFont;   // the subset's tag and the font's PostScript name: "ABCDEF+IPAGothic"
    std::string Program;    // the TrueType subset, glyph ids kept
    std::string Widths;     // the /W array
    std::string ToUnicode;  // the CMap
    std::string BBox;       // the /FontBBox array, in thousandths of an em
    int Ascent = 0, Descent = 0, CapHeight = 0;
};

// The press sheet's own document information; Date as a PDF date.
struct SheetInfo {
    std::string Title;
    std::string Creator;
    std::string Date;  // D:YYYYMMDD
};

// The customer's PDF of one or two pages, read and checked; every failure an Error.
class Document {
public:
    Document(std::string_view bytes, const std::string& name);  // bytes in memory
    Document(std::FILE* file, const std::string& name);         // an open file, closed when read
    ~Document();

    const std::vector<PageBoxes>& Pages() const;
    const std::vector<PageContents>& Contents() const;
    // What qpdf said while reading a file it could read as it is, each once.
    const std::vector<std::string>& Warnings() const;
    bool HasLayers() const;
    // The output intent's PDF/X version where the file claims one (GTS_PDFXVersion), else empty.
    const std::string& PdfxVersion() const;

    // The sheet's pages, each with the page of the same number (the last one where fewer) as
    // its form XObject, or both pages where it prints both, in place of the customer's; `font`
    // (or none) the pages' /JP.
    std::string Write(const std::vector<SheetPage>& sheet, const SheetInfo& info, const EmbeddedFont* font);
    // A gang's sheet: this document and `others` (in that order, numbered from 0), each page of
    // each a form of its own, named GangFormName; the others are read as they are written and
    // stay open until this returns. Consumes this document and changes the others.
    std::string WriteGang(const std::vector<Document*>& others, const std::vector<SheetPage>& sheet,
                          const SheetInfo& info, const EmbeddedFont* font);

    struct State;  // qpdf's document, known in qpdfsheet.cpp only

private:
    std::unique_ptr<State> state_;
};

// The name a gang's sheet gives page `page` (from 0) of document `document` (from 0): "/D0P1".
std::string GangFormName(std::size_t document, std::size_t page);

// A PDF of the program's own pages, `font` (or none) their /JP: the same bytes for the same
// pages.
std::string WriteDrawn(const std::vector<SheetPage>& pages, const EmbeddedFont* font, const SheetInfo& info);

}  // namespace tavrino::qpdfsheet
