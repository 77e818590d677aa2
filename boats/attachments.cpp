/*
 * Links a boat and its components to their rows in FOTOS, finds or writes the picture row among
 * them, and opens attached files. Each of the ...PictureOwner() functions turns the record in its
 * own buffer into a PictureOwner, so that record must be loaded before the call.
 * firstAttachedPicture() and savePictureRow() then need nothing but this descriptor: they clear
 * the buffer, set the owner's link, start along its key and read until the link changes. Both hold
 * a db::KeptFile while they move through FOTOS.
 */
#include "attachments.h"

#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"
#include "platform/db/own_rows.h"
#include "platform/db/store.h"

#include "data/dictionary.h"
#include "platform/sys/open_with.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/kept_paths.h"
#include "platform/sys/message_port.h"

#include <QDir>
#include <QFileInfo>

namespace boats {

db::Derivations pictureRowCopies(const db::Field& picture, std::initializer_list<const db::Field*> described)
{
    // The picture counts as a source of the description too: savePictureRow() writes neither when
    // the picture is blank.
    std::vector<const db::Field*> description{&picture};
    description.insert(description.end(), described.begin(), described.end());
    db::Derivations copies;
    copies.derives(FIB::FOTO, {&picture}, "the component's picture")
        .derives(FIB::NOTAS, description, "the picture's description, made from the component");
    return copies;
}

namespace {

// Every link of an attachment row, in record order.
const QList<db::Long*>& allLinks()
{
    // carriesExactly() and putLinks() both go by this list, so a link left out would be neither
    // compared nor written.
    static const QList<db::Long*> links{&FIB::CODIDENT,    &FIB::CODIDENTACC, &FIB::CODIDENTEQUIP,
                                        &FIB::CODIDENTMOT, &FIB::CODIDENTSEC, &FIB::CODIDENTPAR,
                                        &FIB::CODIDENTPAT, &FIB::CODIDENTSECTO};
    return links;
}

// The picture's row could not be added (a full disk): the whole OK is undone with
// it, so the user learns that neither the picture nor anything else changed in the
// window was saved, and why.
sys::Level pictureNotSaved(const QString& picture)
{
    const QString reason = db::Store::instance().lastError();
    sys::notify(QStringLiteral("No se pudo guardar la foto %1%2.|No se guardó nada de lo que cambió en esta ventana: "
                               "sigue abierta para guardarlo con OK cuando se pueda.")
                    .arg(QDir::toNativeSeparators(picture.trimmed()),
                         reason.isEmpty() ? QString() : QLatin1String(": ") + reason));
    // A level other than Benign tells the caller that the row is missing; the user has already had
    // the message.
    return sys::Notify;
}

// A link the owner does not name counts as 0, so that matching demands a 0 there and writing puts
// one.
qint32 linkOf(const PictureOwner& owner, const db::Long* link)
{
    for (const auto& [field, value] : owner.links)
        if (field == link)
            return value;
    return 0;
}

// Whether the row in the buffer carries exactly the owner's links.
bool carriesExactly(const PictureOwner& owner)
{
    // Engine 7 of boat 3 needs CODIDENT 3, CODIDENTMOT 7 and 0 in the six others. That row carries
    // boat 3 as well, yet it is not the boat's picture row, which has 0 in CODIDENTMOT.
    for (const db::Long* link : allLinks())
        if (link->get() != linkOf(owner, link))
            return false;
    return true;
}

void putLinks(const PictureOwner& owner)
{
    for (db::Long* link : allLinks())
        *link = linkOf(owner, link);
}

QString partClass(qint32 id)
{
    // The result is built before `kept` goes out of scope, so the description is taken from the
    // row found and not from the one put back.
    const db::KeptFile kept(Access::TIPOSPAR);
    TPA::NROTIPPARTE = id;
    return Access::TIPOSPAR.TryFetch(TPA::PORNROINTTP) == sys::Benign ? TPA::DESCRIPCION.get() : QString();
}

AttachmentOpener& opener()
{
    // Made at the first call, and empty until setAttachmentOpener() fills it.
    static AttachmentOpener o;
    return o;
}

} // namespace

QString accessoryClass(qint32 id)
{
    const db::KeptFile kept(Access::TIPOSACC);
    TIA::NROINTTIPACC = id;
    return Access::TIPOSACC.TryFetch(TIA::PORNROINTTIPACC) == sys::Benign ? TIA::DESCRIPCION.get() : QString();
}

PictureOwner boatPictureOwner()
{
    const qint32 boat = qint32(BAR::CODIDENT.get());
    return {&FIB::PORBARCO, &FIB::CODIDENT, boat, {{&FIB::CODIDENT, boat}},
            QStringLiteral("Fotos/Imágenes del ") + BAR::NOMBRE.get()};
}

PictureOwner enginePictureOwner()
{
    const qint32 engine = qint32(MOT::CODIDENTMOT.get());
    return {&FIB::PORMOTOR, &FIB::CODIDENTMOT, engine,
            {{&FIB::CODIDENT, qint32(MOT::CODIDENT.get())}, {&FIB::CODIDENTMOT, engine}},
            QStringLiteral("Motor %1 %2 %3").arg(MOT::MARCA.get(), MOT::MODELO.get(), MOT::NROSERIE.get())};
}

PictureOwner secondaryEnginePictureOwner()
{
    const qint32 engine = qint32(MTS::CODIDENTSEC.get());
    return {&FIB::PORMOTSEC, &FIB::CODIDENTSEC, engine,
            {{&FIB::CODIDENT, qint32(MTS::CODIDENT.get())}, {&FIB::CODIDENTSEC, engine}},
            accessoryClass(qint32(MTS::NROINTTIPACC.get()))};
}

PictureOwner accessoryPictureOwner()
{
    const qint32 accessory = qint32(ACC::CODIDENTACC.get());
    return {&FIB::PORACCESORIO, &FIB::CODIDENTACC, accessory,
            {{&FIB::CODIDENT, qint32(ACC::CODIDENT.get())}, {&FIB::CODIDENTACC, accessory}},
            accessoryClass(qint32(ACC::NROINTTIPACC.get()))};
}

PictureOwner equipmentPictureOwner()
{
    const qint32 item = qint32(EQU::CODIDENTEQUIP.get());
    return {&FIB::POREQUIPAMIENTO, &FIB::CODIDENTEQUIP, item,
            {{&FIB::CODIDENT, qint32(EQU::CODIDENT.get())}, {&FIB::CODIDENTEQUIP, item}}, EQU::DESCRIPCION.get()};
}

PictureOwner partPictureOwner()
{
    const qint32 part = qint32(PAR::CODIDENTPAR.get());
    // The boat comes from boatOfPart(), where the other components read it from a field of their
    // own record.
    return {&FIB::PORPARTE, &FIB::CODIDENTPAR, part, {{&FIB::CODIDENT, boatOfPart()}, {&FIB::CODIDENTPAR, part}},
            QStringLiteral("%1 %2 %3").arg(partClass(qint32(PAR::NROTIPPARTE.get())), PAR::MARCA.get(),
                                           PAR::MODELO.get())};
}

bool isPicturePath(const QString& path)
{
    // Goes by what follows the last dot, unlike openButtonCaption(): "bote.2.JPG" is a picture
    // here.
    static const QStringList pictures{"jpg", "jpeg", "jpe", "png", "bmp", "gif", "pcx", "tif", "tiff"};
    return pictures.contains(QFileInfo(path.trimmed()).suffix().toLower());
}

QString firstAttachedPicture(const PictureOwner& owner)
{
    // Rows carry 0 in the links they do not use, so id 0 would match rows of other kinds of owner.
    if (!owner.id)
        return {};
    const db::KeptFile kept(Access::FOTOS);
    FOTOS.clear();
    *owner.link = owner.id;
    // Starts at the owner's first place along the key. With no row for this owner the next one
    // read may be another's, hence the check of the link after Next().
    Access::FOTOS.SetKeyFrom(*owner.key);
    if (Access::FOTOS.Next() != sys::Benign || owner.link->get() != owner.id)
        return {};
    const QString file = FIB::FOTO.get();
    return isPicturePath(file) ? file : QString();
}

// One pass over the owner's rows finds two things: the program's own row and whether the file is
// attached at all. Then the own row is rewritten, or nothing is done, or a row is added and
// marked.
sys::Level savePictureRow(const PictureOwner& owner, const QString& picture)
{
    // named as the row keeps it: relative to the data folder when it lies inside it,
    // and an earlier row naming the same file by its whole path is that file
    const QString path = sys::keptFileName(picture.trimmed());
    if (path.isEmpty() || !owner.id)
        return sys::Benign;
    db::FileManager& fotos = Access::FOTOS;
    const db::KeptFile kept(fotos);
    db::Position own;
    bool attached = false;
    FOTOS.clear();
    *owner.link = owner.id;
    fotos.SetKeyFrom(*owner.key);
    while (fotos.Next() == sys::Benign && owner.link->get() == owner.id) {
        // The first match wins. Its position is kept because the loop reads on to look for the
        // file.
        if (!own.isValid() && carriesExactly(owner) && db::isOwnRow(fotos))
            own = fotos.GetPosition();
        attached = attached || sys::keptFileName(FIB::FOTO.get().trimmed()) == path;
    }
    // Reaching the end or another owner's row ends the loop normally. Otherwise the reading broke
    // off, and going on could add a second picture row because the first was not seen.
    if (!fotos.GetEOF() && owner.link->get() == owner.id)
        return sys::Notify;   // the reading failed and said so
    if (own.isValid()) {
        db::VersionRead row;
        if (fotos.TryReget(own, row) != sys::Benign)
            return sys::Notify;
        // the program's own row, which no window shows as such
        return fotos.RereadAndWrite(row, [&] {
            // The links need no writing: the row was chosen because they match.
            FIB::FOTO = path;
            FIB::NOTAS = owner.description;
        });
    }
    // the file is attached already (the picture was offered from that attachment):
    // a second row would only repeat it
    if (attached)
        return sys::Benign;
    // The buffer still holds the last row read, whose other fields would otherwise go into the new
    // one.
    FOTOS.clear();
    putLinks(owner);
    FIB::FOTO = path;
    FIB::NOTAS = owner.description;
    if (fotos.TryInsert() != sys::Benign)
        return pictureNotSaved(picture);
    // Without the mark the next save would not recognise this row as its own and would not update
    // it.
    return db::markOwnRow(fotos);
}

QString openButtonCaption(const QString& path)
{
    const QString p = path.trimmed();
    if (p.isEmpty())
        return {};
    // "foto.jpeg" gives "jpe", an image; "bote.2.jpg" gives "2.j" and "LEEME" gives "LEE", both
    // objects. Letter case counts, so "JPG" is not found in the lists.
    const qsizetype dot = p.indexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? p.left(3) : p.mid(dot + 1, 3);
    static const QStringList texts{"txt", "doc", "prn", "pdf", "sam", "lwp"};
    static const QStringList pictures{"jpg", "bmp", "tif", "gif", "pcx", "jpe", "dcx", "wif", "xif", "awd"};
    static const QStringList media{"avi", "wmv", "mpg", "wav", "aif", "snd", "asf", "wma", "mov", "mid", "cmi"};
    if (texts.contains(extension))
        return QStringLiteral("Editar texto");
    if (pictures.contains(extension))
        return QStringLiteral("Editar imagen");
    if (media.contains(extension))
        return QStringLiteral("Repr. video/sonido");
    return QStringLiteral("Editar objeto");
}

void openAttachment(QWidget* window, const QString& path)
{
    if (path.trimmed().isEmpty())
        return;
    // An empty std::function tests false, which is how clearing the opener brings back the
    // associated program.
    if (opener())
        opener()(window, path.trimmed());
    else
        AbrirConProgramaAsociado(window, path.trimmed());
}

void setAttachmentOpener(AttachmentOpener o)
{
    opener() = std::move(o);
}

} // namespace boats
