// The program's application object for the window tests, offscreen.
#include "widgets/application.h"
#include "widgets/fonts.h"

#include <gtest/gtest.h>

#include <optional>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery at build time) needs no windows and maybe no display.
    std::optional<tavrino::Application> application;
    if (!GTEST_FLAG_GET(list_tests)) {
        application.emplace(argc, argv);
        tavrino::RegisterFontSubstitutions();
    }
    return RUN_ALL_TESTS();
}
