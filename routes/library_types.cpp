/*
 * One table holds a row for each kind of library item, and everything here reads it: a stored
 * letter picks the row that gives the list name or the button caption, and the form's choices are
 * the rows in table order.
 */
#include "library_types.h"

namespace routes {

namespace {

struct LibraryType {
    const char* letter;
    const char* name;
    const char* open;
    const char* option;
};

// 'O' last: what a letter outside the table is taken for.
constexpr LibraryType types[] = {
    {"T", "Texto", "Editar texto", "Archivo de texto"},
    {"V", "Video", "Ver video", "Video/Filmación"},
    {"I", "Imagen", "Editar imagen", "Imagen/Foto"},
    {"A", "Audio", "Escuchar audio", "Archivo de audio"},
    {"O", "Otros", "Editar objeto", "Otros"},
};

const LibraryType& typeOf(const QString& letter)
{
    // The match is exact: "V" finds Video, while "v" or an empty letter finds no row and ends as
    // "Otros".
    for (const LibraryType& t : types)
        if (letter == QLatin1String(t.letter))
            return t;
    return types[std::size(types) - 1];
}

} // namespace

QString libraryTypeName(const QString& letter)
{
    return QString::fromUtf8(typeOf(letter).name);
}

QString libraryOpenCaption(const QString& letter)
{
    return QString::fromUtf8(typeOf(letter).open);
}

QList<QPair<QString, QString>> libraryTypeOptions()
{
    QList<QPair<QString, QString>> options;
    for (const LibraryType& t : types)
        options.append({QString::fromUtf8(t.option), QString::fromLatin1(t.letter)});
    return options;
}

} // namespace routes
