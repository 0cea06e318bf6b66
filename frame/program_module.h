#pragma once

#include <QFunctionPointer>
#include <QString>

namespace stavora {

// The entry point of one of the program's modules: parts built as libraries of their own, so
// that what they need is loaded only once they are used. The module is loaded from the program's
// module folder, found from the program's own folder, on first use and stays loaded; null, with
// `error` saying why, when it cannot be. Needs the application object.
QFunctionPointer programModuleEntry(const QString& module, const char* entry, QString* error);

// A module's table of functions, found through its entry point: the one linked into the program
// where it links the module's code (the weak `linked` is then set), else the loaded module's,
// loaded on first use; null, with `error` saying why, when the module cannot be loaded.
template <typename Functions>
const Functions* moduleFunctions(const Functions* (*linked)(), const char* module,
                                 const char* entry, QString* error)
{
    if (linked)
        return linked();
    using Entry = const Functions* (*)();
    static QString failure;
    static const Functions* const loaded = [&] {
        const auto found =
            reinterpret_cast<Entry>(programModuleEntry(QString::fromUtf8(module), entry, &failure));
        return found ? found() : nullptr;
    }();
    if (!loaded && error)
        *error = failure;
    return loaded;
}

} // namespace stavora
