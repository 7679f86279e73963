/*
 * Reads one page for what bears on printing it: the colour families its content uses, its spot
 * colourants, its unembedded fonts and the lowest resolution of its images, all written into a
 * caller's PageContents. ContentsOf builds a Reader, which first scans a resource dictionary and
 * then parses the content with a Painter callback. The Painter tracks the current transformation
 * matrix through q, Q and cm. On Do it either measures an image at that matrix or re-enters
 * Reader::Content for a form, with the form's /Matrix composed in. One set of seen forms is shared
 * by all nested calls. CountAnnotations is separate, and sorts the page's annotations into those
 * flattening paints and those it drops.
 */
#include "qpdfcontents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include <qpdf/Constants.h>
#include <qpdf/QPDFAnnotationObjectHelper.hh>

namespace tavrino::qpdfsheet {

namespace {

// Forms within forms are followed this deep; a form that paints itself is read once.
constexpr int DeepestForm = 16;

using Matrix = std::array<double, 6>;

// Composes affine matrices in PDF's [a b c d e f] order, so a point is mapped by m and then by n.
// For example, m = translate (1 0 0 1 5 0) and n = scale (2 0 0 2 0 0) give (2 0 0 2 10 0): x
// moved by 5 and then doubled lands at 10.
Matrix Times(const Matrix& m, const Matrix& n)  // m then n
{
    return {m[0] * n[0] + m[1] * n[2], m[0] * n[1] + m[1] * n[3],        m[2] * n[0] + m[3] * n[2],
            m[2] * n[1] + m[3] * n[3], m[4] * n[0] + m[5] * n[2] + n[4], m[4] * n[1] + m[5] * n[3] + n[5]};
}

void AddOnce(std::vector<std::string>& list, const std::string& item)
{
    // A linear search keeps the first-seen order and drops duplicates.
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Writes only into out_, which the caller owns and which must outlive the Reader; seen_ lives as
// long as the Reader, across every nested Content call.
class Reader {
public:
    explicit Reader(PageContents& out) : out_(out) {}

    void ColourSpace(QPDFObjectHandle space, int depth = 0)
    {
        // Bounds recursion through Indexed and Pattern base spaces, so a chain of spaces that
        // refers back to itself stops.
        if (depth > 4)
            return;
        if (space.isName()) {
            const std::string name = space.getName();
            if (name == "/DeviceRGB")
                out_.Rgb = true;
            else if (name == "/DeviceCMYK" || name == "/DeviceGray")
                out_.Process = true;
            return;
        }
        if (!space.isArray() || space.getArrayNItems() < 1 || !space.getArrayItem(0).isName())
            return;
        const std::string family = space.getArrayItem(0).getName();
        // The second item is the base space for Indexed and Pattern, the colourant name for
        // Separation, the name array for DeviceN and the profile stream for ICCBased; it is null
        // when absent.
        QPDFObjectHandle second = space.getArrayNItems() > 1 ? space.getArrayItem(1) : QPDFObjectHandle::newNull();
        if (family == "/CalRGB")
            out_.Rgb = true;
        else if (family == "/CalGray")
            out_.Process = true;
        else if (family == "/Lab")
            out_.Lab = true;
        else if (family == "/ICCBased" && second.isStream()) {
            QPDFObjectHandle n = second.getDict().getKey("/N");
            // A missing or non-integer /N gives 0, which sets neither flag; /N 4 counts as process
            // colour, /N 3 as RGB.
            const long long channels = n.isInteger() ? n.getIntValue() : 0;
            if (channels == 3)
                out_.Rgb = true;
            else if (channels == 1 || channels == 4)
                out_.Process = true;
        } else if (family == "/Separation" && second.isName())
            Colourant(second.getName());
        else if (family == "/DeviceN" && second.isArray()) {
            for (QPDFObjectHandle c : second.getArrayAsVector())
                if (c.isName())
                    Colourant(c.getName());
        } else if ((family == "/Indexed" || family == "/Pattern") && !second.isNull())
            ColourSpace(second, depth + 1);
    }

    // Takes colour spaces from /ColorSpace and from each shading, whether that shading is a stream
    // or a plain dictionary, and fonts from /Font; an image's colour space is read only when the
    // image is painted.
    void Resources(QPDFObjectHandle resources)
    {
        if (!resources.isDictionary())
            return;
        QPDFObjectHandle spaces = resources.getKey("/ColorSpace");
        if (spaces.isDictionary())
            for (const std::string& key : spaces.getKeys())
                ColourSpace(spaces.getKey(key));
        QPDFObjectHandle shadings = resources.getKey("/Shading");
        if (shadings.isDictionary())
            for (const std::string& key : shadings.getKeys()) {
                QPDFObjectHandle s = shadings.getKey(key);
                QPDFObjectHandle dict = s.isStream() ? s.getDict() : s;
                if (dict.isDictionary())
                    ColourSpace(dict.getKey("/ColorSpace"));
            }
        QPDFObjectHandle fonts = resources.getKey("/Font");
        if (fonts.isDictionary())
            for (const std::string& key : fonts.getKeys())
                Font(fonts.getKey(key));
    }

    // The content of a page or form painted with `ctm`: its operators' colours, its images'
    // resolution, its forms in turn.
    void Content(QPDFObjectHandle owner, QPDFObjectHandle resources, const Matrix& ctm, int depth)
    {
        // The resources are scanned even where the content never names them.
        Resources(resources);
        Painter painter(*this, resources, ctm, depth);
        try {
            // A stream owner is a form XObject; otherwise the owner is a page, whose contents the
            // page helper parses.
            if (owner.isStream())
                owner.parseAsContents(&painter);
            else
                QPDFPageObjectHelper(owner).parseContents(&painter);
        } catch (const std::exception&) {
            // Content qpdf cannot parse is the writer's to keep as it is; what was read counts.
        }
    }

private:
    // qpdf hands it each parsed object in order; operands pile up until an operator consumes them.
    class Painter : public QPDFObjectHandle::ParserCallbacks {
    public:
        Painter(Reader& reader, QPDFObjectHandle resources, const Matrix& ctm, int depth)
            : reader_(reader), resources_(resources), depth_(depth), stack_{ctm}
        {
        }

        void handleObject(QPDFObjectHandle object) override
        {
            if (!object.isOperator()) {
                operands_.push_back(object);
                return;
            }
            const std::string op = object.getOperatorValue();
            // stack_.back() is the current matrix. Q never pops the starting matrix, so an
            // unbalanced Q leaves the owner's matrix in force.
            if (op == "q")
                stack_.push_back(stack_.back());
            else if (op == "Q" && stack_.size() > 1)
                stack_.pop_back();
            else if (op == "cm" && operands_.size() == 6) {
                Matrix m{};
                bool numbers = true;
                // A single non-number among the six operands makes the whole cm ignored.
                for (std::size_t i = 0; i < 6; ++i) {
                    numbers = numbers && operands_[i].isNumber();
                    if (numbers)
                        m[i] = operands_[i].getNumericValue();
                }
                // Per PDF, the new matrix is the operand applied before the current one, hence m
                // first in Times.
                if (numbers)
                    stack_.back() = Times(m, stack_.back());
            } else if (op == "rg" || op == "RG")
                reader_.out_.Rgb = true;
            else if (op == "k" || op == "K" || op == "g" || op == "G")
                reader_.out_.Process = true;
            else if (op == "Do" && operands_.size() == 1 && operands_[0].isName())
                Paint(operands_[0].getName());
            // Operands are dropped after every operator, handled or not, so they never carry over
            // to the next operator.
            operands_.clear();
        }

        void handleEOF() override {}

    private:
        // The name is looked up only in this content's own /XObject resources.
        void Paint(const std::string& name)
        {
            if (!resources_.isDictionary())
                return;
            QPDFObjectHandle xobjects = resources_.getKey("/XObject");
            QPDFObjectHandle x = xobjects.isDictionary() ? xobjects.getKey(name) : QPDFObjectHandle::newNull();
            if (!x.isStream())
                return;
            QPDFObjectHandle dict = x.getDict();
            QPDFObjectHandle subtype = dict.getKey("/Subtype");
            if (!subtype.isName())
                return;
            if (subtype.getName() == "/Image")
                reader_.Image(dict, stack_.back());
            else if (subtype.getName() == "/Form" && depth_ < DeepestForm &&
                     reader_.seen_.insert(x.getObjGen()).second) {
                // /Matrix defaults to identity; a non-number entry keeps the identity value at its
                // position.
                Matrix m{1, 0, 0, 1, 0, 0};
                QPDFObjectHandle matrix = dict.getKey("/Matrix");
                if (matrix.isArray() && matrix.getArrayNItems() == 6) {
                    for (int i = 0; i < 6; ++i)
                        if (matrix.getArrayItem(i).isNumber())
                            m[std::size_t(i)] = matrix.getArrayItem(i).getNumericValue();
                }
                // The form's matrix is applied before the placing matrix, and the form's content
                // is read with its own /Resources.
                reader_.Content(x, dict.getKey("/Resources"), Times(m, stack_.back()), depth_ + 1);
            }
        }

        Reader& reader_;
        QPDFObjectHandle resources_;
        int depth_;
        std::vector<Matrix> stack_;
        std::vector<QPDFObjectHandle> operands_;
    };

    // /All and /None are not inks, and the four process names only set Process; any other name is
    // kept without its slash, so /Gold is recorded once as Gold.
    void Colourant(const std::string& name)
    {
        static const std::set<std::string> process{"/Cyan", "/Magenta", "/Yellow", "/Black"};
        if (name == "/All" || name == "/None")
            return;
        if (process.count(name))
            out_.Process = true;
        else
            AddOnce(out_.Spots, name.substr(1));
    }

    void Font(QPDFObjectHandle font)
    {
        if (!font.isDictionary())
            return;
        QPDFObjectHandle subtype = font.getKey("/Subtype");
        // Type3 glyphs are content procedures, not font programs, so there is nothing to embed.
        if (subtype.isName() && subtype.getName() == "/Type3")
            return;
        QPDFObjectHandle described = font;
        // A Type0 font's descriptor sits on its first descendant font.
        if (subtype.isName() && subtype.getName() == "/Type0") {
            QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
            if (descendants.isArray() && descendants.getArrayNItems() > 0)
                described = descendants.getArrayItem(0);
        }
        QPDFObjectHandle descriptor =
            described.isDictionary() ? described.getKey("/FontDescriptor") : QPDFObjectHandle::newNull();
        const bool embedded =
            descriptor.isDictionary() &&
            (descriptor.hasKey("/FontFile") || descriptor.hasKey("/FontFile2") || descriptor.hasKey("/FontFile3"));
        if (embedded)
            return;
        QPDFObjectHandle base = font.getKey("/BaseFont");
        // A font with no /BaseFont is recorded as "?", and every such font collapses into that one
        // entry.
        AddOnce(out_.UnembeddedFonts, base.isName() ? base.getName().substr(1) : std::string("?"));
    }

    // An image's pixels over the lengths its unit square is drawn at, in points.
    void Image(QPDFObjectHandle dict, const Matrix& ctm)
    {
        ColourSpace(dict.getKey("/ColorSpace"));
        QPDFObjectHandle w = dict.getKey("/Width"), h = dict.getKey("/Height");
        if (!w.isInteger() || !h.isInteger())
            return;
        // The matrix columns are the painted lengths, in points, of the unit square's sides;
        // dividing by 72 gives inches. For example, 300 pixels drawn 144 pt across is 2 in, so 150
        // ppi.
        const double across = std::hypot(ctm[0], ctm[1]) / 72;
        const double up = std::hypot(ctm[2], ctm[3]) / 72;
        // A degenerate or NaN scale cannot give a resolution, so the image is skipped.
        if (!(across > 0) || !(up > 0))
            return;
        const double ppi = std::min(double(w.getIntValue()) / across, double(h.getIntValue()) / up);
        // LeastResolution 0 means no image has been measured yet; after that only a lower value
        // replaces it.
        if (out_.LeastResolution == 0 || ppi < out_.LeastResolution)
            out_.LeastResolution = ppi;
    }

    PageContents& out_;
    std::set<QPDFObjGen> seen_;
};

}  // namespace

PageContents ContentsOf(QPDFPageObjectHelper page)
{
    PageContents contents;
    Reader reader(contents);
    // The page's content starts at the identity matrix and depth 0.
    reader.Content(page.getObjectHandle(), page.getAttribute("/Resources", false), {1, 0, 0, 1, 0, 0}, 0);
    return contents;
}

void CountAnnotations(QPDFPageObjectHelper page, PageContents& contents)
{
    for (QPDFAnnotationObjectHelper annotation : page.getAnnotations()) {
        const int flags = annotation.getFlags();
        // An annotation prints only with its print flag set, neither the hidden nor the invisible
        // flag set, and a normal appearance stream.
        const bool prints = (flags & an_print) && !(flags & (an_hidden | an_invisible)) &&
                            annotation.getAppearanceStream("/N").isStream();
        // Picks the counter by reference, so exactly one of the two counts grows for each
        // annotation.
        ++(prints ? contents.Flattened : contents.Dropped);
    }
}

}  // namespace tavrino::qpdfsheet
