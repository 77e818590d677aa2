#include "fixture.h"

#include "data/keln1.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/error_manager.h"

namespace test {

Fixture::Fixture()
{
    sys::setDataFolder(dir_.path());
    KELN1::clearGlobalsAndBuffers();
    sys::setMessagePort(&port_);
    sys::ErrorManager::setFatalHandler([](int number, const QString& text) {
        throw sys::FatalError(number, text);
    });
}

Fixture::~Fixture()
{
    KELN1::clearGlobalsAndBuffers();
    sys::ErrorManager::setFatalHandler({});
    sys::setMessagePort(nullptr);
}

} // namespace test
