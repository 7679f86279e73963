// The engine's texts (UTF-8) as the windows show them.
#pragma once

#include <QString>

#include <string_view>

namespace tavrino {

inline QString EngineText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace tavrino
