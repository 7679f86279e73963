// make bench: imposing a 20 MB one-page PDF (one large image) on a sheet of the shop's own that
// holds over 2000 pieces, against qpdf copying the same file; and the output's size against the
// input's plus 2 KB plus 100 bytes a piece. Prints both ratios.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

constexpr double PieceMm = 36;
constexpr int ImageSide = 2300;  // CMYK, 8 bits: 2300² × 4 bytes, about 21 MB

// Writes a one-page PDF whose page is PieceMm square and is covered by a single CMYK image. The
// fixed seed and the static ID make the file the same on every run.
void WriteImagePdf(const std::string& path)
{
    QPDF pdf;
    pdf.emptyPDF();
    std::string pixels(std::size_t(ImageSide) * ImageSide * 4, '\0');
    std::mt19937 random(21);
    // Random bytes leave the image with no pattern to shrink, so its size stays close to the raw
    // pixel count.
    for (char& c : pixels)
        c = static_cast<char>(random());
    QPDFObjectHandle image = pdf.makeIndirectObject(QPDFObjectHandle::newStream(&pdf, pixels));
    image.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    image.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    image.getDict().replaceKey("/Width", QPDFObjectHandle::newInteger(ImageSide));
    image.getDict().replaceKey("/Height", QPDFObjectHandle::newInteger(ImageSide));
    image.getDict().replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceCMYK"));
    image.getDict().replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    // Millimetres to PDF points: 36 × 72 / 25.4 ≈ 102.05 pt a side.
    const double side = PieceMm * 72 / 25.4;
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /Resources << /XObject << >> >> >>");
    page.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle({0, 0, side, side}));
    page.getKey("/Resources").getKey("/XObject").replaceKey("/Im", image);
    // The image is defined on the unit square, so this matrix scales it to fill the page; q and Q
    // keep the change inside the drawing.
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, "q " + std::to_string(side) + " 0 0 " +
                                                                       std::to_string(side) + " 0 0 cm /Im Do Q\n"));
    QPDFPageDocumentHelper(pdf).addPage(pdf.makeIndirectObject(page), false);
    QPDFWriter writer(pdf, path.c_str());
    writer.setStaticID(true);
    // Uncompressed streams keep the input at about 2300² × 4 = 21 160 000 bytes of pixels.
    writer.setCompressStreams(false);
    writer.write();
}

// The median of five runs of `command`, in seconds.
double MedianSeconds(const std::string& command)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // Output is discarded. Any nonzero exit ends the whole benchmark with status 1, so a
        // failing command never gives a time, and the temporary directory is left in place.
        if (std::system((command + " >/dev/null").c_str()) != 0) {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
            std::exit(1);
        }
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // The middle of five sorted times.
    return times[2];
}

}  // namespace

int main(int argc, char** argv)
{
    // The one argument is the command-line program to run.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s TAVRINO-CALC\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tavrino-impose-bench";
    std::filesystem::create_directories(dir);
    const std::string in = (dir / "in.pdf").string(), out = (dir / "out.pdf").string(),
                      copy = (dir / "copy.pdf").string();
    WriteImagePdf(in);
    // Defines a 2000 × 1500 mm sheet named "big" and imposes on it alone.
    const std::string impose =
        std::string(argv[1]) + " --impose " + in + " --output " + out + " --sheet big=2000x1500 --on big";
    const double imposing = MedianSeconds(impose);
    const double copying = MedianSeconds("qpdf " + in + " " + copy);
    // Runs the imposition once more, untimed, to read its printed table.
    const std::string table = [&] {
        std::string text;
        FILE* pipe = popen(impose.c_str(), "r");
        for (int c; (c = std::fgetc(pipe)) != EOF;)
            text += static_cast<char>(c);
        pclose(pipe);
        return text;
    }();
    // The piece count is the first number after the "面数" label, past any spaces.
    const std::size_t at = table.find("面数") + std::string("面数").size();
    const long pieces = std::strtol(table.c_str() + table.find_first_not_of(' ', at), nullptr, 10);
    // Input plus 2 KB plus 100 bytes a piece: for a 21.2 MB input and 2000 pieces, that is about
    // 21.2 MB + 2048 + 200 000 bytes.
    const double budget = double(std::filesystem::file_size(in)) + 2048 + 100.0 * pieces;
    const double size = double(std::filesystem::file_size(out));
    std::printf("input %.1f MB, %ld pieces\n", double(std::filesystem::file_size(in)) / 1e6, pieces);
    std::printf("time: imposing %.3f s, qpdf copying %.3f s, ratio %.3f (at most 1.5)\n", imposing, copying,
                imposing / copying);
    std::printf("size: %.0f bytes against a budget of %.0f, ratio %.4f (at most 1)\n", size, budget, size / budget);
    std::filesystem::remove_all(dir);
    // The exit status is 0 only when the time ratio is at most 1.5 and the output fits its size
    // budget.
    return imposing / copying <= 1.5 && size <= budget ? 0 : 1;
}
