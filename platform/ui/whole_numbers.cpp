/*
 * Parses through a temporary field, so a refusal gives no number and fills `why` only if the
 * caller passed one.
 */
#include "whole_numbers.h"

#include "picture.h"

#include "platform/db/field.h"

namespace ui {

std::optional<qint64> typedWholeNumber(const QString& text, const QString& picture, QString* why)
{
    const Picture whole(picture);
    db::Long value;
    if (whole.parse(text, value))
        return value.get();
    if (why)
        *why = whole.refusal(text, &value);
    return std::nullopt;
}

} // namespace ui
