#include "module.h"

#include "library_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

#include <map>
#include <memory>
#include <string>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

namespace sys {
namespace {

QMutex loadingModules;

// Loaded modules by name; never unloaded, as functions of theirs may be kept.
std::map<std::string, std::unique_ptr<QLibrary>>& loadedModules()
{
    static std::map<std::string, std::unique_ptr<QLibrary>> modules;
    return modules;
}

#ifdef Q_OS_WIN
constexpr auto kModuleSuffix = ".dll";
#else
constexpr auto kModuleSuffix = ".so";
#endif

QString missingModule(const char* name, const QString& why)
{
    return QStringLiteral("Falta una parte del programa, que debe reinstalarse (%1): %2").arg(QString::fromLatin1(name), why);
}

// A part that is there but cannot be used: `why` names its file.
QString unusableModule(const QString& why)
{
    return QStringLiteral("Una parte del programa no se puede usar, y el programa debe reinstalarse: %1.").arg(why);
}

// The system loader's own words for a library it refused ("undefined symbol: ...").
QString loaderReason(const QString& file, const QString& libraryText)
{
#if defined(Q_OS_UNIX)
    // asked again, to have them without the class library's sentence around them
    if (void* handle = ::dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL)) {
        ::dlclose(handle);
        return libraryText;
    }
    QString said = QString::fromLocal8Bit(::dlerror());
    if (said.startsWith(file + QLatin1String(": ")))
        said.remove(0, file.size() + 2);
    return said;
#else
    return libraryText;
#endif
}

QLibrary* loadModule(const char* name, QString* reason)
{
    auto found = loadedModules().find(name);
    if (found != loadedModules().end())
        return found->second.get();
    const QDir programs(QCoreApplication::applicationDirPath());
    const QString file = QString::fromLatin1(name) + QLatin1String(kModuleSuffix);
    for (const QString& path : {programs.filePath(file), programs.filePath(QStringLiteral("../lib/") + file)}) {
        if (!QFileInfo::exists(path))
            continue;
        const QString file = QDir::cleanPath(path);
        // Nothing of a file that is not this build's own is loaded: a library cut
        // short, or of another build, would end the program where it stands.
        if (const QString problem = programLibraryProblem(file); !problem.isEmpty()) {
            if (reason)
                *reason = unusableModule(problem);
            return nullptr;
        }
        auto module = std::make_unique<QLibrary>(file);
        // Every name it needs bound as it loads: one the program lacks refuses the
        // load here, rather than ending the program when it is first called.
        module->setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!module->load()) {
            if (reason)
                *reason = unusableModule(QStringLiteral("el sistema no pudo cargar la biblioteca %1 [%2]")
                                             .arg(QDir::toNativeSeparators(file), loaderReason(file, module->errorString())));
            return nullptr;
        }
        return loadedModules().emplace(name, std::move(module)).first->second.get();
    }
    if (reason)
        *reason = missingModule(name, QStringLiteral("no está junto al programa ni en %1").arg(QDir::cleanPath(programs.filePath(QStringLiteral("../lib")))));
    return nullptr;
}

} // namespace

QFunctionPointer moduleFunction(const char* name, const char* symbol, QString* reason)
{
    const QMutexLocker locker(&loadingModules);
    QLibrary* module = loadModule(name, reason);
    if (!module)
        return nullptr;
    const QFunctionPointer function = module->resolve(symbol);
    if (!function && reason)
        *reason = unusableModule(QStringLiteral("a la biblioteca %1 le falta su entrada %2")
                                     .arg(QDir::toNativeSeparators(module->fileName()), QString::fromLatin1(symbol)));
    return function;
}

} // namespace sys
