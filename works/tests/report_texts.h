#pragma once

// What a listing printed, read off its page model by the works and incident
// listings' tests.
#include "platform/ui/report_document.h"

#include <QStringList>

namespace reporttexts {

inline QStringList texts(const ui::ReportDocument& document)
{
    QStringList out;
    for (const ui::Page& page : document.pages)
        out += page.texts();
    return out;
}

// The candidates among the texts printed, in the order they print.
inline QStringList printed(const ui::ReportDocument& document, const QStringList& candidates)
{
    QStringList out;
    for (const QString& t : texts(document))
        if (candidates.contains(t))
            out << t;
    return out;
}

} // namespace reporttexts
