// The customer's PDF and the imposed press sheet written from it, through qpdf. The pages are
// painted as form XObjects of the customer's own content and resources, as they are: nothing
// converted, nothing rasterised. Qt-free.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/imposedsheet.h"

namespace tavrino {

// The customer's PDF of one page (the front) or two (front and back), read and checked. Every
// failure is an Error whose message names the cause, in English.
class PiecePdf {
public:
    // Only a regular file is read: anything else is refused at once (files/regularfile.h).
    static PiecePdf Open(const std::string& path);
    // The same from bytes in memory; `name` for the messages.
    static PiecePdf FromBytes(std::string_view bytes, const std::string& name);

    PiecePdf(PiecePdf&&) noexcept;
    PiecePdf& operator=(PiecePdf&&) noexcept;
    ~PiecePdf();

    const std::vector<PiecePage>& Pages() const;

    // The sheet as a PDF: a page for the front and one for the back where it has one, each
    // piece the page's form XObject, the marks in registration colour. The same bytes for the
    // same input. Consumes the document.
    std::string Imposed(const ImposedSheet& sheet) &&;
    // The same written to `path` by ReplaceFile: a failure to write throws WriteError and leaves
    // the file there was, or none.
    void WriteImposed(const ImposedSheet& sheet, const std::string& path) &&;

private:
    struct Document;
    explicit PiecePdf(std::unique_ptr<Document> document);
    std::unique_ptr<Document> document_;
};

}  // namespace tavrino
