#pragma once

#include <QList>
#include <QString>

// The pages of the astronomy course: one picture per page in "imagenes/py" of the
// data folder, numbered by the digits that follow a fixed 14-character prefix of
// the file's name ("curso_astro_p_012.jpg" is page 12).
namespace routes {

struct CoursePage {
    int number = 0;
    QString path;   // "imagenes/py/" and the file's name, whole
};

// The page number of a file name: the characters from the 15th up to the first
// '.', read as a number; 0 when there are none there or they are not digits.
int coursePageNumber(const QString& fileName);

// The index of the course as its folder holds it now: every "*.jpg" picture (any
// letter case) by page number, pages of one number in the order of their names.
// A missing folder, or one without pictures, gives an empty index.
QList<CoursePage> readCoursePages();

// The row of the first page whose number is at least `number` (the last row when
// none is; -1 for an empty index).
int firstPageFrom(const QList<CoursePage>& pages, int number);

} // namespace routes
