#pragma once

#include <QFunctionPointer>
#include <QString>

namespace stavora {

// The entry point of one of the program's modules: parts built as libraries of their own, so
// that what they need is loaded only once they are used. The module is loaded from the program's
// module folder, found from the program's own folder, on first use and stays loaded; null, with
// `error` saying why, when it cannot be. Needs the application object.
QFunctionPointer programModuleEntry(const QString& module, const char* entry, QString* error);

} // namespace stavora
