/*
 * Wraps the panel's two call hooks in lambdas sharing one number, through which the after-hook
 * restores what the before-hook saved.
 */
#include "form_record_calls.h"

#include "form_window.h"
#include "list_panel.h"

#include "platform/db/file_manager.h"

#include <memory>

namespace ui {

void keepFormRecordAroundCalls(ListPanel& panel, FormWindow& form)
{
    auto kept = std::make_shared<int>(0);
    panel.beforeCall = [&form, kept, before = std::move(panel.beforeCall)] {
        form.storeControls();
        *kept = form.table().access().SaveFile();
        if (before)
            before();
    };
    // The panel's own hook runs before the restore, which therefore also undoes its reads.
    panel.afterCall = [&form, kept, after = std::move(panel.afterCall)] {
        if (after)
            after();
        form.table().access().RestoreFile(*kept);
        form.refreshWindow();
    };
}

} // namespace ui
