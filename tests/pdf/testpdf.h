// Small PDFs for the imposition tests, made with qpdf: a CMYK test card with a spot colour and
// a 30 % cyan patch, its trim and bleed boxes given.
#pragma once

#include <string>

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

}  // namespace tavrino::test
