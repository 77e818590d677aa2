#pragma once

class QPrinter;
class QWidget;

namespace ui {

// The printer the program's reports print on: the system's default printer until
// the user chooses another with the printer set-up, for the rest of the run.
QPrinter& printer();

// The printer set-up dialog over that printer ("Definir impresora...").
void setUpPrinter(QWidget* parent);

} // namespace ui
