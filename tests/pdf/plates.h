// Ghostscript's view of a PDF, for the imposition tests: its tiffsep plates, one a colourant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrino::test {

// One plate of Ghostscript's tiffsep: 8 bits a pixel, one strip after another, uncompressed.
struct Plate {
    std::uint32_t Width = 0, Height = 0;
    bool WhiteIsZero = false;
    std::vector<unsigned char> Pixels;

    // The ink at a point of the sheet (pt), from 0 to 255.
    int Ink(double x, double y, double resolution, double sheetHeight) const;
};

Plate ReadPlate(const std::string& path);

// The first page of `pdf` as tiffsep plates at `dpi` in `directory`, as plate(Cyan).tif and so
// on; false where Ghostscript fails.
bool RenderPlates(const std::string& pdf, const std::string& directory, int dpi);

}  // namespace tavrino::test
