#include "frame/program_module.h"
#include "ui/sheet_printing.h"

// Defined where the program links the module's code; null elsewhere.
extern "C" [[gnu::weak]] const stavora::SheetPrinting* stavoraSheetPrinting();

namespace stavora {

const SheetPrinting* sheetPrinting(QString* error)
{
    return moduleFunctions(stavoraSheetPrinting, STAVORA_PRINT_MODULE, "stavoraSheetPrinting",
                           error);
}

} // namespace stavora
