#pragma once

#include <QString>

namespace test {

// The text of a PDF file as pdftotext lays it out; empty when it cannot be read.
QString pdfText(const QString& pdf);

} // namespace test
