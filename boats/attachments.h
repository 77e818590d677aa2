#pragma once

#include "component_boat.h"
#include "platform/db/derived_values.h"
#include "platform/db/field.h"
#include "platform/sys/level.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QWidget;

namespace db {
class Key;
}

namespace boats {

// A component with a picture field of its own (the boat, an engine, a secondary
// engine, an accessory, an equipment item, a part), as its attachments know it: the
// key that lists its rows for its id, the links its picture row carries (every
// other link 0) and the description that row gets.
struct PictureOwner {
    db::Key* key = nullptr;            // FIB::PORBARCO, FIB::PORMOTOR, ...
    db::Long* link = nullptr;          // the attachment field that key reads
    qint32 id = 0;                     // the owner's id in that field
    QList<std::pair<db::Long*, qint32>> links;
    QString description;
};

// The owners, from their records in the buffers (a part's and an accessory's class
// read by its id).
PictureOwner boatPictureOwner();
PictureOwner enginePictureOwner();
PictureOwner secondaryEnginePictureOwner();
PictureOwner accessoryPictureOwner();
PictureOwner equipmentPictureOwner();
PictureOwner partPictureOwner();

// Whether a path names a picture by its extension (any letter case).
bool isPicturePath(const QString& path);

// As a component form opens with its picture field blank: the file of the owner's
// first attachment when that file is a picture, otherwise nothing.
QString firstAttachedPicture(const PictureOwner& owner);

// As a component form saves: keeps the owner's picture row in step with its picture
// field. The picture row is the program's own row (marked so when it was added)
// carrying exactly the owner's links; it takes the path and the description. Without
// one, a row is added and marked, unless an attachment of the owner names the file
// already (the picture the form offered from it): the file is never attached twice.
// A blank picture writes nothing. No attachment the user made, whatever its file, is
// ever rewritten. Runs in the caller's transaction; the attachment buffer and
// position are kept.
[[nodiscard]] sys::Level savePictureRow(const PictureOwner& owner, const QString& picture);

// What a component form's save writes into its picture row (savePictureRow): the
// picture, and the description made from the fields `described` of the component.
db::Derivations pictureRowCopies(const db::Field& picture, std::initializer_list<const db::Field*> described);

// The caption of a button that opens an attached file, by the three characters
// after the first "." of the path (the first three without one), as stored:
// "Editar texto", "Editar imagen", "Repr. video/sonido" or "Editar objeto"; empty
// (the button hidden) for a blank path.
QString openButtonCaption(const QString& path);

// Opens an attached file with the program the desktop associates with it.
void openAttachment(QWidget* window, const QString& path);
// Replaces what opens a file (the tests, so that nothing starts); an empty function
// puts the standard one back.
using AttachmentOpener = std::function<void(QWidget* window, const QString& path)>;
void setAttachmentOpener(AttachmentOpener opener);

// The description of a class of accessories, equipment and secondary engines.
QString accessoryClass(qint32 id);

} // namespace boats
