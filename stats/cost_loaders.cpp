/*
 * Fills a CostRun with rows for one boat and period from four sources: fuel burnt on voyage legs,
 * purchases of the boat and its components, expenses, and works. The load functions go through
 * runLoader, which keeps the state of the tables, builds a loader and runs it; the loader's
 * constructor narrows its view, and takeRecord tests the current record and appends a row.
 * Purchases differ in that the single boat record starts a PurchaseWalk through the component
 * tables. Lookups move global table buffers shared by all of this code, so a value has to be read
 * while its record is still the current one.
 */
#include "cost_loaders.h"

#include "voyage_measure.h"

#include "voyages/leg_arithmetic.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/ui/picture.h"

#include <QHash>
#include <deque>
#include <optional>

namespace stats {
namespace {

// The buffers and positions of the tables a loader reads through, as they were
// before it ran: the loaders only read, and a form elsewhere may be editing them.
class KeptFiles {
public:
    explicit KeptFiles(std::initializer_list<db::FileManager*> files)
    {
        for (db::FileManager* f : files)
            kept_.emplace_back(*f);
    }

private:
    // A deque builds each KeptFile in place and leaves the earlier ones where they are as it
    // grows, so the type needs no copy or move; a vector would require one.
    std::deque<db::KeptFile> kept_;
};

// Texts of the small catalogues, read once per run.
class Catalogue {
public:
    Catalogue(db::FileManager& access, db::Key& key, db::IntegerField& id, const db::TextField& text)
        : access_(access), key_(key), id_(id), text_(text)
    {
    }
    // The text of a record; none when there is no such record.
    std::optional<QString> find(qint64 value)
    {
        // A stored none counts as a hit too, so an id that was not found once is not looked up
        // again.
        auto it = texts_.constFind(value);
        if (it != texts_.constEnd())
            return *it;
        id_.set(value);
        std::optional<QString> text;
        // Zero means no link and gives none without a read. The text is taken straight after the
        // fetch because text_ refers to the table's buffer, which the next fetch overwrites.
        if (value != 0 && access_.TryFetch(key_) == sys::Benign)
            text = db::clipped(text_);
        texts_.insert(value, text);
        return text;
    }
    // A record that is not found gives an empty text.
    QString textOf(qint64 value) { return find(value).value_or(QString()); }

private:
    db::FileManager& access_;
    db::Key& key_;
    db::IntegerField& id_;
    // Held by reference: it shows whichever record was fetched last, so it is only meaningful
    // inside find, after a successful fetch.
    const db::TextField& text_;
    QHash<qint64, std::optional<QString>> texts_;
};

// Both conditions must hold for a purchase to give a row: a component with a zero price is left
// out even when its date lies in the period.
bool datedAndPriced(const CostRunParameters& p, qint32 day, const db::Dec& price)
{
    return p.inPeriod(day) && price > db::Dec(0);
}

// The first link row of a key value, in key order (rows sharing a value keep the
// order they were added in).
class FirstLink {
public:
    // The field in match has to be the leading component of key, or the row reached in of() would
    // not be the first one with the value. The answer callback reads the RELMANCI buffer, so it is
    // called only while the matching row is in it.
    FirstLink(db::IntegerField& match, db::Key& key, std::function<qint64()> answer)
        : match_(match), key_(key), answer_(std::move(answer))
    {
    }
    std::optional<qint64> of(qint64 value)
    {
        auto it = found_.constFind(value);
        if (it != found_.constEnd())
            return *it;
        // The whole buffer is cleared before the value is set, so that remains of an earlier row
        // in the other key components cannot start the read past the first row of this value.
        RELMANCI.clear();
        match_.set(value);
        Access::RELMANCI.SetKeyFrom(key_);
        std::optional<qint64> answer;
        // The read stops at the first row at or after the position, which may belong to a higher
        // value. With rows for 3 and 7, asking for 5 reads the row of 7, and the comparison turns
        // that into none.
        if (Access::RELMANCI.TryNext() == sys::Benign && match_.get() == value)
            answer = answer_();
        found_.insert(value, answer);
        return answer;
    }

private:
    db::IntegerField& match_;
    db::Key& key_;
    std::function<qint64()> answer_;
    // Holds misses as well as answers, so a value costs one read however many records carry it.
    QHash<qint64, std::optional<qint64>> found_;
};

// Common base of the loaders: it takes the period from the run and keeps the run, options and
// filters for takeRecord. A takeRecord here returns true for a record it rejects as well as for
// one it appends, so leaving a record out does not signal failure.
class CostLoader : public ui::Process {
public:
    CostLoader(const char* procedure, db::Table& table, const QString& title, CostRun& run,
               const LoaderOptions& options)
        : Process(QString::fromLatin1(procedure), table), run_(run), options_(options),
          filters_(options.statistics ? CostFilters{} : run.parameters().filters)
    {
        setProgressTitle(title);
        from_ = run.parameters().from;
        to_ = run.parameters().to;
    }

protected:
    const CostRunParameters& parameters() const { return run_.parameters(); }

    CostRun& run_;
    LoaderOptions options_;
    // Empty for a statistics run, whatever filters the run's parameters hold, so loaders must test
    // this member and not parameters().filters.
    CostFilters filters_;
    db::Date from_;
    db::Date to_;
};

// Makes one fuel row per voyage leg of the boat. The view is narrowed by departure date alone,
// because the boat is recorded on the joined voyage header; takeRecord therefore has to reject the
// legs of other boats.
class FuelLoader final : public CostLoader {
public:
    FuelLoader(CostRun& run, const LoaderOptions& options)
        : CostLoader("ProcesoConsumoCombustiblexTipoGasto", VIAJESTRA,
                     QStringLiteral("Procesando consumo de combustible"), run, options),
          places_(Access::LUGARES, LUG::PORCODIGO, LUG::CODINTLUG, LUG::NOMBRE)
    {
        db::View& v = view();
        v.setOrder(&VIA::PORFECHA);
        v.addBetween(VIA::FECHAPARTIDA, from_, to_);
        v.addJoin(VIAJESCAB, VCB::PORVIAJE, {&VIA::CODIDENTVIAJE});
        setProgressField(VIA::FECHAPARTIDA);
        // Padded or cut to exactly three characters, so the unit takes the same width in every
        // description: "L" gains two blanks and "litros" becomes "lit".
        unit_ = run.parameters().volumeUnit.leftJustified(3, QLatin1Char(' '), true);
    }

protected:
    bool takeRecord() override
    {
        const CostRunParameters& p = parameters();
        // The first comparison rejects a leg whose joined header is not its own, as when the
        // voyage has no header; the boat could not be judged from such a buffer.
        if (VCB::CODIDENTVIAJE.get() != VIA::CODIDENTVIAJE.get() || VCB::CODIDENT.get() != p.boat)
            return true;
        // Type 0 asks for every concept and 1 for fuel, so both go on; from 2 upwards there is no
        // fuel to show.
        if (p.type > 1)   // the chain by concept: fuel is concept 1
            return true;
        // Fuel can only be matched by voyage. When the run is filtered by something else, such as
        // an engine, and not by this voyage, the leg is left out.
        if (filters_.any() && !(filters_.voyage != 0 && filters_.voyage == VIA::CODIDENTVIAJE.get()))
            return true;
        CostRow row;
        row.CENTROGASTO = 1;
        row.FECHA = qint32(VIA::FECHAPARTIDA.get());
        // a leg that has not arrived has used nothing yet
        const voyages::LegFigures leg = measureLeg(legRecordOfBuffer()).figures;
        static const ui::Picture litres(QStringLiteral("@N6.0"));
        row.DESCRIPCION = QStringLiteral("Combustible: ") + litres.formatWidening(leg.fuel).rightJustified(6) +
                          QLatin1Char(' ') + unit_;
        row.PRECIO = leg.fuelCost;
        row.CODIDENT = qint32(VCB::CODIDENT.get());
        row.CODIDENTVIAJE = qint32(VIA::CODIDENTVIAJE.get());
        QString remark = QStringLiteral("En travesía: ");
        // A place that is not found is left out of the remark, and for the destination the
        // separator goes with it.
        if (const std::optional<QString> departure = places_.find(VIA::CODLUGPARTIDA.get()))
            remark = db::clipped(remark) + *departure;
        if (const std::optional<QString> destination = places_.find(VIA::CODLUGDESTINO.get()))
            remark = db::clipped(remark) + QStringLiteral(" -- ") + *destination;
        row.OBSERVACION = remark;
        run_.append(std::move(row));
        return true;
    }

private:
    Catalogue places_;
    QString unit_;
};

// Its view yields the one BARCOS record of the boat, and that record in the buffer is what the
// purchase walk starts from. The other tables are kept by walkPurchases itself, so loadPurchases
// lists only BARCOS.
class PurchaseLoader final : public CostLoader {
public:
    PurchaseLoader(CostRun& run, const LoaderOptions& options)
        : CostLoader("ProcesoCargaInversiones", BARCOS, QStringLiteral("Procesando compras realizadas"), run, options)
    {
        boat_ = run.parameters().boat;
        db::View& v = view();
        v.setOrder(&BAR::PORCODINTERNO);
        v.addEquals(BAR::CODIDENT, boat_);
    }

protected:
    bool takeRecord() override
    {
        walkPurchases(parameters(), options_, [this](CostRow row) { run_.append(std::move(row)); });
        return true;
    }

private:
    db::Long boat_;
};

// The expenses and works share how a row is tested against the run: the boat, the
// filters (an item's part is read for its owners), and the chain's concept or type.
class ItemLoader : public CostLoader {
public:
    ItemLoader(const char* procedure, db::Table& table, const QString& title, CostRun& run,
               const LoaderOptions& options)
        : CostLoader(procedure, table, title, run, options)
    {
        boat_ = run.parameters().boat;
    }

protected:
    // Only the boat's items are taken: the view reads no other boat's, which a long
    // history of two boats would have read as many again of.
    db::Long boat_;

    // Without filters the item is accepted at once and no part is read. Otherwise a part's owners
    // are fetched first, so that an expense naming only part 30 is still taken by a filter on
    // engine 5 when part 30 belongs to that engine.
    bool taken(const CostLinks& links)
    {
        if (!filters_.any())
            return true;
        std::optional<PartOwners> owners;
        if (links.part > 0)
            owners = ownersOf(links.part);
        // A part missing from the register gives a null pointer, and the item is then judged by
        // its own links alone.
        return filtersTake(filters_, links, owners ? &*owners : nullptr);
    }

private:
    // Fetches the part through the global PARTES buffer, which is why the expense and work loaders
    // list PARTES among the tables to keep. The result, found or not, is cached per part.
    std::optional<PartOwners> ownersOf(qint32 part)
    {
        auto it = parts_.constFind(part);
        if (it != parts_.constEnd())
            return *it;
        PAR::CODIDENTPAR = part;
        std::optional<PartOwners> owners;
        // The values are positional and of one type: engine, leg, secondary engine. Swapping two
        // would still compile and would match filters against the wrong owner.
        if (Access::PARTES.TryFetch(PAR::PORCODINTERNO) == sys::Benign)
            owners = PartOwners{qint32(PAR::CODIDENTMOT.get()), qint32(PAR::CODIDENTPAT.get()),
                                qint32(PAR::CODIDENTSEC.get())};
        parts_.insert(part, owners);
        return owners;
    }

    QHash<qint32, std::optional<PartOwners>> parts_;
};

// Turns each expense of the boat and period into a row. An expense carries its concept directly;
// its maintenance type has to be found through the first RELMANCI link of that concept.
class ExpenseLoader final : public ItemLoader {
public:
    ExpenseLoader(CostRun& run, const LoaderOptions& options)
        : ItemLoader(procedureOf(options.kind), GASTOS, QStringLiteral("Procesando gastos realizados"), run, options),
          typeOfConcept_(RMI::TIPO, RMI::PORTIPOGASTO, [] { return RMI::NROINTTIMAN.get(); })
    {
        db::View& v = view();
        v.setOrder(&GSA::PORFECHA);
        v.addBetween(GSA::FECHA, from_, to_);
        v.addEquals(GSA::CODIDENT, boat_);
        setProgressField(GSA::FECHA);
    }

protected:
    bool takeRecord() override
    {
        const CostRunParameters& p = parameters();
        if (!p.inPeriod(qint32(GSA::FECHA.get())) || GSA::CODIDENT.get() != p.boat)
            return true;
        CostRow row;
        row.CENTROGASTO = quint16(GSA::TIPOGASTO.get());
        switch (options_.kind) {
        case CostChainKind::General:
            break;
        case CostChainKind::ByConcept:
            // Type 0 in the parameters stands for no restriction, here and in the other chains.
            if (p.type != 0 && GSA::TIPOGASTO.get() != p.type)
                return true;
            break;
        case CostChainKind::ByMaintenanceType: {
            const std::optional<qint64> type = typeOfConcept_.of(GSA::TIPOGASTO.get());
            // A concept without a link is dropped even when all types are asked for, since it has
            // no type to be listed under.
            if (!type || (p.type != 0 && *type != p.type))
                return true;
            row.TIPOMANTEN = qint32(*type);
            break;
        }
        }
        // Positional, in the order the fields are declared: engine, leg, secondary engine, part,
        // accessory, voyage, crew member. Note that the leg comes before the secondary engine.
        const CostLinks links{qint32(GSA::CODIDENTMOT.get()),   qint32(GSA::CODIDENTPAT.get()),
                              qint32(GSA::CODIDENTSEC.get()),   qint32(GSA::CODIDENTPAR.get()),
                              qint32(GSA::CODIDENTACC.get()),   qint32(GSA::CODIDENTVIAJE.get()),
                              qint32(GSA::CODIDENTTRIPU.get())};
        if (!taken(links))
            return true;
        row.FECHA = qint32(GSA::FECHA.get());
        row.DESCRIPCION = GSA::DESCRIPCION.get();
        row.PRECIO = GSA::PRECIO.get();
        row.CODIDENT = qint32(GSA::CODIDENT.get());
        row.CODIDENTMOT = links.engine;
        row.CODIDENTSEC = links.secondaryEngine;
        row.CODIDENTPAR = links.part;
        row.CODIDENTPAT = links.leg;
        row.CODIDENTEQUIP = qint32(GSA::CODIDENTEQUIP.get());
        row.CODIDENTACC = links.accessory;
        row.CODIDENTSECTO = qint32(GSA::CODIDENTSECTO.get());
        row.CODIDENTVIAJE = links.voyage;
        row.CODIDENTTRIPU = links.crewMember;
        run_.append(std::move(row));
        return true;
    }

private:
    // Static because it is called for the base constructor's argument, before this object's own
    // members exist.
    static const char* procedureOf(CostChainKind kind)
    {
        switch (kind) {
        case CostChainKind::ByConcept: return "ProcesoGastosCompletoxTipoGasto";
        case CostChainKind::ByMaintenanceType: return "ProcesoGastosCompletoxTipoMantenimiento";
        case CostChainKind::General: break;
        }
        return "ProcesoGastosCompleto";
    }

    FirstLink typeOfConcept_;
};

// Turns each work of the boat and period into a row. It goes the opposite way from the expenses:
// the task gives the maintenance type, and the concept is found through the first RELMANCI link of
// that type.
class WorkLoader final : public ItemLoader {
public:
    WorkLoader(CostRun& run, const LoaderOptions& options)
        : ItemLoader(procedureOf(options.kind), TRABAJOS, QStringLiteral("Procesando trabajos realizados"), run,
                     options),
          conceptOfType_(RMI::NROINTTIMAN, RMI::PORMANTEN, [] { return qint64(RMI::TIPO.get()); })
    {
        db::View& v = view();
        v.setOrder(&TRA::PORFECHA);
        v.addBetween(TRA::FECHA, from_, to_);
        v.addEquals(TRA::CODIDENT, boat_);
        setProgressField(TRA::FECHA);
    }

protected:
    bool takeRecord() override
    {
        const CostRunParameters& p = parameters();
        if (!p.inPeriod(qint32(TRA::FECHA.get())))
            return true;
        const std::optional<qint32> type = typeOfTask(qint32(TRA::CODIDENTTAM.get()));
        if (TRA::CODIDENT.get() != p.boat)
            return true;
        CostRow row;
        row.TIPOMANTEN = type.value_or(0);
        switch (options_.kind) {
        case CostChainKind::General:
            break;
        case CostChainKind::ByConcept: {
            // A task that is not in the register is looked up as type 0, so its work is taken only
            // if a link row for type 0 exists. A type without a link drops the work, whatever the
            // requested concept.
            const std::optional<qint64> linked = conceptOfType_.of(type.value_or(0));
            if (!linked || (p.type != 0 && *linked != p.type))
                return true;
            row.CENTROGASTO = quint16(*linked);
            // In this chain the row carries the concept alone, so the type set before the switch
            // is taken back.
            row.TIPOMANTEN = 0;
            break;
        }
        case CostChainKind::ByMaintenanceType:
            // An unregistered task counts as type 0: it passes when all types are asked for and
            // fails when one is named.
            if (p.type != 0 && type.value_or(0) != p.type)
                return true;
            break;
        }
        // a work is never of a voyage or a crew member
        const CostLinks links{.engine = qint32(TRA::CODIDENTMOT.get()),
                              .leg = qint32(TRA::CODIDENTPAT.get()),
                              .secondaryEngine = qint32(TRA::CODIDENTSEC.get()),
                              .part = qint32(TRA::CODIDENTPAR.get()),
                              .accessory = qint32(TRA::CODIDENTACC.get())};
        if (!taken(links))
            return true;
        row.FECHA = qint32(TRA::FECHA.get());
        row.DESCRIPCION = TRA::DESCRIPCION.get();
        row.PRECIO = TRA::PRECIO.get();
        row.PUNTAJE = db::Dec(TRA::PUNTAJE.get());
        // The duration is brought to minutes: 1 day, 2 hours and 30 minutes give 1440 + 120 + 30 =
        // 1590. In a statistics run a work whose task is not registered still gives its row, but
        // without this duration.
        if (!options_.statistics || type)
            row.TOTMINU = qint32(TRA::DURDIAS.get() * 1440 + TRA::DURHRS.get() * 60 + TRA::DURMIN.get());
        row.CODIDENT = qint32(TRA::CODIDENT.get());
        row.CODIDENTMOT = links.engine;
        row.CODIDENTSEC = links.secondaryEngine;
        row.CODIDENTPAR = links.part;
        row.CODIDENTPAT = links.leg;
        row.CODIDENTEQUIP = qint32(TRA::CODIDENTEQUIP.get());
        row.CODIDENTACC = links.accessory;
        row.CODIDENTSECTO = qint32(TRA::CODIDENTSECTO.get());
        row.CODIDENTTAM = qint32(TRA::CODIDENTTAM.get());
        row.CODIDENTPROV = TRA::PROVEEDOR.get();
        row.OBSERVACION = TRA::OBSERVACION.get();
        run_.append(std::move(row));
        return true;
    }

private:
    static const char* procedureOf(CostChainKind kind)
    {
        switch (kind) {
        case CostChainKind::ByConcept: return "ProcesoTrabajosCompletoxTipoGasto";
        case CostChainKind::ByMaintenanceType: return "ProcesoTrabajosCompletoxTipoMantenimiento";
        case CostChainKind::General: break;
        }
        return "ProcesoTrabajosCompleto";
    }

    // The maintenance type of a task; none when the task is not in the register.
    std::optional<qint32> typeOfTask(qint32 task)
    {
        auto it = tasks_.constFind(task);
        if (it != tasks_.constEnd())
            return *it;
        TAR::CODIDENTTAM = task;
        std::optional<qint32> type;
        if (Access::TAREMANT.TryFetch(TAR::PORCODINTERNO) == sys::Benign)
            type = qint32(TAR::NROINTTIMAN.get());
        tasks_.insert(task, type);
        return type;
    }

    FirstLink conceptOfType_;
    QHash<qint32, std::optional<qint32>> tasks_;
};

template <class Loader>
LoaderOutcome runLoader(CostRun& run, const LoaderOptions& options, std::initializer_list<db::FileManager*> reads)
{
    // Declared before the loader so that it is destroyed after it: the tables stay kept until the
    // loader and its view are gone. The list passed in must name each table the loader moves and
    // does not keep elsewhere.
    const KeptFiles kept(reads);
    Loader loader(run, options);
    return loader.run();
}

// The purchase walk over the register, one component kind after another.
class PurchaseWalk {
public:
    // The parameters and the callback are held by reference, so both must outlive the walk;
    // walkPurchases ensures this by using the walk as a temporary inside one statement.
    PurchaseWalk(const CostRunParameters& p, const LoaderOptions& options, const std::function<void(CostRow)>& take)
        : p_(p), options_(options), filters_(options.statistics ? CostFilters{} : p.filters), take_(take),
          partTypes_(Access::TIPOSPAR, TPA::PORNROINTTP, TPA::NROTIPPARTE, TPA::DESCRIPCION),
          classes_(Access::TIPOSACC, TIA::PORNROINTTIPACC, TIA::NROINTTIPACC, TIA::DESCRIPCION)
    {
    }

    // Expects the boat's BARCOS record in the buffer, since nothing here fetches it. The purchase
    // of the boat itself appears only in an unfiltered run, as no filter names the boat.
    void walk()
    {
        const qint32 boat = qint32(BAR::CODIDENT.get());
        if (!filters_.any() && datedAndPriced(p_, qint32(BAR::FECCOMPRA.get()), BAR::PRECIOCPRA.get())) {
            CostRow row = purchase(qint32(BAR::FECCOMPRA.get()), BAR::PRECIOCPRA.get());
            row.DESCRIPCION = QStringLiteral("Compra del ") + db::clipped(BAR::NOMBRE);
            take_(std::move(row));
        }
        engines(boat);
        secondaryEngines(boat);
        accessories(boat);
        equipment(boat);
    }

private:
    CostRow purchase(qint32 day, const db::Dec& price) const
    {
        CostRow row;
        row.FECHA = day;
        row.PRECIO = price;
        row.CODIDENT = p_.boat;
        return row;
    }

    // Reads a table along a key from the first record whose leading component is
    // `value`, for as long as it is, giving each record in the buffer to `each`.
    static void along(db::FileManager& access, db::Key& key, db::IntegerField& leading, qint64 value,
                      const std::function<void()>& each)
    {
        access.table().clear();
        leading.set(value);
        access.ClearKey(key, 2);
        access.SetKeyFrom(key);
        while (access.TryNext() == sys::Benign && leading.get() == value)
            each();
    }

    // Reads the part in the PARTES buffer. With type "Filtro" and MARCA "AB" the flag decides
    // between "Filtro AB" and "FiltroAB"; only the parts of secondary engines set it.
    QString partText(bool blankAfterType) const
    {
        return QStringLiteral("Instalación ") + partTypes_.textOf(PAR::NROTIPPARTE.get())
            + (blankAfterType ? QStringLiteral(" ") : QString()) + db::clipped(PAR::MARCA) + QStringLiteral(" Modelo: ")
            + db::clipped(PAR::MODELO) + QStringLiteral(" N/S: ") + db::clipped(PAR::NROSERIE);
    }

    // The parts along a key: each dated and priced one when its owner is taken, or
    // when it is the part the run is filtered by.
    void parts(db::Key& key, db::IntegerField& owner, qint64 ownerId, bool ownerTaken, bool blankAfterType,
               const std::function<bool()>& skip = {})
    {
        // With the owner not taken and no part filter, no part could pass, so the table is not
        // read at all.
        if (!ownerTaken && filters_.part == 0)
            return;
        along(Access::PARTES, key, owner, ownerId, [&] {
            if (skip && skip())
                return;
            // An owner that is not taken can still hold the one part asked for, and only that part
            // goes on.
            if (!ownerTaken && PAR::CODIDENTPAR.get() != filters_.part)
                return;
            if (!datedAndPriced(p_, qint32(PAR::FECINSTALA.get()), PAR::PRECIO.get()))
                return;
            CostRow row = purchase(qint32(PAR::FECINSTALA.get()), PAR::PRECIO.get());
            row.DESCRIPCION = partText(blankAfterType);
            row.CODIDENTPAR = qint32(PAR::CODIDENTPAR.get());
            take_(std::move(row));
        });
    }

    void engines(qint32 boat)
    {
        QList<qint32> engineIds;
        along(Access::MOTORES, MOT::PORBARCO, MOT::CODIDENT, boat, [&] {
            const qint32 engine = qint32(MOT::CODIDENTMOT.get());
            engineIds.append(engine);
            // A leg filter narrows an engine filter: with engine 5 and leg 12 set, the engine's
            // own purchase is left out and only leg 12 is taken below it.
            const bool taken = !filters_.any() || (filters_.engine == engine && filters_.leg == 0);
            if (taken && datedAndPriced(p_, qint32(MOT::FECINSTALA.get()), MOT::PRECIO.get())) {
                CostRow row = purchase(qint32(MOT::FECINSTALA.get()), MOT::PRECIO.get());
                row.DESCRIPCION = QStringLiteral("Instalación Motor ") + db::clipped(MOT::MARCA)
                    + QStringLiteral(" Modelo: ") + db::clipped(MOT::MODELO) + QStringLiteral(" N/S: ")
                    + db::clipped(MOT::NROSERIE);
                row.CODIDENTMOT = options_.statistics ? 0 : filters_.engine;
                take_(std::move(row));
            }
            // Called even when the engine is not taken, because a filter on a leg or a part may
            // still match beneath it. It reads PATAS and PARTES only, so the walk over MOTORES
            // keeps its place.
            legsOf(engine, taken);
        });
    }

    // The legs are collected before any part is read, because the engine's parts can only be told
    // from the legs' parts once all leg ids are known. Date, price and text are copied out of the
    // buffer for the rows made later.
    void legsOf(qint32 engine, bool engineTaken)
    {
        struct Leg {
            qint32 id;
            qint32 installed;
            db::Dec price;
            QString description;
        };
        QList<Leg> legs;
        along(Access::PATAS, PAT::PORMOTOR, PAT::CODIDENTMOT, engine, [&] {
            legs.append({qint32(PAT::CODIDENTPAT.get()), qint32(PAT::FECINSTALA.get()), PAT::PRECIO.get(),
                         QStringLiteral("Instalación Pata ") + db::clipped(PAT::MARCA) + QStringLiteral(" Modelo: ")
                             + db::clipped(PAT::MODELO) + QStringLiteral(" N/S: ") + db::clipped(PAT::NROSERIE)});
        });
        // A part fitted on one of the engine's legs also names the engine: it is the leg's.
        parts(PAR::PORMOTOR, PAR::CODIDENTMOT, engine, engineTaken, false, [&] {
            const qint32 leg = qint32(PAR::CODIDENTPAT.get());
            return leg != 0 && std::any_of(legs.cbegin(), legs.cend(), [leg](const Leg& l) { return l.id == leg; });
        });
        for (const Leg& leg : legs) {
            const bool taken = !filters_.any() || filters_.leg == leg.id;
            if (taken && datedAndPriced(p_, leg.installed, leg.price)) {
                CostRow row = purchase(leg.installed, leg.price);
                row.DESCRIPCION = leg.description;
                row.CODIDENTPAT = leg.id;
                take_(std::move(row));
            }
            parts(PAR::PORPATA, PAR::CODIDENTPAT, leg.id, taken, false);
        }
    }

    void secondaryEngines(qint32 boat)
    {
        QList<qint32> ids;
        along(Access::MOTORSEC, MTS::POREMBARCACION, MTS::CODIDENT, boat, [&] {
            const qint32 id = qint32(MTS::CODIDENTSEC.get());
            ids.append(id);
            const bool taken = !filters_.any() || filters_.secondaryEngine == id;
            if (taken && datedAndPriced(p_, qint32(MTS::FECINSTALA.get()), MTS::PRECIO.get())) {
                CostRow row = purchase(qint32(MTS::FECINSTALA.get()), MTS::PRECIO.get());
                row.DESCRIPCION = QStringLiteral("Instalación ") + classes_.textOf(MTS::NROINTTIPACC.get())
                    + db::clipped(MTS::MARCA) + QStringLiteral(" Modelo: ") + db::clipped(MTS::MODELO)
                    + QStringLiteral(" Nro. Serie: ") + db::clipped(MTS::NROSERIE);
                row.CODIDENTSEC = id;
                take_(std::move(row));
            }
        });
        // Every secondary engine is tried, taken or not, so that a part filter can find its part
        // under any of them; parts returns early when nothing could match.
        for (qint32 id : ids)
            parts(PAR::PORMOTORSEC, PAR::CODIDENTSEC, id, !filters_.any() || filters_.secondaryEngine == id, true);
    }

    void accessories(qint32 boat)
    {
        along(Access::ACCESORIOS, ACC::POREMBARCACION, ACC::CODIDENT, boat, [&] {
            const qint32 id = qint32(ACC::CODIDENTACC.get());
            if (filters_.any() && filters_.accessory != id)
                return;
            if (!datedAndPriced(p_, qint32(ACC::FECINSTALA.get()), ACC::PRECIO.get()))
                return;
            CostRow row = purchase(qint32(ACC::FECINSTALA.get()), ACC::PRECIO.get());
            row.DESCRIPCION = QStringLiteral("Instalación ") + classes_.textOf(ACC::NROINTTIPACC.get())
                + QLatin1Char(' ') + db::clipped(ACC::MARCA) + QStringLiteral(" Modelo: ") + db::clipped(ACC::MODELO)
                + QStringLiteral(" N/S: ") + db::clipped(ACC::NROSERIE);
            row.CODIDENTACC = id;
            take_(std::move(row));
        });
    }

    // No filter used here can name a piece of equipment, so any filter at all excludes the whole
    // table.
    void equipment(qint32 boat)
    {
        if (filters_.any())
            return;
        along(Access::EQUIPAMIENTO, EQU::PORBARCO, EQU::CODIDENT, boat, [&] {
            if (!datedAndPriced(p_, qint32(EQU::FECINSTALA.get()), EQU::PRECIO.get()))
                return;
            CostRow row = purchase(qint32(EQU::FECINSTALA.get()), EQU::PRECIO.get());
            row.DESCRIPCION = QStringLiteral("Instalación ") + classes_.textOf(EQU::NROINTTIPACC.get())
                + QLatin1Char(' ') + db::clipped(EQU::DESCRIPCION);
            row.CODIDENTEQUIP = qint32(EQU::CODIDENTEQUIP.get());
            take_(std::move(row));
        });
    }

    const CostRunParameters& p_;
    LoaderOptions options_;
    CostFilters filters_;
    // Called once for each accepted purchase, in walk order: the boat, engines with their parts
    // and legs, secondary engines, accessories, equipment.
    const std::function<void(CostRow)>& take_;
    // Mutable because looking up a text fills the cache, and partText is const.
    mutable Catalogue partTypes_;
    mutable Catalogue classes_;
};

} // namespace

// The filters are alternatives, not joint conditions: with engine 5 and part 9 set, an item naming
// either one is taken. Engine, secondary engine and leg are also compared with the owners of the
// item's part, when owners are given.
bool filtersTake(const CostFilters& f, const CostLinks& item, const PartOwners* owners)
{
    if (!f.any())
        return true;
    // An unset filter is zero and so is a missing link; without the first test the two would
    // match, and an unset filter would take every item lacking that link.
    const auto names = [](qint32 filter, qint32 link) { return filter != 0 && filter == link; };
    return names(f.engine, item.engine) || (owners && names(f.engine, owners->engine))
        || names(f.secondaryEngine, item.secondaryEngine) || (owners && names(f.secondaryEngine, owners->secondaryEngine))
        || names(f.leg, item.leg) || (owners && names(f.leg, owners->leg))
        || names(f.part, item.part)
        || names(f.accessory, item.accessory)
        || names(f.voyage, item.voyage)
        || names(f.crewMember, item.crewMember);
}

void walkPurchases(const CostRunParameters& parameters, const LoaderOptions& options,
                   const std::function<void(CostRow)>& take)
{
    // The tables are kept here and not in loadPurchases, so a direct caller gets the same
    // protection. BARCOS is absent because the walk reads only its current buffer, which the
    // caller must have filled with the boat.
    const KeptFiles kept({&Access::MOTORES, &Access::PATAS, &Access::MOTORSEC, &Access::PARTES, &Access::ACCESORIOS,
                          &Access::EQUIPAMIENTO, &Access::TIPOSPAR, &Access::TIPOSACC});
    PurchaseWalk(parameters, options, take).walk();
}

LoaderOutcome loadFuel(CostRun& run, const LoaderOptions& options)
{
    return runLoader<FuelLoader>(run, options, {&Access::VIAJESTRA, &Access::VIAJESCAB, &Access::LUGARES});
}

LoaderOutcome loadPurchases(CostRun& run, const LoaderOptions& options)
{
    return runLoader<PurchaseLoader>(run, options, {&Access::BARCOS});
}

LoaderOutcome loadExpenses(CostRun& run, const LoaderOptions& options)
{
    return runLoader<ExpenseLoader>(run, options, {&Access::GASTOS, &Access::PARTES, &Access::RELMANCI});
}

// Works need TAREMANT for the type of a task, and RELMANCI for the concept of that type in the
// chain by concept.
LoaderOutcome loadWorks(CostRun& run, const LoaderOptions& options)
{
    return runLoader<WorkLoader>(run, options, {&Access::TRABAJOS, &Access::PARTES, &Access::TAREMANT,
                                                &Access::RELMANCI});
}

} // namespace stats
