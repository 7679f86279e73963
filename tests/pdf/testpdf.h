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

// A PDF written by hand, as a producer qpdf does not know would: the objects numbered from 1 (the
// first the catalogue), a cross-reference table that points at them, `trailer` added to the
// trailer's /Size and /Root.
std::string HandMadePdf(const std::vector<std::string>& objects, const std::string& trailer = "");

// The objects of a one-page PDF of `height` x `width` points, a MediaBox only: the catalogue
// (1), the page tree (2), the page (3, `pageKeys` added) and its content (4, `content`); more
// objects follow from 5.
std::vector<std::string> OnePageObjects(double width, double height, const std::string& pageKeys,
                                        const std::string& content);

// A stream's data, its filters undone.
std::string StreamText(QPDFObjectHandle stream);

// A content stream's tokens, as parted by blanks.
std::vector<std::string> ContentTokens(const std::string& content);

// The tokens of the first page's content of the PDF at `path`.
std::vector<std::string> FirstPageTokens(const std::string& path);

// The `cm` matrices of a content stream's `/Piece Do`s, in order, and the number of its `Do`s.
std::vector<std::array<double, 6>> Placements(const std::string& content, std::size_t& dos);

}  // namespace tavrino::test
