/*
 * Builds the course's index from its folder and finds rows in it: readCoursePages numbers each
 * picture through coursePageNumber and sorts by that number, the order that the binary search in
 * firstPageFrom relies on.
 */
#include "astronomy_pages.h"

#include "platform/sys/data_folder.h"

#include <QDir>

#include <algorithm>

namespace routes {

namespace {
constexpr int prefixLength = 14;
const QString courseFolder = QStringLiteral("imagenes/py");
} // namespace

int coursePageNumber(const QString& fileName)
{
    qsizetype end = fileName.indexOf(QLatin1Char('.'));
    if (end < 0)
        end = fileName.size();
    if (end <= prefixLength)
        return 0;
    // "curso_astro_p_012.jpg" has its first dot at index 17, so mid(14, 3) takes "012".
    const QString digits = fileName.mid(prefixLength, end - prefixLength);
    // toInt alone would also accept a sign, and "-12" would become a negative page.
    if (!std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    return digits.toInt();   // more digits than any page number has: 0
}

QList<CoursePage> readCoursePages()
{
    const QDir folder(sys::dataPath(courseFolder));
    QList<CoursePage> pages;
    if (!folder.exists())
        return pages;
    const QStringList names =
        folder.entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        pages.append({coursePageNumber(name), courseFolder + QLatin1Char('/') + name});
    // Stable, so equal numbers keep the name order from entryList; pictures numbered 0 come first.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const CoursePage& a, const CoursePage& b) { return a.number < b.number; });
    return pages;
}

int firstPageFrom(const QList<CoursePage>& pages, int number)
{
    const auto at = std::lower_bound(pages.cbegin(), pages.cend(), number,
                                     [](const CoursePage& p, int n) { return p.number < n; });
    if (at == pages.cend())
        return int(pages.size()) - 1;
    return int(at - pages.cbegin());
}

} // namespace routes
