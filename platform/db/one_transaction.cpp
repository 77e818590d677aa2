/*
 * Makes several writes hold or fail together and words the messages when they do not.
 * writeTogether builds on inOneTransaction and adds the access objects' in-memory state, which a
 * rollback of the store does not bring back. Separately, FormSave objects form a chain headed by
 * one static pointer, so a write deep inside a save reaches the innermost save under way, which
 * decides whether and how the change is told.
 */
#include "one_transaction.h"

#include "file_manager.h"
#include "rows_written.h"
#include "store.h"

#include "platform/sys/error_manager.h"
#include "platform/sys/message_port.h"

#include <QVarLengthArray>

namespace db {
namespace {

FormSave*& currentFormSave()
{
    static FormSave* current = nullptr;
    return current;
}

} // namespace

FormSave::FormSave() : outer_(currentFormSave())
{
    currentFormSave() = this;
}

FormSave::~FormSave()
{
    // Hands the chain back to the enclosing save, so these objects must be destroyed in the
    // reverse order of their construction.
    currentFormSave() = outer_;
}

bool FormSave::inProgress()
{
    return currentFormSave() != nullptr;
}

void FormSave::changedElsewhere(FileManager& access, bool report, int otherwise)
{
    FormSave* save = currentFormSave();
    if (save) {
        save->met_ = true;
        // Sticky: one change that changedHere_ does not account for makes say() choose message 7,
        // even if others were the user's own.
        if (!save->changedHere_ || !save->changedHere_->leftAsStored(access))
            save->metElsewhere_ = true;
    }
    // A silent write leaves here with met_ set and told_ still false, which lets tell() speak
    // later.
    if (!report || (save && save->told_))
        return;
    if (save) {
        save->say(access);
        return;
    }
    sys::ErrorManager& e = access.errors();
    e.setFile(access.nameInMessage());
    e.raise(otherwise);
}

void FormSave::tell(FileManager& access)
{
    if (met_ && !told_)
        say(access);
}

void FormSave::say(FileManager& access)
{
    // Set before the message shows, so a change met while it is up stays quiet.
    told_ = true;
    if (!metElsewhere_) {
        // the user's own change, in a window opened from this one (a pick list's
        // form): no other station had a part in it
        sys::notify(QStringLiteral("Este registro fue modificado en otra ventana, abierta desde esta, mientras esta "
                                   "estaba abierta. Los cambios serán mostrados ahora. Use Ctrl+' para restaurar lo "
                                   "que escribió aquí."),
                    QStringLiteral("Registro no Actualizado"));
        return;
    }
    sys::ErrorManager& e = access.errors();
    e.setFile(access.nameInMessage());
    e.raise(7);
}

void reportStoreFailure(FileManager& reporter, int message)
{
    sys::ErrorManager& e = reporter.errors();
    e.setFile(reporter.nameInMessage());
    e.setErrorText(Store::instance().lastError());
    e.raise(message);
}

bool inOneTransaction(FileManager& reporter, const std::function<bool()>& writes)
{
    Transaction t;
    if (!t.started()) {
        reportStoreFailure(reporter, 21);
        return false;
    }
    if (!writes()) {
        t.rollback();
        return false;
    }
    if (t.commit())
        return true;
    reportStoreFailure(reporter, 25);   // the commit failed: nothing of it holds
    return false;
}

bool writeTogether(std::initializer_list<FileManager*> touched, const std::function<bool()>& writes)
{
    Q_ASSERT(touched.size() > 0);
    // Taken before the transaction starts, so a refused start, a refused write and a failed commit
    // all restore the same state.
    QVarLengthArray<std::pair<FileManager*, FileManager::WriteState>, 8> before;
    for (FileManager* access : touched)
        before.append({access, access->writeState()});
    if (inOneTransaction(*before.front().first, writes))
        return true;
    for (const auto& [access, state] : before)
        access->restoreWriteState(state);
    return false;
}

} // namespace db
