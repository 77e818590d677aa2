/*
 * Maps a field's address to its amount's name for as long as an AskedWhenBlank lives.
 */
#include "asked_when_blank.h"

#include <QHash>

namespace db {
namespace {

QHash<const Field*, QString>& declared()
{
    // Built on first use, so a declaration running during static initialisation finds it ready.
    static QHash<const Field*, QString> amounts;
    return amounts;
}

} // namespace

AskedWhenBlank::AskedWhenBlank(const Field& field, const char* what) : field_(&field)
{
    declared().insert(field_, QString::fromUtf8(what));
}

AskedWhenBlank::~AskedWhenBlank()
{
    declared().remove(field_);
}

QString askedWhenBlank(const Field& field)
{
    return declared().value(&field);
}

QString blankAmountQuestion(const QString& what)
{
    return QStringLiteral("No ingresó %1.|¿Lo guarda con importe 0.00?").arg(what);
}

} // namespace db
