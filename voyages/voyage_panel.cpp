/*
 * Builds and fills the read-only view of one voyage. The constructor sets up three browse lists
 * and wraps them, the conditions and the notes in group boxes. showVoyage() then copies the
 * voyage's number, embarkation date and time out of the VIAJESCAB buffer, fills notes and
 * conditions, and reads the lists. The lists' conditions and filters look at those copies, so they
 * must be set before a list is read, and refresh() can read again without the header buffer.
 * readLists() follows each list's reading with a listEvent, and the crew list's one brings the
 * total up to date.
 */
#include "voyage_panel.h"
#include "weather_block.h"

#include "voyage_records.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/ui/control_look.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/picture.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace voyages {

// Place 0 is answered without a read. Otherwise the name is taken before `kept` goes out of scope
// and puts the places buffer back, so a caller in the middle of a joined row keeps its own place.
QString placeName(qint64 place)
{
    if (place == 0)
        return {};
    const db::KeptFile kept(Access::LUGARES);
    LUG::CODINTLUG = place;
    return Access::LUGARES.TryFetch(LUG::PORCODIGO) == sys::Benign ? LUG::NOMBRE.get() : QString();
}

void QuadrantRadios::build(QGridLayout* grid, const Names& names)
{
    int i = 0;
    for (const auto& [name, letters] : names) {
        auto* radio = new QRadioButton(QString::fromUtf8(name));
        // With auto-exclusion on, Qt would not let the ticked button be cleared by itself, and
        // show() must be able to leave all of them blank.
        radio->setAutoExclusive(false);
        // Mouse and focus are turned away instead of disabling the button, so it cannot be changed
        // by hand yet is not drawn greyed.
        radio->setAttribute(Qt::WA_TransparentForMouseEvents);
        radio->setFocusPolicy(Qt::NoFocus);
        // Four to a row: the fifth name, i = 4, goes to row 1, column 0.
        grid->addWidget(radio, i / 4, i % 4);
        radios_.append({QString::fromLatin1(letters), radio});
        ++i;
    }
}

// The letters must match whole: "SE" ticks Sureste and leaves Sur ("S") and Este ("E") clear. Each
// button is set on every call, so the tick of the previous voyage goes.
void QuadrantRadios::show(const QString& quadrant) const
{
    for (const auto& [letters, radio] : radios_)
        radio->setChecked(letters == quadrant);
}

namespace {

// Adding the content to the layout makes the group its parent. The group itself has no parent
// until the host lays it out.
QGroupBox* box(const QString& title, QWidget* content)
{
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

// A width of 0 characters leaves the size to the layout. Otherwise there is room for one average
// character more than asked, plus 12 pixels: 6 characters give 7 widths + 12.
QLineEdit* shownValue(int characters)
{
    auto* edit = new QLineEdit;
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    ui::showReadOnly(edit, true);
    if (characters > 0)
        edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * (characters + 1) + 12);
    return edit;
}

// The text is copied when the panel is built: a unit changed in GLO later does not show in a panel
// already open.
QLabel* unit(const db::String& label)
{
    return new QLabel(label.get().trimmed());
}

} // namespace

VoyagePanel::VoyagePanel(const PanelTexts& texts, QWidget* parent) : QObject(parent), wholeCrew_(texts.wholeCrew)
{
    legs_ = new ui::ListPanel(VIAJESTRA, parent);
    // The table is chosen once, here, and setUpCrew() must configure the list for the same one:
    // both go by wholeCrew_, which never changes afterwards. The cast gives both branches of the
    // conditional a common type.
    crew_ = new ui::ListPanel(wholeCrew_ ? static_cast<db::Table&>(TRIPULANTES) : VIAJESPASA, parent);
    logbook_ = new ui::ListPanel(VIAJESDET, parent);
    setUpLegs(texts);
    setUpCrew();
    setUpLogbook();

    legsBox_ = box(texts.legs, legs_);
    legsBox_->setObjectName(QStringLiteral("legs"));

    auto* crewColumn = new QWidget;
    auto* crewLayout = new QVBoxLayout(crewColumn);
    crewLayout->setContentsMargins(0, 0, 0, 0);
    crewLayout->addWidget(crew_, 1);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    // A caption given by the window wins; without one, the wording follows the crew listed.
    const QString counted = !texts.crewTotal.isEmpty() ? texts.crewTotal
                            : wholeCrew_               ? QStringLiteral("Total de personas a bordo:")
                                                       : QStringLiteral("Total de navegantes iniciales:");
    totalRow->addWidget(new QLabel(counted));
    crewTotal_ = shownValue(4);
    crewTotal_->setObjectName(QStringLiteral("crewTotal"));
    crewTotal_->setAlignment(Qt::AlignRight);
    totalRow->addWidget(crewTotal_);
    crewLayout->addLayout(totalRow);
    crewBox_ = box(texts.crew, crewColumn);
    crewBox_->setObjectName(QStringLiteral("crew"));

    conditionsBox_ = makeConditions();

    notes_ = new QPlainTextEdit;
    notes_->setReadOnly(true);
    notes_->setObjectName(QStringLiteral("notes"));
    notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 4 + 12);
    ui::showReadOnly(notes_, true);
    notesBox_ = box(QStringLiteral("Notas tomadas al momento de embarque"), notes_);

    logbookBox_ = box(texts.logbook, logbook_);
    logbookBox_->setObjectName(QStringLiteral("logbook"));

    connect(crew_, &ui::ListPanel::listEvent, this, [this] { countCrew(); });
}

// Both ends of a leg are places, but the join fills the LUGARES buffer with the departure place
// only. The destination is therefore a computed column through placeName(), which puts that buffer
// back, so the "Desde" name of the row is not lost.
void VoyagePanel::setUpLegs(const PanelTexts& texts)
{
    ui::BrowseList& l = legs_->list();
    l.setOrder(&VIA::PORVIAJE);
    l.setConditions([this](db::View& v) { v.addEquals(VIA::CODIDENTVIAJE, voyage_); });
    l.addJoin(LUGARES, LUG::PORCODIGO, {&VIA::CODLUGPARTIDA});
    l.setStepLocator(VIA::FECHAPARTIDA);
    l.addColumn(LUG::NOMBRE, texts.legFrom, QStringLiteral("@s50"), 120);
    // a leg that has not arrived, or whose destination is gone, shows a blank "Hasta"
    l.addComputed(texts.legTo, QStringLiteral("@s50"), 120,
                  [] { return placeName(VIA::CODLUGDESTINO.get()); });
    l.addColumn(VIA::FECHAPARTIDA, QString(), QStringLiteral("@d06"), 0);
}

// Lists one of two tables. For the whole crew it walks the people in TRIPULANTES and keeps those
// found in sailed_, so readLists() must fill sailed_ before the list is read. For the crew at
// embarkation it reads the voyage's own VIAJESPASA rows and joins the names.
void VoyagePanel::setUpCrew()
{
    ui::BrowseList& l = crew_->list();
    if (wholeCrew_) {
        // people from the crew rows and from the crew changes: over the crew pool
        l.setOrder(&TRI::PORAPELLIDO);
        l.setConditions([this](db::View& v) { v.setFilter([this] { return sailed(TRI::CODIDENTTRIPU.get()); }); });
        l.setStepLocator(TRI::APEYNOMBRE);
        l.addColumn(TRI::APEYNOMBRE, QStringLiteral("Apellido y Nombre"), QStringLiteral("@s30"), 110);
        // The position comes from the voyage's crew in sailed_, as the list's own rows are people
        // and not their places on this voyage.
        l.addComputed(QStringLiteral("Puesto / Función"), QStringLiteral("@s20"), 80, [this] {
            const CrewMember* m = sailed(TRI::CODIDENTTRIPU.get());
            return m ? m->positionName : QString();
        });
        return;
    }
    l.setOrder(&PAS::PORVIAJEYCARGO);
    l.setConditions([this](db::View& v) { v.addEquals(PAS::CODIDENTVIAJE, voyage_); });
    l.addJoin(TRIPULANTES, TRI::PORCODIGO, {&PAS::CODIDENTTRIPU});
    l.setStepLocator(PAS::NIVEL);
    l.addColumn(TRI::APEYNOMBRE, QStringLiteral("Apellido y Nombre"), QStringLiteral("@s30"), 110);
    l.addColumn(PAS::DESCCARGO, QStringLiteral("Puesto / Función"), QStringLiteral("@s20"), 80);
}

void VoyagePanel::setUpLogbook()
{
    ui::BrowseList& l = logbook_->list();
    l.setOrder(&VDT::PORVIAJE);
    // Every dated entry but the embarkation entry, which the conditions and notes
    // above show.
    l.setConditions([this](db::View& v) {
        v.addEquals(VDT::CODIDENTVIAJE, voyage_);
        // An entry is left out only when both date and time are those of the embarkation: for a
        // voyage embarked at 10:00, an entry of the same day at 14:30 stays. Entries without a
        // date are dropped as well.
        v.setFilter([this] {
            return VDT::FECHA.get() > 0 &&
                   (VDT::FECHA.get() != embarkDate_.get() || VDT::HORA.get() != embarkTime_.get());
        });
    });
    l.addJoin(LUGARES, LUG::PORCODIGO, {&VDT::CODLUGAR});
    l.setStepLocator(VDT::FECHA);
    l.addColumn(VDT::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 44);
    l.addColumn(VDT::HORA, QStringLiteral("Hora"), QStringLiteral("@T01"), 26);
    l.addColumn(LUG::NOMBRE, QStringLiteral("Lugar"), QStringLiteral("@s50"), 140);
}

// Each value box is stored in conditions_ beside the field it shows, so showConditions() fills
// them all in one loop. A new reading needs only another text() or number() line here.
QGroupBox* VoyagePanel::makeConditions()
{
    auto* group = new QGroupBox(QStringLiteral("Condiciones ambientales al momento de embarque"));
    group->setObjectName(QStringLiteral("conditions"));
    auto* rows = new QVBoxLayout(group);
    auto* texts = new QFormLayout;
    texts->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const auto text = [&](const QString& prompt, db::Field& field) {
        QLineEdit* value = shownValue(0);
        texts->addRow(prompt, value);
        conditions_.append({&field, value});
    };
    text(QStringLiteral("Condición del tiempo:"), VDT::CONDTIEMPO);
    text(QStringLiteral("Estado del agua:"), VDT::CONDRIO);
    text(QStringLiteral("Condición del viento"), VDT::CONDVIENTO);
    rows->addLayout(texts);

    // The measures in two columns of prompt, value and unit, the quadrant beside them.
    auto* below = new QHBoxLayout;
    auto* numbers = new QGridLayout;
    int index = 0;
    const auto number = [&](const QString& prompt, db::Field& field, QLabel* unitLabel) {
        QLineEdit* value = shownValue(6);
        value->setAlignment(Qt::AlignRight);
        // Fills downwards, three rows to a block of three grid columns: "Presión", index 3, starts
        // the second block at row 0, column 3, and "Temperatura", index 4, goes below it at row 1.
        const int row = index % 3, column = (index / 3) * 3;
        numbers->addWidget(new QLabel(prompt), row, column);
        numbers->addWidget(value, row, column + 1);
        numbers->addWidget(unitLabel, row, column + 2);
        conditions_.append({&field, value});
        ++index;
    };
    number(QStringLiteral("Velocidad:"), VDT::VELVIENTO, unit(GLO::UNIVELOC));
    number(QStringLiteral("Profundidad:"), VDT::ALTRIO, unit(GLO::UNIPROFUND));
    number(QStringLiteral("Humedad:"), VDT::HUMEDAD, new QLabel(QStringLiteral("%")));
    number(QStringLiteral("Presión:"), VDT::PRESION, unit(GLO::UNIPRE));
    number(QStringLiteral("Temperatura:"), VDT::TEMPERATURA, unit(GLO::UNITEMP));
    below->addLayout(numbers);
    below->addStretch(1);

    auto* quadrant = new QGroupBox(QStringLiteral("Cuadrante"));
    quadrants_.build(new QGridLayout(quadrant), {{"Norte", "N"},
                                                 {"Oeste", "O"},
                                                 {"Sureste", "SE"},
                                                 {"Noreste", "NE"},
                                                 {"Sur", "S"},
                                                 {"Suroeste", "SO"},
                                                 {"Este", "E"},
                                                 {"Noroeste", "NO"}});
    rows->addLayout(below);
    rows->addWidget(quadrant);
    return group;
}

// The three copies come first because everything after them reads them: the notes and conditions
// test voyage_, and the logbook filter compares with the embarkation date and time. A voyage
// number of 0 blanks the notes and conditions.
void VoyagePanel::showVoyage()
{
    // The voyage shown again (its window back in front, a form returned, the
    // voyages list read again) keeps the rows the user highlighted in its lists;
    // another voyage is another range of theirs: they show it from their first row.
    voyage_ = VCB::CODIDENTVIAJE;
    embarkDate_ = VCB::FECHA;
    embarkTime_ = VCB::HORA;
    notes_->setPlainText(voyage_.get() > 0 ? VCB::NOTA.get() : QString());
    showConditions();
    readLists();
}

// Reads only the lists, for the voyage already shown. A change to the header, its notes or the
// embarkation conditions needs showVoyage().
void VoyagePanel::refresh()
{
    readLists();
}

void VoyagePanel::readLists()
{
    // Renewed before the lists, since the crew list's filter and position column search it while
    // they read.
    if (wholeCrew_)
        sailed_ = voyage_.get() > 0 ? voyageCrew(qint32(voyage_.get())) : QList<CrewMember>();
    for (ui::ListPanel* panel : {legs_, crew_, logbook_}) {
        // a row gone (deleted from here or elsewhere) leaves its neighbour highlighted
        panel->list().refresh();
        // Emitted by hand so that whoever listens to a panel, countCrew() among them, acts on the
        // rows just read.
        emit panel->listEvent();
    }
}

void VoyagePanel::showConditions()
{
    // The conditions are read through the same VIAJESDET buffer the logbook list uses; it is put
    // back at the end, so both the fields and the quadrant must be taken before this method
    // returns.
    const db::KeptFile kept(Access::VIAJESDET);
    const bool found = voyage_.get() > 0 && readEmbarkationConditions(qint32(voyage_.get()), qint32(embarkDate_.get()));
    for (const auto& [field, edit] : conditions_) {
        QString shown;
        if (found && !field->isText()) {
            // numbers as the forms show them, blank when 0
            shown = voyages::shownReadingOf(*field);
        } else if (found) {
            shown = field->text();
        }
        edit->setText(shown);
        // Setting the text leaves the cursor at its end; moved back, a text longer than its box
        // shows its beginning.
        edit->setCursorPosition(0);
    }
    quadrants_.show(found ? VDT::CUADVTO.get().trimmed() : QString());
}

void VoyagePanel::countCrew()
{
    // Counted before failed() is asked, so the answer is taken after the count.
    const int count = crewCount();
    // a count of what could be read is no count: none is shown
    crewTotal_->setText(crew_->list().view().failed() ? QString() : QString::number(count));
}

// For the whole crew this counts the people voyageCrew() gave, not the rows of the list. Otherwise
// it is the view's row count, and 0 while no voyage is shown.
int VoyagePanel::crewCount() const
{
    if (wholeCrew_)
        return int(sailed_.size());
    return voyage_.get() > 0 ? int(crew_->list().view().count()) : 0;
}

// The pointer leads into sailed_ and is good only until readLists() replaces that list: use it at
// once and do not store it. Null means the person did not sail, which the list's filter takes as
// false.
const CrewMember* VoyagePanel::sailed(qint64 person) const
{
    for (const CrewMember& m : sailed_)
        if (m.person == person)
            return &m;
    return nullptr;
}

} // namespace voyages
