#include "frame/program_module.h"
#include "sheet/pdf_documents.h"

// Defined where the program links the module's code; null elsewhere.
extern "C" [[gnu::weak]] const stavora::sheet::PdfDocuments* stavoraPdfDocuments();

namespace stavora::sheet {

const PdfDocuments* pdfDocuments(QString* error)
{
    if (stavoraPdfDocuments)
        return stavoraPdfDocuments();
    using Entry = const PdfDocuments* (*)();
    static QString failure;
    static const PdfDocuments* const loaded = [] {
        const auto entry = reinterpret_cast<Entry>(programModuleEntry(
            QStringLiteral(STAVORA_PDF_MODULE), "stavoraPdfDocuments", &failure));
        return entry ? entry() : nullptr;
    }();
    if (!loaded && error)
        *error = failure;
    return loaded;
}

} // namespace stavora::sheet
