#pragma once

#include <QString>

#include <functional>

namespace ui {

// Whether the system has a printer to print on at all; replaceable so that the
// tests can take it away (nullptr puts back the system's answer).
using PrinterCheck = bool (*)();
void setPrinterCheck(PrinterCheck check);
bool printerInstalled();

// Runs listings that go straight to the printer (`printing` calls them). Without a
// printer installed they could not print at all: the user is offered, once, to keep
// everything they print as one PDF file instead; No prints nothing.
void printOrKeepAsPdf(const std::function<void()>& printing, const QString& caption);

} // namespace ui
