// Small PDFs for the imposition tests, made with qpdf: a CMYK test card with a spot colour and
// a 30 % cyan patch, its trim and bleed boxes given; and the pieces of an imposed sheet read back.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

namespace tavrino::test {

struct TestCard {
    double Height = 100, Width = 50;  // the trim, mm, as the page's user space has it
    double Bleed = 3;                 // all round; 0: no BleedBox
    int Rotate = 0;
    int Pages = 1;
    bool Encrypted = false;
    bool MagentaBack = false;  // the second page's patch 30 % magenta in place of cyan, to tell it apart
};

// The card's content stream, the same on every page but a MagentaBack.
extern const std::string TestCardContent;
extern const std::string MagentaBackContent;

void WriteTestCard(const TestCard& card, const std::string& path);

// A stream's data, its filters undone.
std::string StreamText(QPDFObjectHandle stream);

// The `cm` matrices of a content stream's `/Piece Do`s, in order, and the number of its `Do`s.
std::vector<std::array<double, 6>> Placements(const std::string& content, std::size_t& dos);

}  // namespace tavrino::test
