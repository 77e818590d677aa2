/*
 * Turns the program's arguments into one absolute data folder and then makes it the working folder
 * of the process. parseCommandLine only reads strings and hands back a request, while
 * readCommandLine acts on it: it prints and ends the process, or returns the folder to use.
 * enterDataFolder comes after it, with that result, and is the step that touches the disk and
 * records the folder through sys::setDataFolder. Problems in the arguments go to the error output,
 * and those of the folder itself go through sys::notify.
 */
#include "command_line.h"

#include "platform/sys/data_folder.h"
#include "platform/sys/message_port.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace shell {
namespace {

constexpr QLatin1String dataOption("--data");

bool isHelp(const QString& argument)
{
    return argument == QLatin1String("-h") || argument == QLatin1String("--help") || argument == QLatin1String("-?")
        || argument == QLatin1String("--help-all");
}

CommandLineRequest refused(const QString& why)
{
    CommandLineRequest r;
    r.kind = CommandLineRequest::Kind::Refused;
    r.refusal = why;
    return r;
}

} // namespace

// Stops at the first argument that settles the matter, so order counts: "--help --nada" gives the
// help, while "--nada --help" is refused. With no arguments beyond the program's name the loop
// does not run, and the request stays Run with no folder given.
CommandLineRequest parseCommandLine(const QStringList& arguments)
{
    CommandLineRequest request;
    const QString missingFolder = QStringLiteral("falta la carpeta de datos después de «%1».");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (isHelp(argument)) {
            request.kind = CommandLineRequest::Kind::Help;
            return request;
        }
        // The '=' is part of the prefix compared, so that "--database" is not taken for this
        // option and ends up refused as unknown.
        if (argument == dataOption || argument.startsWith(dataOption + QLatin1Char('='))) {
            QString folder;
            if (argument == dataOption) {
                // the next argument is the folder, whatever it looks like, as long as it is there
                if (i + 1 >= arguments.size())
                    return refused(missingFolder.arg(argument));
                // Advancing i here consumes the value, so the loop does not read it again as an
                // argument: "--data --help" names a folder called "--help".
                folder = arguments.at(++i);
            } else {
                // Skips the six characters of the option and the '=': "--data=datos" gives
                // "datos", and "--data=" gives an empty folder, refused just below.
                folder = argument.mid(dataOption.size() + 1);
            }
            if (folder.isEmpty())
                return refused(missingFolder.arg(dataOption));
            request.folderGiven = true;
            request.dataFolder = folder;
            continue;
        }
        if (argument.startsWith(QLatin1Char('-')))
            return refused(QStringLiteral("la opción «%1» no existe.").arg(argument));
        // No file is ever opened from the command line: a folder given without
        // --data would otherwise start the program quietly on the default one.
        return refused(QStringLiteral("no se esperaba «%1»: para usar otra carpeta de datos, escriba --data "
                                      "antes de ella.")
                           .arg(argument));
    }
    return request;
}

QString commandLineHelp(const QString& program, const QString& description)
{
    const QString data = QStringLiteral("Carpeta de los datos (si no se indica: %1).").arg(sys::defaultDataFolder());
    // The three values go in a single arg call, so a "%1" inside a program path or folder name is
    // left as text and not substituted in turn.
    return QStringLiteral("Uso: %1 [opciones]\n%2\n\nOpciones:\n"
                          "  -h, --help         Muestra esta ayuda.\n"
                          "  --data <CARPETA>   %3\n")
        .arg(program, description, data);
}

CommandLine readCommandLine(int argc, char** argv, const QString& description)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // the default folder is named after the program
    QCoreApplication::setApplicationName(QStringLiteral("Dalmora"));
    const CommandLineRequest request = parseCommandLine(arguments);
    // std::exit does not return, so neither of the first two cases falls through into the next,
    // and only Run reaches the code below.
    switch (request.kind) {
    case CommandLineRequest::Kind::Help:
        std::fputs(commandLineHelp(arguments.value(0), description).toLocal8Bit().constData(), stdout);
        std::exit(0);
    case CommandLineRequest::Kind::Refused:
        std::fputs(QStringLiteral("%1: %2\nEscriba %3 --help para ver las opciones.\n")
                       .arg(QString::fromLatin1(kProgramCaption), request.refusal, arguments.value(0))
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        std::exit(1);
    case CommandLineRequest::Kind::Run: break;
    }
    CommandLine result;
    result.folderGiven = request.folderGiven;
    result.dataFolder = request.folderGiven ? request.dataFolder : sys::defaultDataFolder();
    // Made absolute while the current folder is still the one the user started from: "--data
    // datos" run in /home/u becomes /home/u/datos, whereas after enterDataFolder it would resolve
    // inside the data folder itself. Cleaning also drops a trailing slash, without which
    // absolutePath() there would give the folder and not its parent.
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
    // The order matters: the folder must exist before it can be entered. mkpath also creates
    // missing parents and succeeds on a folder already there, which is why the parent is checked
    // beforehand. A new QFileInfo is built because the one above may hold what it read before the
    // folder was made.
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder) || !QFileInfo(folder).isReadable()) {
        sys::notify(QStringLiteral("No se puede usar la carpeta de datos|%1|%2").arg(folder, sys::whyFolderCannotBeUsed(folder)),
                    QString::fromLatin1(kProgramCaption));
        return false;
    }
    // Reached only once the folder exists, is current and can be read, so a false answer never
    // records a folder here.
    sys::setDataFolder(folder);
    return true;
}

} // namespace shell
