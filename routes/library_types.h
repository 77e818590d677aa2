#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The kinds of item the on-board library keeps, by the letter each item stores.
namespace routes {

// The kind's name in the library's list: "Texto", "Video", "Imagen", "Audio",
// "Otros" ("Otros" too for a letter the form never stores).
QString libraryTypeName(const QString& letter);

// The caption of the button that opens an item of the kind: "Editar texto", "Ver
// video", "Editar imagen", "Escuchar audio", "Editar objeto" (also for any other
// letter).
QString libraryOpenCaption(const QString& letter);

// The kinds as the item form offers them: caption, letter.
QList<QPair<QString, QString>> libraryTypeOptions();

} // namespace routes
