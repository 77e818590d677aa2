/*
 * Keeps one guard for the whole process; while it is empty, dialogs are left to their caller.
 */
#include "unanswered_dialog.h"

namespace ui {
namespace {
UnansweredDialogGuard& guard()
{
    static UnansweredDialogGuard g;
    return g;
}
} // namespace

void setUnansweredDialogGuard(UnansweredDialogGuard g)
{
    guard() = std::move(g);
}

bool takenByGuard(const QString& dialog)
{
    if (!guard())
        return false;
    guard()(dialog);
    return true;
}

} // namespace ui
