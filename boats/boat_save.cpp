#include "boat_save.h"

#include "attachments.h"
#include "mooring_club.h"

#include "data/dictionary.h"
#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"
#include "platform/db/one_transaction.h"
#include "platform/db/relation_manager.h"

namespace boats {
namespace {

// The settings record names the default boat by its number, name and owner: the
// boat made the default, or the default boat renamed, is named there as it is now,
// so the next start finds it under the name every window shows.
bool writeDefaultBoat(bool makeDefault)
{
    db::FileManager& settings = Access::INICIAL;
    settings.SetRecordOrder();
    db::VersionRead read;
    const bool found = settings.Next(read) == sys::Benign;
    if (!found && !settings.GetEOF())
        return false;
    if (!makeDefault) {
        if (!found || INI::NROINTERNO.get() != BAR::CODIDENT.get()
            || (INI::NOMBRE.get() == BAR::NOMBRE.get() && INI::PROPIETARIO.get() == BAR::PROPIETARIO.get()))
            return true;
    }
    const auto nameTheBoat = [] {
        INI::NROINTERNO = BAR::CODIDENT.get();
        INI::NOMBRE = BAR::NOMBRE;
        INI::PROPIETARIO = BAR::PROPIETARIO;
    };
    // the settings record, which no window shows here: read again in the save's
    // transaction, it takes the boat's name alone
    if (found)
        return settings.RereadAndWrite(read, nameTheBoat) == sys::Benign;
    INICIAL.clear();
    nameTheBoat();
    return settings.Insert() == sys::Benign;
}

bool writeBoat(const BoatSave& save)
{
    if (save.isNew)
        return Access::BARCOS.Insert() == sys::Benign;
    if (BARCOS.save() == save.asRead)
        return true;   // nothing differs: nothing to write
    return Relate::BARCOS.Update(save.read, true) == sys::Benign;
}

} // namespace

const db::Derivations& boatSaveDerivations()
{
    static const db::Derivations all = [] {
        db::Derivations d;
        d.derives(INI::NROINTERNO, {&BAR::CODIDENT, &BAR::NOMBRE, &BAR::PROPIETARIO},
                  "the default boat's number, as it is made the default or renamed")
            .derives(INI::NOMBRE, {&BAR::NOMBRE}, "the default boat's name")
            .derives(INI::PROPIETARIO, {&BAR::PROPIETARIO}, "the default boat's owner")
            .derives(BAR::LUGAMARRA, {&BAR::CLUB}, "the boat's mooring: the place of the club chosen")
            .take(pictureRowCopies(BAR::FOTO, {&BAR::NOMBRE}));
        return d;
    }();
    return all;
}

bool saveBoat(const BoatSave& save)
{
    const db::KeptFile places(Access::LUGARES);
    const db::KeptFile pictures(Access::FOTOS);
    const db::KeptFile settings(Access::INICIAL);
    const qint32 mooring = qint32(BAR::LUGAMARRA.get());
    const QString club = BAR::CLUB.get();
    if (db::writeTogether({&Access::BARCOS}, [&] {
            return writeDefaultBoat(save.makeDefault) && (!save.club || chooseMooringClub(*save.club))
                && savePictureRow(boatPictureOwner(), BAR::FOTO) == sys::Benign && writeBoat(save);
        }))
        return true;
    BAR::LUGAMARRA = mooring;
    BAR::CLUB = club;
    return false;
}

} // namespace boats
