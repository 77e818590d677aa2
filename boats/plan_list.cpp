/*
 * Builds the maintenance plan list of a component, for five kinds of form, from one design. A set
 * of declarations per host gives the key, the link field, the headings and the switches, and the
 * constructor turns them into conditions, columns and new-record values. The range of the list is
 * held in own_, so rows appear only once setComponent has filled it and refreshed the list. The
 * period and reach texts are computed from the plan row in the buffer.
 */
#include "plan_list.h"

#include "data/dictionary.h"

namespace boats {
namespace {

// Only points at a dictionary field and string literals, so it owns nothing and can be copied
// freely. The header is read as UTF-8 and the picture as Latin-1, so accents belong in the header
// alone.
struct CarriedColumn {
    const char* header;
    db::Field* field;
    const char* picture;
};

// What the plan lists of the five forms differ in; the rest is one design.
struct PlanListDeclared {
    db::Key* key;                  // along the component's id, then the date last done
    db::Long* link;                // the component's id in the row
    bool noLeg = false;            // the engine's list leaves its legs' rows to the leg form
    const char* taskHeader = "Tarea";
    const char* taskPicture = "@s45";
    const char* periodGroup;
    const char* lastGroup = "Ultima realización";
    const char* reachHeader = "o al llegar a";
    const char* distancePicture = "@n7b";
    QList<CarriedColumn> carried;  // zero width, in the form's own order
    QColor highlighted = QColor(255, 0, 255);
    bool stepLocator = false;      // on the date last done
    bool observations = false;     // the highlighted row's notes below the list
    bool standardKeys = false;
};

// Each case names only what differs from the defaults above, and the initialisers must follow the
// order in which the members are declared. The key and the link have no default, so every case
// sets them.
PlanListDeclared declared(PlanHost host)
{
    const CarriedColumn hours{"Hrs.", &PRO::PROXHSUSO, "@n5b"};
    const CarriedColumn distance{"Kil./Mil.", &PRO::PROXKMUSO, "@n8b"};
    const CarriedColumn state{"Estado", &PRO::ESTADO, "@s1"};
    switch (host) {
    // A leg's row also names the leg's engine, so without noLeg the rows of the legs would show up
    // here too.
    case PlanHost::Engine:
        return {.key = &PRO::PORMOTORHECHO,
                .link = &PRO::CODIDENTMOT,
                .noLeg = true,
                .periodGroup = "Periocidad de realización",
                .carried = {hours, state, distance}};
    case PlanHost::Leg:
        return {.key = &PRO::PORPATAHECHO,
                .link = &PRO::CODIDENTPAT,
                .periodGroup = "Periocidad de realización",
                .lastGroup = "Utima realización",
                .carried = {hours, distance, state},
                .standardKeys = true};
    case PlanHost::SecondaryEngine:
        return {.key = &PRO::PORMOTSECHECHO,
                .link = &PRO::CODIDENTSEC,
                .periodGroup = "Periodo de realización",
                .distancePicture = "@n6b",
                .carried = {hours, distance, state},
                .standardKeys = true};
    case PlanHost::Accessory:
        return {.key = &PRO::PORACCESHECHO,
                .link = &PRO::CODIDENTACC,
                .taskHeader = "Descripción",
                .taskPicture = "@s50",
                .periodGroup = "Periocidad de ejecución",
                .reachHeader = "ó al llegar a",
                .carried = {{"al llegar a", &PRO::PROXHSUSO, "@n7b"},
                            distance,
                            {"Observacion", &PRO::OBSERVACION, "@s255"},
                            state},
                .highlighted = QColor(255, 0, 128),
                .stepLocator = true,
                .observations = true};
    case PlanHost::Part:
        return {.key = &PRO::PORPARTEHECHO,
                .link = &PRO::CODIDENTPAR,
                .periodGroup = "Frecuencia de realización",
                .carried = {hours, distance, state},
                .stepLocator = true};
    }
    // A host added to the enumeration needs its own case above: this fallback has a null key and a
    // null link, and the constructor's conditions dereference the link.
    return {};
}

bool ticked(const db::String& period)
{
    return period == "X";
}

} // namespace

// Each later test overwrites the name, so with both annual and monthly ticked the result is
// "Mensual".
QString planPeriod(bool annual, bool semiannual, bool quarterly, bool monthly, bool weekly)
{
    QString name;
    if (annual)
        name = QStringLiteral("Anual");
    if (semiannual)
        name = QStringLiteral("Semestral");
    if (quarterly)
        name = QStringLiteral("Trimestral");
    if (monthly)
        name = QStringLiteral("Mensual");
    if (weekly)
        name = QStringLiteral("Semanal");
    return name;
}

// With 500 hours, 12000 of distance and the unit "Km", the joined text is 32 characters long with
// its padding, and the cut to 25 leaves "las 500 hs. ó a los 12000", without the unit. With the
// distance alone it is "los 12000 Km" plus four spaces, which fits whole.
QString planReach(qint64 nextHours, qint64 nextDistance, const QString& unit)
{
    const QString hours = QStringLiteral("las %1 hs.").arg(nextHours);
    // The last argument lets the unit be cut as well as padded, so it takes exactly 6 characters.
    const QString distance =
        QString::number(nextDistance) + QLatin1Char(' ') + unit.leftJustified(6, QLatin1Char(' '), true);
    QString reach;
    if (nextHours > 0)
        reach = hours;
    if (nextDistance > 0)
        reach = reach.isEmpty() ? QStringLiteral("los ") + distance : hours + QStringLiteral(" ó a los ") + distance;
    return reach.left(25);
}

PlanList::PlanList(PlanHost host, QWidget* parent) : ListPanel(PROGMANT, parent), host_(host)
{
    const PlanListDeclared d = declared(host);
    ui::BrowseList& l = list();
    l.setOrder(d.key);
    l.addJoin(TAREMANT, TAR::PORCODINTERNO, {&PRO::CODIDENTTAM});
    // Copied into locals because d ends with the constructor, while the conditions are kept by the
    // list and can run later.
    db::Long* link = d.link;
    const bool noLeg = d.noLeg;
    // While own_ is 0, the link must equal 0 and also be at least 1, which no row meets. Without
    // that lower bound the list would show the rows of other kinds of component, which carry 0 in
    // this link.
    l.setConditions([this, link, noLeg](db::View& v) {
        v.addEquals(*link, own_);
        if (noLeg)
            v.addEquals(PRO::CODIDENTPAT, zero_);
        v.addAtLeast(*link, one_);   // no component named yet: no row
        // tasks never to be done again are out of the plan
        v.setFilter([] { return PRO::ESTADO != "F"; });
    });
    if (d.stepLocator)
        l.setStepLocator(PRO::ULTFECHA);

    const QColor highlighted = d.highlighted;
    // The colour comes from the mark stored in the row; the list does not apply the overdue rule
    // itself, so it shows a task as it was last marked.
    l.addColumn(TAR::DESCRIPCION, QString::fromUtf8(d.taskHeader), QString::fromLatin1(d.taskPicture), 130)
        .colouredBy([highlighted] {
            // an overdue task stands out, on its own colour while highlighted
            return PRO::ESTADO == "X" ? ui::CellColours{.background = QColor(255, 0, 0), .highlighted = highlighted, .text = {}, .icon = {}} : ui::CellColours{};
        });
    l.addComputed(QStringLiteral("Período"), QStringLiteral("@s10"), 40, [] {
        return planPeriod(ticked(PRO::ANUAL), ticked(PRO::SEMESTRAL), ticked(PRO::TRIMESTRAL), ticked(PRO::MENSUAL),
                          ticked(PRO::SEMANAL));
    });
    l.addColumn(PRO::PORHSUSO, QStringLiteral("Hrs."), QStringLiteral("@n5b"), 22);
    l.addColumn(PRO::PORKMUSO, QStringLiteral("Kil./Mil."), QString::fromLatin1(d.distancePicture), 30);
    l.addColumn(PRO::ULTFECHA, QStringLiteral("Fecha"), QStringLiteral("@d06b"), 40);
    l.addColumn(PRO::HSUSOULT, QStringLiteral("Hrs."), QStringLiteral("@n5b"), 22);
    l.addColumn(PRO::KMUSOULT, QStringLiteral("Kil./Mil."), QStringLiteral("@n8b"), 32);
    l.addColumn(PRO::PROXFECHA, QStringLiteral("Fecha"), QStringLiteral("@d06b"), 40);
    l.addComputed(QString::fromUtf8(d.reachHeader), QStringLiteral("@s25"), 118,
                  [] { return planReach(PRO::PROXHSUSO.get(), PRO::PROXKMUSO.get(), GLO::UNIDISTAN.get()); });
    // Added after the visible columns, so that their differing number and order per host leave the
    // positions used by the header groups alone.
    for (const CarriedColumn& c : d.carried)
        l.addColumn(*c.field, QString::fromUtf8(c.header), QString::fromLatin1(c.picture), 0);
    // Positions count from 0, the task being column 0: 1 to 3 are the period and its two
    // intervals, 4 to 6 the last time done, 7 and 8 the next. Inserting or moving a visible column
    // means changing these numbers.
    l.addHeaderGroup(QString::fromUtf8(d.periodGroup), 1, 3);
    l.addHeaderGroup(QString::fromUtf8(d.lastGroup), 4, 6);
    l.addHeaderGroup(QStringLiteral("Próxima realización"), 7, 8);
    if (d.observations)
        l.addDetailText(QStringLiteral("Detalles de la tarea seleccionada:"), PRO::OBSERVACION, 3);

    setForm(QStringLiteral("UpdateProgMant"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
            QStringLiteral("Eliminar"));
    setStandardKeys(d.standardKeys);
    // All five ids are assigned, not just the host's own, so an owner the component lacks is
    // stored as 0. Before setComponent is called, every id is 0.
    setNewRecordValues([this] {
        const PlanComponent c = component_ ? component_() : PlanComponent{};
        PRO::CODIDENTMOT = c.engine;
        PRO::CODIDENTPAT = c.leg;
        PRO::CODIDENTSEC = c.secondaryEngine;
        PRO::CODIDENTACC = c.accessory;
        PRO::CODIDENTPAR = c.part;
    });
}

// The function must not be empty, as it is called at once. It is also kept for new rows, so
// whatever it captures has to stay valid as long as the list can add one.
void PlanList::setComponent(std::function<PlanComponent()> component)
{
    component_ = std::move(component);
    const PlanComponent c = component_();
    // The id taken here must match the link field that declared() gives for the same host, or the
    // list would look up one kind of component by the id of another.
    switch (host_) {
    case PlanHost::Engine: own_ = c.engine; break;
    case PlanHost::Leg: own_ = c.leg; break;
    case PlanHost::SecondaryEngine: own_ = c.secondaryEngine; break;
    case PlanHost::Accessory: own_ = c.accessory; break;
    case PlanHost::Part: own_ = c.part; break;
    }
    // The conditions compare with own_, so the list is read again once it has its new value.
    list().refresh();
}

} // namespace boats
