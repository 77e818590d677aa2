/*
 * Builds the text naming the part an inventory item is a spare of. One of two readers first copies
 * the part and its type from the record buffers into a SparePart, either fetching the type itself
 * or relying on a view's joins. The text functions then work on that copy alone and give an empty
 * string when no part was found.
 */
#include "inventory_texts.h"
#include "plan_texts.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"

namespace plan {
namespace {

constexpr int kListWidth = 80;
// The limit covers the whole line: "Repuesto de " takes 12 characters, leaving 88 for the part's
// own text.
constexpr int kListingWidth = 100;

// The type first, then the words and values; a part whose type is gone starts at
// its first word rather than with a blank.
QString typed(const QString& type, const QString& rest)
{
    return type.isEmpty() ? rest : type + QLatin1Char(' ') + rest;
}

QString brandModelSerial(const SparePart& p)
{
    return typed(db::clipped(p.type), QStringLiteral("Marca: ") + db::clipped(p.brand) + QStringLiteral(" Modelo: ") +
                                      db::clipped(p.model) + QStringLiteral(" Serie: ") + db::clipped(p.serial));
}

SparePart partOfBuffers(bool typeFound)
{
    return {true, typeFound ? TPA::DESCRIPCION.get() : QString(), PAR::MARCA.get(), PAR::MODELO.get(),
            PAR::NROSERIE.get()};
}

} // namespace

SparePart sparePartInBuffer()
{
    if (PAR::CODIDENTPAR == 0)
        return {};
    const db::KeptFile kept(Access::TIPOSPAR);
    // The fetch looks up the key value held in the buffer, so the type id must be set first. The
    // kept file is restored only on leaving, after the description has been copied into the
    // result.
    TPA::NROTIPPARTE = PAR::NROTIPPARTE.get();
    return partOfBuffers(PAR::NROTIPPARTE != 0 && Access::TIPOSPAR.TryFetch(TPA::PORNROINTTP) == sys::Benign);
}

SparePart sparePartOfJoin()
{
    if (PAR::CODIDENTPAR == 0)
        return {};
    // No file is read here; a type id of 0 after the join means that no type matched.
    return partOfBuffers(TPA::NROTIPPARTE != 0);
}

QString partInList(const SparePart& part)
{
    return part.found ? brandModelSerial(part).left(kListWidth) : QString();
}

QString partInForm(const SparePart& part)
{
    if (!part.found)
        return {};
    return typed(db::clipped(part.type), QStringLiteral("Marca ") + db::clipped(part.brand) +
                                             QStringLiteral(" Modelo: ") + db::clipped(part.model) +
                                             QStringLiteral(" N/S: ") + part.serial);
}

QString partInListing(const SparePart& part)
{
    return part.found ? (QStringLiteral("Repuesto de ") + brandModelSerial(part)).left(kListingWidth) : QString();
}

} // namespace plan
