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
// BleedBox, the trim where it has none) and its /Rotate.
struct PageBoxes {
    Box Trim;
    Box Bleed;
    int Rotate = 0;
};

// A side of the sheet: its MediaBox from the origin and its content, which paints the
// customer's page as /Piece and the marks in /Registration; on a plate for both sides the first
// page as /Piece and the second as /BackPiece.
struct SheetPage {
    double Width = 0, Height = 0;
    std::string Content;
    bool BothPages = false;
};

// The customer's PDF of one or two pages, read and checked; every failure an Error.
class Document {
public:
    Document(std::string_view bytes, const std::string& name);  // bytes in memory
    Document(std::FILE* file, const std::string& name);         // an open file, closed when read
    ~Document();

    const std::vector<PageBoxes>& Pages() const;

    // The sheet's pages, each with the page of the same number (the last one where fewer) as
    // its form XObject, or both pages where it prints both, in place of the customer's.
    std::string Write(const std::vector<SheetPage>& sheet);

    struct State;  // qpdf's document, known in qpdfsheet.cpp only

private:
    std::unique_ptr<State> state_;
};

}  // namespace tavrino::qpdfsheet
