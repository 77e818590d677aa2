#pragma once

#include "platform/db/file_manager.h"

#include <QString>

#include <functional>

namespace ui {
class Report;
}

// The lines the printed listings of works build for each work, shared by the works
// listings and the incident listings: how long a work took, how it was rated, what
// it was done on, and the boat's registration and page footer.
namespace works {

// One record of the register read by its id into its buffer for as long as a line
// needs it (a record that is gone reads as blank fields); the buffer and reading
// position are put back as they were afterwards.
class LookedUp {
public:
    LookedUp(db::FileManager& access, db::Long& id, qint64 value, db::Key& key);
    bool found() const { return found_; }

private:
    db::KeptFile kept_;
    bool found_ = false;
};

// A component as the listings name it: "brand model Nro. serie: serial".
QString brandModelSerial(const db::TextField& brand, const db::TextField& model, const db::TextField& serial);
// The description of an accessory class (of a secondary engine or an accessory);
// blank when the class is gone.
QString accessoryClassName(qint64 klass);

// "Realizado en 2 días 3 hrs 15 minutos": each part that is more than 0; empty when
// all three are 0 ("Realizado en" alone when a part is negative and the rest 0).
QString durationLine(int days, int hours, int minutes);
// "Calificación del trabajo: MUY BUENO" for a rating of 1 to 5; empty for none.
QString ratingLine(int rating);
// The work in the TRABAJOS buffer: what it was done on ("Realizada en motor ...");
// when it has several links, the last of engine, leg, secondary engine, accessory,
// part, sector, equipment wins, so a part work is described as the part. A link
// whose record is gone prints its words with blanks. A single blank for none. Cut
// at 100. The register's buffers are left as they were.
QString workObjectLine();
// A boat's registration, "REGISTRO - NROREGISTRO", cut at 30: the current boat's,
// or `boat`'s.
QString boatRegistration();
QString boatRegistration(qint64 boat);
// "01/01/2026 al 31/12/2026": the period of the works list, as the listings head
// their pages with it.
QString listedPeriod();
// The head of every works and incidents listing: the report's title; the moment
// it covers, a label with its value beside it ("Período:" and the period, "Al" and
// a day); and the boat's name and registration in a box below: the current boat's,
// or those `boat` holds as each page begins (a listing of several boats' records,
// one boat to a page).
void addListingHead(ui::Report& report, const QString& label, std::function<QString()> moment,
                    const db::String& registration);
void addListingHead(ui::Report& report, const QString& label, std::function<QString()> moment,
                    const db::String& boat, const db::String& registration);
// The footer of every works listing: Dalmora at the left, "Hoja" and the page
// number at the right, over a rule.
void addListingFooter(ui::Report& report);

} // namespace works
