#include "printer_setup.h"

#include <QPrintDialog>
#include <QPrinter>

namespace ui {

QPrinter& printer()
{
    static QPrinter shared(QPrinter::HighResolution);
    return shared;
}

void setUpPrinter(QWidget* parent)
{
    QPrintDialog dialog(&printer(), parent);
    // choosing the printer and its settings, not printing: no page range to ask
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.exec();
}

} // namespace ui
