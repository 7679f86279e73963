/*
 * Reads Ghostscript's tiffsep plates back into memory for the imposition tests. RenderPlates has
 * Ghostscript write the first page as uncompressed separations, ReadPlate parses one little-endian
 * TIFF into 8-bit pixels, and Plate::Ink samples a plate at a point given in PDF points.
 */
#include "tests/pdf/plates.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>


namespace tavrino::test {

int Plate::Ink(double x, double y, double resolution, double sheetHeight) const
{
    // Points become pixels at 72 per inch, so x = 72 pt at 300 dpi lands in column 300.
    const auto col = static_cast<std::uint32_t>(x * resolution / 72);
    // PDF y runs up the sheet while image rows run down, so the row counts from the sheet's top
    // edge.
    const auto row = static_cast<std::uint32_t>((sheetHeight - y) * resolution / 72);
    // at() throws for a point outside the plate rather than reading past the pixels.
    const unsigned char v = Pixels.at(std::size_t(row) * Width + col);
    // Where white is not zero the byte is inverted, so 0 is always no ink.
    return WhiteIsZero ? v : 255 - v;
}

Plate ReadPlate(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string f{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto u16 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(f.at(at))) | std::uint32_t(std::uint8_t(f.at(at + 1))) << 8;
    };
    // TIFF is little-endian here ("II"), so the low half comes first.
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(f.substr(0, 2), "II");
    Plate plate;
    std::vector<std::uint32_t> offsets, counts;
    // Only the first directory is read, at the offset stored in bytes 4 to 7.
    const std::size_t ifd = u32(4);
    for (std::uint32_t i = 0, n = u16(ifd); i < n; ++i) {
        const std::size_t e = ifd + 2 + 12 * i;
        const std::uint32_t tag = u16(e), type = u16(e + 2), count = u32(e + 4);
        const auto value = [&](std::uint32_t k) {
            const std::size_t size = type == 3 ? 2 : 4;
            // A value of four bytes or fewer sits inside the 12-byte entry itself; larger arrays,
            // such as many strip offsets, are at the offset the entry holds.
            const std::size_t at = count * size <= 4 ? e + 8 + k * size : u32(e + 8) + k * size;
            return size == 2 ? u16(at) : u32(at);
        };
        if (tag == 256)
            plate.Width = value(0);
        if (tag == 257)
            plate.Height = value(0);
        if (tag == 259) {
            EXPECT_EQ(value(0), 1u) << "compressed";
        }
        if (tag == 262)
            plate.WhiteIsZero = value(0) == 0;
        if (tag == 273 || tag == 279) {
            for (std::uint32_t k = 0; k < count; ++k)
                (tag == 273 ? offsets : counts).push_back(value(k));
        }
    }
    // Strips are joined in order, each taken from its offset for its byte count.
    for (std::size_t s = 0; s < offsets.size(); ++s)
        plate.Pixels.insert(plate.Pixels.end(), f.begin() + offsets[s], f.begin() + offsets[s] + counts[s]);
    EXPECT_EQ(plate.Pixels.size(), std::size_t(plate.Width) * plate.Height);
    return plate;
}

bool RenderPlates(const std::string& pdf, const std::string& directory, int dpi)
{
    // Compression is turned off because ReadPlate reads only raw strips, and only the first page
    // is rendered.
    const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -dLastPage=1 -sDEVICE=tiffsep -sCompression=none -r" +
                                std::to_string(dpi) + " -sOutputFile='" + directory + "/plate.tif' '" + pdf +
                                "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace tavrino::test
