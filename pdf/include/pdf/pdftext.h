// Japanese text in the program's own PDFs: lines of UTF-8 text, rules and boxes drawn into a
// page's content, in IPAGothic embedded as a subset (a CIDFontType2 font under Identity-H with
// a ToUnicode map, so that the text can be searched and copied). Units are points, the origin
// the page's lower left corner. Qt-free.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrino {

// A colour to fill text and boxes and to stroke rules with: a colour space and its components.
// The device spaces need no resource; any other name is one of the page's /ColorSpace
// resources (the imposed sheet's /Registration).
struct PdfColour {
    std::string Space;  // a PDF name: "/DeviceGray", "/DeviceCMYK", "/DeviceRGB", "/Registration"
    std::vector<double> Components;

    static PdfColour Gray(double level) { return {"/DeviceGray", {level}}; }
    static PdfColour Cmyk(double c, double m, double y, double k) { return {"/DeviceCMYK", {c, m, y, k}}; }
};

// The places IPAGothic is looked for, in order: where Debian's fonts-ipafont-gothic puts it.
inline constexpr std::string_view JapaneseFontPlaces[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/ipafont-gothic/ipag.ttf",
};

// IPAGothic read from its file: its glyphs and their widths.
class JapaneseFont {
public:
    // The first of `places` that holds a font; an Error naming them all where none does.
    static JapaneseFont Load(std::span<const std::string_view> places = JapaneseFontPlaces);

    // The width of `text` set at `size` points, in points. A character the font has no glyph
    // for (or a byte that is not UTF-8) is set as "?".
    double Width(std::string_view text, double size) const;
    // How far the font's glyphs reach above and below the baseline at `size`, in points.
    double Ascent(double size) const;
    double Descent(double size) const;

    struct Face;  // HarfBuzz's face, known in pdftext.cpp only
    const std::shared_ptr<const Face>& Shared() const { return face_; }

private:
    explicit JapaneseFont(std::shared_ptr<const Face> face) : face_(std::move(face)) {}
    std::shared_ptr<const Face> face_;
};

enum class TextAlign { Left, Centre, Right };

// What a page shows in the program's own drawing: text, rules and boxes, as content stream
// operators with the font as the resource /JP. Keeps the glyphs it used, for the subset.
class TextDrawing {
public:
    // The name of the font in the page's /Font resources.
    static constexpr std::string_view FontResource = "/JP";

    explicit TextDrawing(const JapaneseFont& font);

    // One line of `text` at `size` points, its baseline at `y`; `x` its left end, its middle or
    // its right end as `align` says.
    void Text(std::string_view text, double x, double y, double size, const PdfColour& colour,
              TextAlign align = TextAlign::Left);
    // The same turned a quarter anticlockwise, reading upward from (`x`, `y`) on its baseline.
    void TextUp(std::string_view text, double x, double y, double size, const PdfColour& colour);
    // A straight line `width` points wide.
    void Rule(double x1, double y1, double x2, double y2, double width, const PdfColour& colour);
    // A rectangle's outline, `width` points wide.
    void Box(double x, double y, double w, double h, double width, const PdfColour& colour);
    // A rectangle filled.
    void Fill(double x, double y, double w, double h, const PdfColour& colour);

    const std::string& Content() const { return content_; }
    bool UsesFont() const { return !glyphs_.empty(); }
    // Each glyph used, with the character it stands for.
    const std::map<unsigned, char32_t>& Glyphs() const { return glyphs_; }
    const JapaneseFont& Font() const { return font_; }

private:
    // The text's glyph codes, each glyph kept for the subset.
    std::string Codes(std::string_view text);
    // The text shown with the text matrix `matrix` (six numbers, each with its blank).
    void Show(std::string_view text, const std::string& matrix, double size, const PdfColour& colour);

    JapaneseFont font_;
    std::string content_;
    std::map<unsigned, char32_t> glyphs_;
};

// A PDF of its own: each page `Width` × `Height` points showing its drawing (device colours
// only), the font embedded once; `title` in its document information with the program as its
// creator and today's date (SOURCE_DATE_EPOCH's where set). The same bytes for the same pages.
struct DrawnPage {
    double Width = 0, Height = 0;
    TextDrawing Drawing;
};
std::string DrawnPdf(const std::vector<DrawnPage>& pages, const std::string& title);

}  // namespace tavrino
