#include "frame/program_module.h"
#include "sheet/pdf_documents.h"

// Defined where the program links the module's code; null elsewhere.
extern "C" [[gnu::weak]] const stavora::sheet::PdfDocuments* stavoraPdfDocuments();

namespace stavora::sheet {

const PdfDocuments* pdfDocuments(QString* error)
{
    return moduleFunctions(stavoraPdfDocuments, STAVORA_PDF_MODULE, "stavoraPdfDocuments", error);
}

} // namespace stavora::sheet
