/*
 * Reads gang items, and press sheets where given, from an XJDF document through libxml2, or from
 * the line format when the bytes do not begin with "<". ReadGangXjdf parses with no network access
 * and refuses any DTD. It requires an XJDF root in XjdfNamespace with exactly one
 * SheetOptimizingParams somewhere below it. A Reader then walks that element, turning each
 * GangElement into an item and each ConvertingConfig into one or two sheets. Every problem is
 * thrown as a Fault and caught in one place, which leaves only a line and a message with no items
 * or sheets. SheetsOfGang then picks the sheets: the XJDF's when it names any, priced from
 * matching entries of the given list.
 */
#include "cli/gangxjdf.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <set>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "cli/gangitems.h"
#include "engine/gangxjdf.h"
#include "engine/imposedsheet.h"
#include "engine/job.h"
#include "engine/paper.h"
#include "engine/sheetrules.h"

namespace tavrino {

namespace {


// The document's faults, with the line they are on.
struct Fault {
    // 0 when no line is known. ReadGangXjdf also turns any value below 1 into 0.
    long Line = 0;
    std::string Problem;
};

// Deleters for unique_ptr, so the document and the context are freed on every path out, including
// thrown Faults.
struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ContextFree {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// A null pointer gives an empty view, so a missing name or href compares as empty.
std::string_view Text(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view{};
}

// Matches on both the local name and the namespace's href. An element with the right name but no
// namespace, or another namespace, does not match.
bool IsElement(const xmlNode* node, std::string_view name)
{
    return node->type == XML_ELEMENT_NODE && Text(node->name) == name && node->ns && Text(node->ns->href) == XjdfNamespace;
}

// An attribute's value without the blanks around it (the schema's types collapse them); none
// where the element has no such attribute.
std::optional<std::string> Attribute(const xmlNode* node, const char* name)
{
    // xmlGetNoNsProp reads only attributes without a namespace. Its copy is freed as soon as it
    // has been copied into text.
    xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return std::nullopt;
    std::string text(Text(value));
    xmlFree(value);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // A value of only blanks gives an empty string, which differs from an absent attribute. For
    // example, "  12 " gives "12".
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

// The elements below `root` in document order, each once.
template <typename Visit>
void EachElement(const xmlNode* root, Visit visit)
{
    // Walks in pre-order without recursion, so deep nesting does not grow the stack. Only element
    // nodes are descended into. After a node with no next sibling, the walk climbs parents until
    // one has a next sibling, and it stops on climbing back to root.
    const xmlNode* node = root->children;
    while (node && node != root) {
        if (node->type == XML_ELEMENT_NODE) {
            visit(node);
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        while (node != root && !node->next)
            node = node->parent;
        if (node != root)
            node = node->next;
    }
}

// Splits on blanks: "  595 842 " gives {"595", "842"}, and empty text gives none. The views point
// into text, which must outlive them.
std::vector<std::string_view> Tokens(std::string_view text)
{
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t\r\n", at)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
        tokens.push_back(text.substr(at, end - at));
        at = end;
    }
    return tokens;
}

// Allows one leading "+", which from_chars does not, and refuses a sign of "-". The value must lie
// between least and MaxQuantity: "+0" passes with least 0 and fails with least 1.
std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t least)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < least ||
        value > MaxQuantity)
        return std::nullopt;
    return value;
}

// A length in points, greater than nothing and finite.
std::optional<double> Points(std::string_view text)
{
    // from_chars may read "inf" or "nan", which isfinite then refuses. Zero and negative lengths
    // are refused too.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value <= 0)
        return std::nullopt;
    return value;
}

// Gathers Items and Sheets for the caller to move out after Params. names_ holds every item name
// seen, so a repeated name is found.
class Reader {
public:
    std::vector<GangItem> Items;
    Catalogue Sheets;

    void Params(const xmlNode* params)
    {
        // GangElement and ConvertingConfig are taken at any depth below params, in document order.
        EachElement(params, [this](const xmlNode* node) {
            if (IsElement(node, "GangElement"))
                Element(node);
            else if (IsElement(node, "ConvertingConfig"))
                Config(node);
        });
        // A document with no sheets is accepted, but one with no items is not.
        if (Items.empty())
            throw Fault{xmlGetLineNo(params), "SheetOptimizingParams holds no GangElement"};
    }

private:
    std::set<std::string, std::less<>> names_;

    // Being marked [[noreturn]] lets callers such as Required go on to use the value after Fail
    // without another path.
    [[noreturn]] static void Fail(const xmlNode* node, std::string problem) { throw Fault{xmlGetLineNo(node), std::move(problem)}; }

    static std::string Required(const xmlNode* node, const char* name, const std::string& what)
    {
        std::optional<std::string> value = Attribute(node, name);
        if (!value)
            Fail(node, what + " has no " + name);
        return *value;
    }

    // The name defaults to the id. Each direct GeneralID child with the item-name usage replaces
    // it, so the last one wins. Such a child without IDValue gives an empty name, which fails.
    static std::string NameOf(const xmlNode* element, const std::string& id)
    {
        std::string name = id;
        for (const xmlNode* child = element->children; child; child = child->next)
            if (IsElement(child, "GeneralID") && Attribute(child, "IDUsage") == std::string(ItemNameUsage))
                name = Attribute(child, "IDValue").value_or("");
        if (name.empty() || name.find_first_of("\t\r\n") != std::string::npos)
            Fail(element, "GangElement " + id + ": its name is empty or holds a tab or a line break");
        return name;
    }

    // Checks run in this order: id, name, item count, repeated name, quantity, MinQuantity and
    // MaxQuantity, their range, size, rotation, and separations. The first failure throws.
    void Element(const xmlNode* node)
    {
        const std::string id = Required(node, "GangElementID", "a GangElement");
        const std::string what = "GangElement " + id;
        GangItem item;
        item.Name = NameOf(node, id);
        if (Items.size() == MaxGangItems)
            Fail(node, "more than " + std::to_string(MaxGangItems) + " items");
        if (!names_.insert(item.Name).second)
            Fail(node, "the name " + item.Name + " is given twice");

        const std::optional<std::uint64_t> quantity = WholeNumber(Required(node, "OrderQuantity", what), 1);
        if (!quantity)
            Fail(node, what + ": OrderQuantity is not a whole number from 1 to " + std::to_string(MaxQuantity));
        item.Quantity = *quantity;
        // Both bounds can only be counts, never percentages or unlimited. An absent attribute
        // leaves the item's default.
        for (auto [name, into] : {std::pair{"MinQuantity", &item.Least}, std::pair{"MaxQuantity", &item.Most}}) {
            const std::optional<std::string> text = Attribute(node, name);
            if (!text)
                continue;
            const std::optional<std::uint64_t> count = WholeNumber(*text, 0);
            if (!count)
                Fail(node, what + ": " + name + " is not a whole number from 0 to " + std::to_string(MaxQuantity));
            *into = Allowance{Allowance::Kind::Count, std::int64_t(*count)};
        }
        if (!RangeOf(item))
            Fail(node, what + ": nothing lies between MinQuantity and MaxQuantity");

        const std::string dimension = Required(node, "PageDimension", what);
        // PageDimension must be exactly two tokens, the width first and then the height.
        const std::vector<std::string_view> size = Tokens(dimension);
        const std::optional<double> width = size.size() == 2 ? Points(size[0]) : std::nullopt;
        const std::optional<double> height = size.size() == 2 ? Points(size[1]) : std::nullopt;
        item.Width = width ? FieldMillimetres(MillimetresOf(*width)) : 0;
        item.Height = height ? FieldMillimetres(MillimetresOf(*height)) : 0;
        // Beyond the single range a size is no number, as typed into the fields.
        if (!std::isfinite(item.Width) || !std::isfinite(item.Height) || !width || !height)
            Fail(node, what + ": PageDimension is not a width and a height in points");
        if (!IsPlausible(JobInput{.PieceHeight = item.Height, .PieceWidth = item.Width}))
            Fail(node, what + ": the size is not a job: " + ImplausibleJobText());

        // When no RotationPolicy is given, MayTurn keeps the item's default.
        if (const std::optional<std::string> policy = Attribute(node, "RotationPolicy")) {
            if (*policy != "Exact" && *policy != "Free")
                Fail(node, what + ": RotationPolicy is not Exact (upright) or Free (may turn)");
            item.MayTurn = *policy == "Free";
        }

        const std::optional<std::string> front = Attribute(node, "SeparationListFront");
        const std::optional<std::string> back = Attribute(node, "SeparationListBack");
        // Inks are counted as separation names, whatever those names are. A list given only for
        // the back counts the front as 0.
        if (front || back) {
            const Colours inks{std::uint32_t(Tokens(front.value_or("")).size()),
                               std::uint32_t(Tokens(back.value_or("")).size())};
            if (!ColoursAllowed(inks))
                Fail(node, what + ": SeparationListFront names 1 to " + std::to_string(MaxColours) +
                               " separations, SeparationListBack 0 to " + std::to_string(MaxColours));
            item.Inks = inks;
        }
        Items.push_back(std::move(item));
    }

    // The side `name` ("Width", "Height") of a ConvertingConfig, at its Max where given, else its
    // Min, and at its Min: whole mm, cut down so that no sheet is taken larger than it is.
    static std::pair<std::int32_t, std::int32_t> Side(const xmlNode* node, const std::string& name)
    {
        // With only a Min, both sides of the pair come from it. With only a Max, both come from
        // the Max.
        std::optional<std::string> max = Attribute(node, ("Sheet" + name + "Max").c_str());
        std::optional<std::string> min = Attribute(node, ("Sheet" + name + "Min").c_str());
        if (!max && !min)
            Fail(node, "ConvertingConfig has no Sheet" + name + "Max nor Sheet" + name + "Min");
        const auto mm = [&](const std::string& text, const std::string& attribute) {
            const std::optional<double> points = Points(text);
            // floor cuts partial millimetres down, so a side that comes to 297.9 mm is taken as
            // 297.
            const double side = points ? std::floor(FieldMillimetres(MillimetresOf(*points))) : 0;
            if (side < 1 || side > MaxSheetSide)
                Fail(node, "ConvertingConfig: " + attribute + " is not a side from 1 to " +
                               std::to_string(MaxSheetSide) + " mm in points");
            return std::int32_t(side);
        };
        // When there is no Max, the Min's text is used and any fault names SheetXMin.
        const std::int32_t most = mm(max.value_or(*min), max ? "Sheet" + name + "Max" : "Sheet" + name + "Min");
        return {most, min ? mm(*min, "Sheet" + name + "Min") : most};
    }

    void Config(const xmlNode* node)
    {
        // Max width is paired with Max height, and Min width with Min height.
        const auto [widest, narrowest] = Side(node, "Width");
        const auto [highest, lowest] = Side(node, "Height");
        for (const auto& [width, height] : {std::pair{widest, highest}, std::pair{narrowest, lowest}}) {
            SheetSpec sheet;
            // Sheets are stored as long and short sides, so 500 x 700 and 700 x 500 are the same
            // sheet.
            sheet.LongSide = std::max(width, height);
            sheet.ShortSide = std::min(width, height);
            sheet.Caption = std::to_string(sheet.LongSide) + "x" + std::to_string(sheet.ShortSide);
            // A sheet already in the list is skipped, including the Min pair when it equals the
            // Max pair. Only a new sheet counts towards MaxSheets.
            if (std::find(Sheets.begin(), Sheets.end(), sheet) != Sheets.end())
                continue;
            if (Sheets.size() == MaxSheets)
                Fail(node, "more than " + std::to_string(MaxSheets) + " press sheets");
            Sheets.push_back(std::move(sheet));
        }
    }
};

}  // namespace

bool IsXmlText(std::string_view bytes)
{
    // Skips a UTF-8 byte order mark and leading blanks. Empty or all-blank bytes are not XML and
    // go to the line reader.
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (bytes.substr(0, Bom.size()) == Bom)
        bytes.remove_prefix(Bom.size());
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '<';
}

GangXjdf ReadGangXjdf(std::string_view bytes)
{
    GangXjdf read;
    try {
        // xmlCtxtReadMemory takes the size as int.
        if (bytes.size() > std::size_t(INT_MAX))
            throw Fault{0, "the file is too large"};
        xmlInitParser();
        const std::unique_ptr<xmlParserCtxt, ContextFree> context(xmlNewParserCtxt());
        if (!context)
            throw std::bad_alloc();
        // The first error is the one to tell: libxml2 goes on and its last is often the end of the file.
        Fault first;
        // The error callback finds the Fault through the context's _private pointer and keeps only
        // the first message.
        context->_private = &first;
        context->sax->serror = [](void* data, xmlErrorPtr error) {
            Fault& fault = *static_cast<Fault*>(static_cast<xmlParserCtxt*>(data)->_private);
            if (fault.Problem.empty() && error && error->message) {
                fault.Line = error->line;
                fault.Problem = error->message;
            }
        };
        // No network, no DTD loaded, no entity replaced, nothing said on standard error.
        const std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadMemory(
            context.get(), bytes.data(), int(bytes.size()), nullptr, nullptr,
            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
        if (!doc || !context->wellFormed) {
            // libxml2's message ends in a newline, which is trimmed along with trailing spaces.
            std::string message = first.Problem.empty() ? "unreadable" : first.Problem;
            while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
                message.pop_back();
            throw Fault{first.Line, "not well-formed XML: " + message};
        }
        // A DTD is refused even though the parse above did not load it.
        if (doc->intSubset || doc->extSubset)
            throw Fault{0, "the document has a DTD, which XJDF does not take"};
        const xmlNode* root = xmlDocGetRootElement(doc.get());
        if (!root || !IsElement(root, "XJDF"))
            throw Fault{root ? xmlGetLineNo(root) : 0, "not an XJDF document (its root is no XJDF of " +
                                                           std::string(XjdfNamespace) + ")"};
        const xmlNode* params = nullptr;
        // A second SheetOptimizingParams anywhere in the tree fails at its own line.
        EachElement(root, [&params](const xmlNode* node) {
            if (!IsElement(node, "SheetOptimizingParams"))
                return;
            if (params)
                throw Fault{xmlGetLineNo(node), "more than one SheetOptimizingParams"};
            params = node;
        });
        if (!params)
            throw Fault{0, "no SheetOptimizingParams"};
        Reader reader;
        reader.Params(params);
        read.Items = std::move(reader.Items);
        read.Sheets = std::move(reader.Sheets);
    } catch (const Fault& fault) {
        // The whole result is reset, so no partly read items or sheets get out. Other exceptions,
        // such as std::bad_alloc, are not caught here.
        read = GangXjdf{};
        read.BadLine = fault.Line > 0 ? static_cast<unsigned long long>(fault.Line) : 0;
        read.Problem = fault.Problem;
    }
    return read;
}

GangXjdf ReadGangFile(std::string_view bytes)
{
    if (IsXmlText(bytes))
        return ReadGangXjdf(bytes);
    std::size_t at = 0;
    // Each call copies up to room bytes from where the last call stopped, and returns 0 once all
    // bytes are used.
    GangItems lines = ReadGangItems([&](char* into, std::size_t room) {
        const std::size_t n = std::min(room, bytes.size() - at);
        std::memcpy(into, bytes.data() + at, n);
        at += n;
        return n;
    });
    // The line format names no sheets, so the sheet list stays empty.
    return {std::move(lines.Items), {}, lines.BadLine, std::move(lines.Problem)};
}

// With no XJDF sheets, the list and prices are used as given. Otherwise each XJDF sheet is matched
// by its sides to the first list entry of the same size. A match takes that entry and its price at
// the same index, if prices reaches that far. An unmatched sheet is kept as read, with no price.
GangSheets SheetsOfGang(const Catalogue& fromXjdf, const Catalogue& list, const Tariffs& prices)
{
    if (fromXjdf.empty())
        return {list, prices};
    GangSheets gang;
    for (const SheetSpec& sheet : fromXjdf) {
        const auto same = std::find_if(list.begin(), list.end(), [&sheet](const SheetSpec& s) {
            return s.LongSide == sheet.LongSide && s.ShortSide == sheet.ShortSide;
        });
        const std::size_t k = std::size_t(same - list.begin());
        gang.Sheets.push_back(same == list.end() ? sheet : *same);
        gang.Prices.push_back(same != list.end() && k < prices.size() ? prices[k] : std::nullopt);
    }
    return gang;
}

}  // namespace tavrino
