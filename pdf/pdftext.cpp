/*
 * Loads IPAGothic through HarfBuzz, measures and draws text, rules and boxes as content-stream
 * operators, and embeds the font once for all the pages. TextDrawing writes each character as its
 * glyph id in four hex digits and records the glyph with its character; EmbedFont then merges
 * those records from the drawings given into one subset that keeps the font's glyph ids, with its
 * widths, ToUnicode map, font box and metrics. A drawing must be finished before EmbedFont runs,
 * since a glyph shown later is missing from the subset. Copies of JapaneseFont share one Face,
 * which owns the HarfBuzz objects.
 */
#include "pdf/pdftext.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "documentinfo.h"
#include "engine/utf8.h"
#include "files/error.h"
#include "pdfnumber.h"
#include "qpdfsheet.h"
#include "textfont.h"

namespace tavrino {

// Owns one HarfBuzz face and the font made from it and destroys both, hence no copying;
// JapaneseFont shares it through a shared_ptr.
struct JapaneseFont::Face {
    hb_face_t* Hb = nullptr;
    hb_font_t* Font = nullptr;
    unsigned Upem = 0;
    hb_codepoint_t Question = 0;  // the glyph of what the font cannot show

    explicit Face(hb_face_t* face) : Hb(face), Font(hb_font_create(face)), Upem(hb_face_get_upem(face))
    {
        // Looked up once, so that Glyph can substitute it and Codes can recognise a substitution
        // by comparing with it.
        hb_font_get_nominal_glyph(Font, U'?', &Question);
    }
    ~Face()
    {
        hb_font_destroy(Font);
        hb_face_destroy(Hb);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    hb_codepoint_t Glyph(char32_t c) const
    {
        hb_codepoint_t glyph = 0;
        // A character the font's cmap does not map becomes the '?' glyph, so unknown text still
        // advances and prints.
        return hb_font_get_nominal_glyph(Font, c, &glyph) ? glyph : Question;
    }
    // In font units.
    long Advance(hb_codepoint_t glyph) const { return hb_font_get_glyph_h_advance(Font, glyph); }
    // Font units in thousandths of an em, the unit of a PDF font's metrics.
    double Thousandths(double units) const { return units * 1000 / Upem; }
};

namespace {

// The font's PostScript name, which the PDF's /BaseFont carries after the subset's tag.
constexpr const char* PostScriptName = "IPAGothic";

// The tables a PDF's TrueType font program leaves out: layout and vertical metrics, which
// the PDF's own positioning replaces.
constexpr hb_tag_t DroppedTables[] = {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'),
                                      HB_TAG('G', 'D', 'E', 'F'), HB_TAG('v', 'h', 'e', 'a'),
                                      HB_TAG('v', 'm', 't', 'x')};

// ToUnicode entries per bfchar block, as many as a block may hold.
constexpr std::size_t BfcharBlock = 100;

// The low 16 bits as four uppercase hex digits, the two-byte code of Identity-H and of the
// ToUnicode map: glyph 0x3A gives 003A.
std::string Hex4(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

// A character as UTF-16BE in hexadecimal.
std::string Utf16Hex(char32_t c)
{
    if (c < 0x10000)
        return Hex4(c);
    // A surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00, so D83DDE00.
    c -= 0x10000;
    return Hex4(0xD800 + (c >> 10)) + Hex4(0xDC00 + (c & 0x3FF));
}

// Sets the colour space, then its components: a CMYK black fill reads "/DeviceCMYK cs 0 0 0 1 sc".
// Callers pass cs/sc for fills and CS/SC for strokes.
std::string ColourOperators(const PdfColour& colour, const char* space, const char* set)
{
    std::string s = colour.Space + ' ' + space + ' ';
    for (double v : colour.Components)
        s += PdfNumber(v) + ' ';
    return s + set;
}

// The subset's tag: six capital letters from the glyphs it holds (FNV-1a), the same for the
// same glyphs.
std::string SubsetTag(const std::map<unsigned, char32_t>& glyphs)
{
    // FNV-1a's offset basis and prime, each glyph id fed as four bytes, lowest first; the map's
    // ascending order makes the tag depend on the glyph set alone.
    std::uint32_t hash = 2166136261u;
    for (const auto& [glyph, c] : glyphs)
        for (int shift = 0; shift < 32; shift += 8)
            hash = (hash ^ ((glyph >> shift) & 0xFF)) * 16777619u;
    std::string tag;
    // Base-26 digits of the hash, least significant first, as letters A to Z.
    for (int i = 0; i < 6; ++i, hash /= 26)
        tag += static_cast<char>('A' + hash % 26);
    return tag;
}

// A signed 16-bit big-endian value of a table.
int Int16At(const char* data, unsigned at)
{
    return static_cast<std::int16_t>((static_cast<std::uint8_t>(data[at]) << 8) |
                                     static_cast<std::uint8_t>(data[at + 1]));
}

// The head table's font box (xMin, yMin, xMax, yMax at bytes 36 to 43) in thousandths of an em.
std::string FontBox(const JapaneseFont::Face& face)
{
    // The head table is read raw; one shorter than 44 bytes leaves the loop unrun and the box
    // "[]".
    hb_blob_t* head = hb_face_reference_table(face.Hb, HB_TAG('h', 'e', 'a', 'd'));
    unsigned length = 0;
    const char* data = hb_blob_get_data(head, &length);
    std::string box;
    for (unsigned at = 36; at < 44 && length >= 44; at += 2)
        box.append(at > 36 ? " " : "").append(PdfNumber(std::round(face.Thousandths(Int16At(data, at)))));
    hb_blob_destroy(head);
    return "[" + box + "]";
}

std::string Subset(const JapaneseFont::Face& face, const std::map<unsigned, char32_t>& glyphs)
{
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input)
        throw Error("the font cannot be subset: out of memory");
    // Glyph 0, the font's .notdef, goes in with the used glyphs, as a TrueType program needs it.
    hb_set_t* set = hb_subset_input_glyph_set(input);
    hb_set_add(set, 0);
    for (const auto& [glyph, c] : glyphs)
        hb_set_add(set, glyph);
    hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (hb_tag_t tag : DroppedTables)
        hb_set_add(dropped, tag);
    // The glyph ids kept, so that the content's codes stay the font's own ids.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
    // The input is released whether or not subsetting succeeded, before the failure is thrown.
    hb_face_t* subset = hb_subset_or_fail(face.Hb, input);
    hb_subset_input_destroy(input);
    if (!subset)
        throw Error(std::string("the font ") + PostScriptName + " cannot be subset");
    hb_blob_t* blob = hb_face_reference_blob(subset);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    // Copied out because the bytes belong to the blob destroyed next.
    std::string program(data, length);
    hb_blob_destroy(blob);
    hb_face_destroy(subset);
    return program;
}

std::string ToUnicode(const std::map<unsigned, char32_t>& glyphs)
{
    // The code space of two bytes matches the four-hex-digit codes that Codes writes.
    std::string s =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto at = glyphs.begin();
    while (at != glyphs.end()) {
        std::string block;
        std::size_t n = 0;
        // At most BfcharBlock entries a block: 250 glyphs give blocks of 100, 100 and 50; no
        // glyphs give no block.
        for (; at != glyphs.end() && n < BfcharBlock; ++at, ++n)
            block.append("<").append(Hex4(at->first)).append("> <").append(Utf16Hex(at->second)).append(">\n");
        s += std::to_string(n) + " beginbfchar\n" + block + "endbfchar\n";
    }
    return s + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}  // namespace

JapaneseFont JapaneseFont::Load(std::span<const std::string_view> places)
{
    std::string looked;
    for (std::string_view place : places) {
        const std::string path(place);
        // Each place that fails is added to the list the final error names.
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
        if (!blob) {
            looked += (looked.empty() ? "" : ", ") + path;
            continue;
        }
        hb_face_t* face = hb_face_create(blob, 0);
        // The face keeps its own reference to the blob, so the blob can be released here.
        hb_blob_destroy(blob);
        // Data that is not a font yields a face without glyphs, which is refused here.
        if (hb_face_get_glyph_count(face) == 0) {
            hb_face_destroy(face);
            looked += (looked.empty() ? "" : ", ") + path + " (not a font)";
            continue;
        }
        return JapaneseFont(std::make_shared<const Face>(face));
    }
    // Reached only when every place failed.
    throw Error("the Japanese font IPAGothic is missing (looked for " + looked +
                "): install the package fonts-ipafont-gothic");
}

// Sums nominal advances with no shaping or kerning, the same glyphs Codes writes, so the measure
// matches the printed line: 3 glyphs of 1000 units, Upem 2000, at 10 points give 15 points.
double JapaneseFont::Width(std::string_view text, double size) const
{
    long units = 0;
    for (char32_t c : CodePoints(text))
        units += face_->Advance(face_->Glyph(c));
    return static_cast<double>(units) * size / face_->Upem;
}

double JapaneseFont::Ascent(double size) const
{
    hb_font_extents_t extents{};
    hb_font_get_h_extents(face_->Font, &extents);
    return extents.ascender * size / face_->Upem;
}

double JapaneseFont::Descent(double size) const
{
    hb_font_extents_t extents{};
    hb_font_get_h_extents(face_->Font, &extents);
    // HarfBuzz's descender is negative; negated, the depth below the baseline comes out positive.
    return -extents.descender * size / face_->Upem;
}

TextDrawing::TextDrawing(const JapaneseFont& font) : font_(font) {}

// A substituted glyph is recorded as '?', so copied text shows '?'; emplace keeps the first
// character seen where two characters share a glyph.
std::string TextDrawing::Codes(std::string_view text)
{
    const JapaneseFont::Face& face = *font_.Shared();
    std::string codes;
    for (char32_t c : CodePoints(text)) {
        const hb_codepoint_t glyph = face.Glyph(c);
        glyphs_.emplace(glyph, glyph == face.Question ? U'?' : c);
        codes += Hex4(glyph);
    }
    return codes;
}

void TextDrawing::Show(std::string_view text, const std::string& matrix, double size, const PdfColour& colour)
{
    // q and Q keep the colour inside this one show; the text matrix places and turns the line, and
    // Tf sets its size.
    content_ += "q " + ColourOperators(colour, "cs", "sc") + " BT " + std::string(FontResource) + ' ' +
                PdfNumber(size) + " Tf " + matrix + "Tm <" + Codes(text) + "> Tj ET Q\n";
}

void TextDrawing::Text(std::string_view text, double x, double y, double size, const PdfColour& colour, TextAlign align)
{
    const double width = font_.Width(text, size);
    // For a width of 30 points at x 100: Left starts at 100, Right at 70, Centre at 85.
    const double left = align == TextAlign::Left ? x : align == TextAlign::Right ? x - width : x - width / 2;
    Show(text, PdfNumbers({1, 0, 0, 1, left, y}), size, colour);
}

void TextDrawing::TextUp(std::string_view text, double x, double y, double size, const PdfColour& colour)
{
    // This matrix turns the text space a quarter turn anticlockwise about (x, y).
    Show(text, PdfNumbers({0, 1, -1, 0, x, y}), size, colour);
}

void TextDrawing::Rule(double x1, double y1, double x2, double y2, double width, const PdfColour& colour)
{
    // Butt caps end the line exactly at its two points.
    content_ += "q " + ColourOperators(colour, "CS", "SC") + ' ' + PdfNumber(width) + " w 0 J " + PdfNumbers({x1, y1}) +
                "m " + PdfNumbers({x2, y2}) + "l S Q\n";
}

void TextDrawing::Box(double x, double y, double w, double h, double width, const PdfColour& colour)
{
    content_ += "q " + ColourOperators(colour, "CS", "SC") + ' ' + PdfNumber(width) + " w 0 j " +
                PdfNumbers({x, y, w, h}) + "re S Q\n";
}

void TextDrawing::Fill(double x, double y, double w, double h, const PdfColour& colour)
{
    content_ += "q " + ColourOperators(colour, "cs", "sc") + ' ' + PdfNumbers({x, y, w, h}) + "re f Q\n";
}

// Takes the union of the glyphs of every drawing given; where two drawings map one glyph
// differently, insert keeps the first.
qpdfsheet::EmbeddedFont EmbedFont(const JapaneseFont& font, std::span<const TextDrawing* const> drawings)
{
    std::map<unsigned, char32_t> glyphs;
    for (const TextDrawing* d : drawings)
        glyphs.insert(d->Glyphs().begin(), d->Glyphs().end());
    const JapaneseFont::Face& face = *font.Shared();
    qpdfsheet::EmbeddedFont out;
    out.BaseFont = SubsetTag(glyphs) + "+" + PostScriptName;
    out.Program = Subset(face, glyphs);
    std::string widths;
    // One "glyph [width]" entry per glyph in ascending glyph order, widths in thousandths: with
    // Upem 2000, an advance of 1000 gives "12 [500]".
    for (const auto& [glyph, c] : glyphs)
        widths.append(widths.empty() ? "" : " ")
            .append(std::to_string(glyph))
            .append(" [")
            .append(PdfNumber(face.Thousandths(face.Advance(glyph))))
            .append("]");
    out.Widths = "[" + widths + "]";
    out.ToUnicode = ToUnicode(glyphs);
    out.BBox = FontBox(face);
    hb_font_extents_t extents{};
    hb_font_get_h_extents(face.Font, &extents);
    out.Ascent = static_cast<int>(std::lround(face.Thousandths(extents.ascender)));
    // Left negative here, unlike JapaneseFont::Descent.
    out.Descent = static_cast<int>(std::lround(face.Thousandths(extents.descender)));
    hb_position_t cap = extents.ascender;
    hb_ot_metrics_get_position(face.Font, HB_OT_METRICS_TAG_CAP_HEIGHT, &cap);
    out.CapHeight = static_cast<int>(std::lround(face.Thousandths(cap)));
    return out;
}

// One SheetPage per page; the font comes from the first page's drawing and is embedded from the
// glyphs of all the pages.
std::string DrawnPdf(const std::vector<DrawnPage>& pages, const std::string& title)
{
    std::vector<const TextDrawing*> drawings;
    std::vector<qpdfsheet::SheetPage> sheets;
    for (const DrawnPage& p : pages) {
        drawings.push_back(&p.Drawing);
        sheets.push_back({p.Width, p.Height, p.Drawing.Content(), false, p.Drawing.UsesFont(), {}});
    }
    const std::optional<qpdfsheet::EmbeddedFont> font =
        drawings.empty() ? std::nullopt : std::optional(EmbedFont(pages.front().Drawing.Font(), drawings));
    return qpdfsheet::WriteDrawn(sheets, font ? &*font : nullptr, InfoOf(title));
}

}  // namespace tavrino
