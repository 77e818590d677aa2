#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace ui {

QStringList translationFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    return {program, program + QStringLiteral("/translations"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool installSpanishTexts()
{
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& folder : translationFolders()) {
        if (translator->load(QStringLiteral("qtbase_es"), folder)) {
            QCoreApplication::installTranslator(translator);
            installed = translator;
            // Qt's dialogs read measures and dates the Spanish way too (the page
            // set-up in millimetres); the system's own pictures keep their "."
            // decimal point, which they write themselves.
            if (QLocale::system().language() != QLocale::Spanish)
                QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
            return true;
        }
    }
    delete translator;
    return false;
}

} // namespace ui
