// A line of the drawing's text in runs; the count and the usage rate are red as on the panel.
#pragma once

#include <QString>

#include <vector>

namespace tavrino {

struct TextRun {
    QString Text;
    bool Red = false;
};
using TextLine = std::vector<TextRun>;

}  // namespace tavrino
