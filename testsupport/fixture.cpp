/*
 * Points process-wide state (the store, data folder, ports and handlers) at the fixture's own for
 * one test, then resets ports and handlers to none, not to what was set before.
 */
#include "fixture.h"

#include "data/keln1.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/error_manager.h"
#include "platform/sys/termination.h"
#include "platform/ui/print_or_pdf.h"

namespace test {

Fixture::Fixture()
{
    db::Store::instance().close();
    sys::setDataFolder(dir_.path());
    sys::setLeaving(false);   // no request to end the program is pending
    KELN1::clearGlobalsAndBuffers();
    sys::setMessagePort(&port_);
    ui::setPrintPort(&printing_);
    ui::setPrinterCheck([] { return true; });   // the recording port prints
    // Turns a fatal error into an exception that a test can catch.
    sys::ErrorManager::setFatalHandler([](int number, const QString& text) {
        throw sys::FatalError(number, text);
    });
}

Fixture::~Fixture()
{
    db::Store::instance().close();
    KELN1::clearGlobalsAndBuffers();
    sys::setLeaving(false);
    sys::ErrorManager::setFatalHandler({});
    // The ports are members, so the global pointers are cleared before they are destroyed.
    sys::setMessagePort(nullptr);
    ui::setPrintPort(nullptr);
    ui::setPrinterCheck(nullptr);
}

} // namespace test
