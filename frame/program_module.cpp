#include "frame/program_module.h"

#include "frame/native_file.h"

#include <QCoreApplication>
#include <QDir>

#include <dlfcn.h>

namespace stavora {

QFunctionPointer programModuleEntry(const QString& module, const char* entry, QString* error)
{
    const QString path = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/" STAVORA_MODULE_FOLDER "/") + module);
    // Kept loaded for the rest of the run; its own libraries are bound at once.
    void* library = dlopen(toNativeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    void* found = library ? dlsym(library, entry) : nullptr;
    if (!found && error)
        *error = QString::fromLocal8Bit(dlerror());
    return reinterpret_cast<QFunctionPointer>(found);
}

} // namespace stavora
