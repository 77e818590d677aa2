#include "command_line.h"

#include "platform/sys/data_folder.h"
#include "platform/sys/message_port.h"
#include "platform/ui/translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace shell {
namespace {

bool asksForHelp(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            return false;
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help") || argument == QLatin1String("-?")
            || argument == QLatin1String("--help-all"))
            return true;
    }
    return false;
}

} // namespace

CommandLine readCommandLine(int argc, char** argv, const QString& description)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    CommandLine result;
    {
        int count = argc;
        QCoreApplication parsing(count, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Dalmora"));
        // The program speaks Spanish, its help too ("Uso:", "Opciones:" come from
        // Qt's Spanish catalogue); loaded only when help is asked for, as every
        // start passes here.
        if (asksForHelp(arguments))
            ui::installSpanishTexts();
        QCommandLineParser parser;
        parser.setApplicationDescription(description);
        parser.addHelpOption();
        QCommandLineOption data(QStringLiteral("data"),
                                QStringLiteral("Carpeta de los datos (si no se indica: %1).").arg(sys::defaultDataFolder()),
                                QStringLiteral("CARPETA"));
        parser.addOption(data);
        parser.process(arguments);
        result.folderGiven = parser.isSet(data);
        result.dataFolder = result.folderGiven ? parser.value(data) : sys::defaultDataFolder();
    }
    result.dataFolder = QDir::cleanPath(QFileInfo(result.dataFolder).absoluteFilePath());
    return result;
}

bool enterDataFolder(const CommandLine& options)
{
    const QString& folder = options.dataFolder;
    const QFileInfo info(folder);
    // a disk that is not there (a file in the way is said below, as what it is)
    if (options.folderGiven && !info.exists() && !QFileInfo::exists(info.absolutePath())) {
        sys::notify(QStringLiteral("No se encuentra la carpeta de datos|%1|Verifique que el disco que la contiene esté "
                                   "conectado y vuelva a iniciar el programa.")
                        .arg(folder),
                    QString::fromLatin1(kProgramCaption));
        return false;
    }
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder) || !QFileInfo(folder).isReadable()) {
        sys::notify(QStringLiteral("No se puede usar la carpeta de datos|%1|%2").arg(folder, sys::whyFolderCannotBeUsed(folder)),
                    QString::fromLatin1(kProgramCaption));
        return false;
    }
    sys::setDataFolder(folder);
    return true;
}

} // namespace shell
