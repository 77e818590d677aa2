#pragma once

#include "platform/db/text_file.h"

#include <QTableView>

namespace ui {

class TextLinesModel;

// Pages through the lines of a text file as a list of two 255-character columns,
// the line numbers beside them. The file is read whole once; rows are laid out
// only as they come into view, so a file of a hundred thousand lines shows at once.
class TextFileViewer : public QTableView {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 255;   // characters of each column

    explicit TextFileViewer(QWidget* parent = nullptr);

    void setHeaders(const QString& first, const QString& second);
    // False when the file cannot be read (nothing is shown then).
    bool open(const QString& path);
    int lineCount() const;
    // A line as the file holds it, whole (1 = the first); empty past the end.
    QString line(int number) const;
    // The text of a cell as shown.
    QString cell(int row, int column) const;

private:
    TextLinesModel* model_;
};

} // namespace ui
