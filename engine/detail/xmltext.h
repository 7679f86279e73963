// Text in XML attributes, as the JDF and XJDF writers put it.
#pragma once

#include <string>
#include <string_view>

namespace tavrino {

// `text` with & < > " escaped, for an attribute value in double quotes.
inline std::string XmlAttribute(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// ` name="value"`, the value escaped.
inline std::string XmlPair(std::string_view name, std::string_view value)
{
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on " " + std::string.
    std::string pair(1, ' ');
    pair.append(name).append("=\"").append(XmlAttribute(value)).append("\"");
    return pair;
}

}  // namespace tavrino
