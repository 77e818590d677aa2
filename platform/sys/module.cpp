#include "module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

#include <map>
#include <memory>
#include <string>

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
        auto module = std::make_unique<QLibrary>(QDir::cleanPath(path));
        if (!module->load()) {
            if (reason)
                *reason = missingModule(name, module->errorString());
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
        *reason = missingModule(name, module->errorString());
    return function;
}

} // namespace sys
