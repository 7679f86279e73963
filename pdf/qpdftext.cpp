/*
 * Builds the program's Japanese font as objects of a qpdf document. A Type0 font points to one
 * CIDFontType2 descendant, whose descriptor holds the TrueType program as a FontFile2 stream, and
 * the ToUnicode CMap is a stream of its own. Every dictionary and stream is made indirect in
 * `pdf`, and the caller places the returned Type0 font in page resources.
 */
#include "qpdftext.h"

#include <string>

namespace tavrino::qpdfsheet {

namespace {

QPDFObjectHandle Stream(QPDF& pdf, const std::string& data)
{
    // A new stream only becomes an indirect object of `pdf` through makeIndirectObject.
    return pdf.makeIndirectObject(QPDFObjectHandle::newStream(&pdf, data));
}

}  // namespace

QPDFObjectHandle FontObject(QPDF& pdf, const EmbeddedFont& font)
{
    using H = QPDFObjectHandle;
    H program = Stream(pdf, font.Program);
    // /Length1 is the TrueType program's length before any filter, so it is taken from the raw
    // bytes.
    program.getDict().replaceKey("/Length1", H::newInteger(static_cast<long long>(font.Program.size())));

    H descriptor = H::newDictionary();
    descriptor.replaceKey("/Type", H::newName("/FontDescriptor"));
    descriptor.replaceKey("/FontName", H::newName("/" + font.BaseFont));
    // Symbolic: its glyphs are named by CID, not by a standard encoding.
    descriptor.replaceKey("/Flags", H::newInteger(4));
    // The text must parse as a PDF array; EmbedFont writes it in thousandths of an em.
    descriptor.replaceKey("/FontBBox", H::parse(font.BBox));
    descriptor.replaceKey("/ItalicAngle", H::newInteger(0));
    descriptor.replaceKey("/Ascent", H::newInteger(font.Ascent));
    descriptor.replaceKey("/Descent", H::newInteger(font.Descent));
    descriptor.replaceKey("/CapHeight", H::newInteger(font.CapHeight));
    // A gothic's vertical stems, which the font does not record; only hinting in a viewer
    // without the program would use it.
    descriptor.replaceKey("/StemV", H::newInteger(80));
    descriptor.replaceKey("/FontFile2", program);

    H cid = H::newDictionary();
    cid.replaceKey("/Type", H::newName("/Font"));
    cid.replaceKey("/Subtype", H::newName("/CIDFontType2"));
    cid.replaceKey("/BaseFont", H::newName("/" + font.BaseFont));
    // Identity ordering: the CIDs belong to no standard character collection, being glyph ids of
    // this font.
    cid.replaceKey("/CIDSystemInfo", H::parse("<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"));
    cid.replaceKey("/FontDescriptor", pdf.makeIndirectObject(descriptor));
    cid.replaceKey("/W", H::parse(font.Widths));
    // Each CID is used as the glyph id, which holds only because the subset keeps glyph ids.
    cid.replaceKey("/CIDToGIDMap", H::newName("/Identity"));

    H type0 = H::newDictionary();
    type0.replaceKey("/Type", H::newName("/Font"));
    type0.replaceKey("/Subtype", H::newName("/Type0"));
    type0.replaceKey("/BaseFont", H::newName("/" + font.BaseFont));
    // Two-byte codes in the content are the CIDs themselves, set horizontally.
    type0.replaceKey("/Encoding", H::newName("/Identity-H"));
    type0.replaceKey("/DescendantFonts", H::newArray(std::vector<H>{pdf.makeIndirectObject(cid)}));
    type0.replaceKey("/ToUnicode", Stream(pdf, font.ToUnicode));
    return pdf.makeIndirectObject(type0);
}

}  // namespace tavrino::qpdfsheet
