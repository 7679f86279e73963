#include "documentinfo.h"

#include <cstdlib>
#include <ctime>

#include "cmake/identity.h"

namespace tavrino {

// SOURCE_DATE_EPOCH gives a build or a test the same bytes on any day.
std::string Today()
{
    std::time_t now = std::time(nullptr);
    std::tm day{};
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch && *epoch) {
        now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
        gmtime_r(&now, &day);
    } else {
        localtime_r(&now, &day);
    }
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

qpdfsheet::SheetInfo InfoOf(const std::string& title)
{
    return {title, std::string(ProgramName) + " " + ProgramVersion, Today()};
}

}  // namespace tavrino
