// The program's four windows as the program entry makes them, with the profile file in a
// scratch directory.
#pragma once

#include "ui/AboutBox.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace tavrino::test {

struct Windows {
    explicit Windows(const std::filesystem::path& profile) : Form1(profile), Form4(Form1)
    {
        Form1.SetWindows(Form3, AboutBox, Form4);
    }

    TForm1 Form1;
    TForm3 Form3;
    TAboutBox AboutBox;
    TForm4 Form4;
};

inline std::optional<std::string> FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace tavrino::test
