/*
 * Shows one logbook entry for reading: its place, notes and weather conditions and, except in the
 * ReadOnly kind, its files. The constructor builds the boxes once and pairs each with its database
 * field in placeValues_ or conditions_. showEntry then fills them from the shared record buffers,
 * so the entry and the rows joined by joinPlaces must have been read before it is called. It also
 * sets the voyage, date, time and place that filter the file list, reads that list again and emits
 * its listEvent, which in the boat's logbook updates the picture. The ReadOnly kind has no tabs,
 * and there showEntry stops after the notes.
 */
#include "voyage_entry_panel.h"
#include "weather_block.h"

#include "voyage_entry_rules.h"
#include "voyage_files.h"

#include "boats/attachment_panel.h"
#include "data/dictionary.h"
#include "places/place_rules.h"
#include "places/type_display.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/control_look.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/picture.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace voyages {

namespace {

// A box that shows a value and takes neither typing nor focus. The width leaves room for one
// character more than asked plus 12 pixels: 3 characters at an average of 7 pixels give 7 * 4 + 12
// = 40. With 0 characters the layout decides the width.
QLineEdit* shownValue(int characters, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* edit = new QLineEdit;
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(alignment);
    ui::showReadOnly(edit, true);
    if (characters > 0)
        edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * (characters + 1) + 12);
    return edit;
}

// The height is a minimum, so the box can grow with its layout: 6 lines of 15 pixels give at least
// 102. Unlike shownValue it keeps its focus policy, so long notes can be scrolled and selected.
QPlainTextEdit* shownText(int lines)
{
    auto* text = new QPlainTextEdit;
    text->setReadOnly(true);
    ui::showReadOnly(text, true);
    text->setMinimumHeight(text->fontMetrics().lineSpacing() * lines + 12);
    return text;
}

// The measures as the forms show them, blank when 0.
QString measureText(const db::Field& field) { return voyages::shownReadingOf(field); }

// Spaces and case do not matter: "o " gives Oeste. A blank or unknown letter gives an empty text,
// so the box stays blank.
QString sideName(const QString& letter)
{
    const QString l = letter.trimmed().toUpper();
    return l == QLatin1String("O")   ? QStringLiteral("Oeste")
         : l == QLatin1String("E")   ? QStringLiteral("Este")
         : l == QLatin1String("N")   ? QStringLiteral("Norte")
         : l == QLatin1String("S")   ? QStringLiteral("Sur")
                                     : QString();
}

} // namespace

// The order follows the links: the entry names its place, the place its river and its province,
// and the province its country. A list that feeds this panel needs these joins, because showPlace
// reads the LUG, RIO, EST and PAI buffers they fill.
void EntryPanel::joinPlaces(ui::BrowseList& list)
{
    list.addJoin(LUGARES, LUG::PORCODIGO, {&VDT::CODLUGAR});
    list.addJoin(RIOS, RIO::PORCODIGO, {&LUG::CODIDENTRIO});
    list.addJoin(PROVINCIAS, EST::PORCODIGO, {&LUG::CODIDPROVIN});
    list.addJoin(PAISES, PAI::PORCODIGO, {&EST::CODIDPAIS});
}

EntryPanel::EntryPanel(EntryPanelKind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makePlace());

    if (kind_ == EntryPanelKind::ReadOnly) {
        // everything in sight, one below the other
        auto* notesRow = new QFormLayout;
        notes_ = shownText(3);
        notes_->setObjectName(QStringLiteral("notes"));
        notesRow->addRow(QStringLiteral("Nota de bitácora:"), notes_);
        column->addLayout(notesRow);
        column->addWidget(makeConditions());
        column->addStretch(1);
        // Leaves before the tabs and the file list are made. Code that touches them must therefore
        // test tabs_ first, as showEntry and isTabShown do.
        return;
    }

    const bool boat = kind_ == EntryPanelKind::BoatLogbook;
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("entryTabs"));
    notesTab_ = new QWidget;
    notesTab_->setObjectName(QStringLiteral("notesTab"));
    auto* notesLayout = new QVBoxLayout(notesTab_);
    notes_ = shownText(6);
    notes_->setObjectName(QStringLiteral("notes"));
    notesLayout->addWidget(notes_);
    conditionsTab_ = makeConditions();
    conditionsTab_->setObjectName(QStringLiteral("conditionsTab"));
    // Must come before the tabs are added, since it creates filesTab_.
    makeFiles();
    tabs_->addTab(notesTab_, boat ? QStringLiteral("Notas tomadas") : QStringLiteral("Anotaciones"));
    tabs_->addTab(conditionsTab_, QStringLiteral("Datos meteorológicos"));
    tabs_->addTab(filesTab_, boat ? QStringLiteral("Fotos, imágenes y textos asociados")
                                  : QStringLiteral("Fotos, imágenes y textos relacionados"));
    column->addWidget(tabs_, 1);
}

QWidget* EntryPanel::makePlace()
{
    auto* area = new QWidget;
    auto* rows = new QVBoxLayout(area);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* names = new QFormLayout;
    names->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Adds a labelled box and registers it with its field. Registering is what makes showPlace
    // fill it, so a new box needs no other code.
    const auto name = [&](const QString& prompt, db::Field& field, const char* objectName) {
        QLineEdit* value = shownValue(0);
        value->setObjectName(QString::fromLatin1(objectName));
        names->addRow(prompt, value);
        placeValues_.append({&field, value});
    };
    // Only the boat's logbook shows the name of the place here; the other kinds start with the
    // river.
    if (kind_ == EntryPanelKind::BoatLogbook)
        name(QStringLiteral("Lugar:"), LUG::NOMBRE, "placeName");
    name(QStringLiteral("Sobre el:"), RIO::NOMBRE, "waterway");
    name(QStringLiteral("Provincia:"), EST::NOMBRE, "province");
    name(QStringLiteral("País:"), PAI::NOMBRE, "country");
    rows->addLayout(names);

    auto* details = new QGroupBox(QStringLiteral("Detalles del lugar"));
    auto* detailRow = new QHBoxLayout(details);
    QList<QPair<QString, QString>> options;
    // The options come from the place rules, each as label and letter, so the letter in TIPOLUGAR
    // can be matched to its option.
    for (const QString& letter : places::typeLetters())
        options.append({places::typeLabel(letter, places::TypeLabels::Form), letter});
    type_ = new places::TypeDisplay(QStringLiteral("Tipo de lugar"), options, 2);
    type_->setObjectName(QStringLiteral("placeType"));
    detailRow->addWidget(type_);
    auto* position = new QGridLayout;
    position->addWidget(new QLabel(QStringLiteral("Código en GPS:")), 0, 0);
    QLineEdit* gps = shownValue(10);
    gps->setObjectName(QStringLiteral("gpsCode"));
    position->addWidget(gps, 0, 1, 1, 3);
    placeValues_.append({&LUG::CODIGOGPS, gps});
    // One row for a coordinate: degrees, minutes and seconds in columns 1 to 3, then the side in
    // column 4. The side box is handed back through a reference to the member, because its letter
    // has to be turned into a word and so it is not in placeValues_.
    const auto axis = [&](int row, const QString& prompt, db::Field& degrees, db::Field& minutes, db::Field& seconds,
                          QLineEdit*& side) {
        position->addWidget(new QLabel(prompt), row, 0);
        int c = 1;
        for (db::Field* f : {&degrees, &minutes, &seconds}) {
            QLineEdit* value = shownValue(3, Qt::AlignRight);
            position->addWidget(value, row, c++);
            placeValues_.append({f, value});
        }
        side = shownValue(6);
        position->addWidget(side, row, c);
    };
    axis(1, QStringLiteral("Longitud:"), LUG::LONGGR, LUG::LONGMIN, LUG::LONGSEG, longitudeSide_);
    axis(2, QStringLiteral("Latitud:"), LUG::LATGR, LUG::LATMIN, LUG::LATSEG, latitudeSide_);
    longitudeSide_->setObjectName(QStringLiteral("longitudeSide"));
    detailRow->addLayout(position);
    detailRow->addStretch(1);
    rows->addWidget(details);
    return area;
}

QWidget* EntryPanel::makeConditions()
{
    const bool ofVoyage = kind_ == EntryPanelKind::VoyageLogbook;
    auto* page = new QWidget;
    auto* rows = new QVBoxLayout(page);
    if (kind_ == EntryPanelKind::ReadOnly)
        rows->setContentsMargins(0, 0, 0, 0);

    auto* measures = new QGroupBox(QStringLiteral("Mediciones realizadas"));
    auto* grid = new QGridLayout(measures);
    int index = 0;
    const auto number = [&](const QString& prompt, db::Field& field, const QString& unit) {
        QLineEdit* value = shownValue(6, Qt::AlignRight);
        // The grid fills downwards, three rows to a group, and each measure takes three columns
        // for prompt, value and unit. The fourth measure, index 3, goes to row 0, column 3, and a
        // fifth, index 4, to row 1, column 3.
        const int row = index % 3, column = (index / 3) * 3;
        grid->addWidget(new QLabel(prompt), row, column);
        grid->addWidget(value, row, column + 1);
        grid->addWidget(new QLabel(unit.trimmed()), row, column + 2);
        conditions_.append({&field, value});
        ++index;
    };
    number(QStringLiteral("Profundidad:"), VDT::ALTRIO, GLO::UNIPROFUND.get());
    number(QStringLiteral("Temperatura:"), VDT::TEMPERATURA, GLO::UNITEMP.get());
    number(QStringLiteral("Humedad:"), VDT::HUMEDAD, QStringLiteral(" % "));
    number(QStringLiteral("Presión:"), VDT::PRESION, GLO::UNIPRE.get());
    // The ReadOnly kind shows the wind speed among the measures, as the fifth. The other kinds get
    // it below the wind's description instead, so it is registered once in either case.
    if (kind_ == EntryPanelKind::ReadOnly)
        number(QStringLiteral("Vel. del  Viento:"), VDT::VELVIENTO, GLO::UNIVELOC.get());
    // Two groups of three columns use 0 to 5, so the stretch in column 6 takes the spare width and
    // keeps the measures together on the left.
    grid->setColumnStretch(6, 1);
    rows->addWidget(measures);

    auto* texts = new QFormLayout;
    texts->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const auto text = [&](const QString& prompt, db::Field& field) {
        QLineEdit* value = shownValue(0);
        texts->addRow(prompt, value);
        conditions_.append({&field, value});
    };
    text(QStringLiteral("Estado del agua:"), VDT::CONDRIO);
    text(QStringLiteral("Estado del tiempo:"), VDT::CONDTIEMPO);
    text(QStringLiteral("Vientos:"), VDT::CONDVIENTO);
    if (kind_ != EntryPanelKind::ReadOnly) {
        auto* speed = new QHBoxLayout;
        QLineEdit* value = shownValue(6, Qt::AlignRight);
        speed->addWidget(value);
        speed->addWidget(new QLabel(GLO::UNIVELOC.get().trimmed()));
        speed->addStretch(1);
        texts->addRow(QStringLiteral("Velocidad:"), speed);
        // Registered by hand because the box shares its row with the unit, which the text helper
        // does not provide for.
        conditions_.append({&VDT::VELVIENTO, value});
    }
    rows->addLayout(texts);

    auto* quadrant = new QGroupBox(ofVoyage ? QStringLiteral("Vientos del cuadrante:") : QStringLiteral("Cuadrante del viento"));
    quadrant->setObjectName(QStringLiteral("quadrant"));
    // The letters are the values stored in CUADVTO; showConditions passes the trimmed value to
    // pick one of them.
    quadrants_.build(new QGridLayout(quadrant), {{"Norte", "N"},
                                                 {"Noreste", "NE"},
                                                 {"Este", "E"},
                                                 {"Sureste", "SE"},
                                                 {"Sur", "S"},
                                                 {"Suroeste", "SO"},
                                                 {"Oeste", "O"},
                                                 {"Noroeste", "NO"}});
    rows->addWidget(quadrant);
    rows->addStretch(1);
    return page;
}

void EntryPanel::makeFiles()
{
    filesTab_ = new QWidget;
    filesTab_->setObjectName(QStringLiteral("filesTab"));
    auto* layout = new QVBoxLayout(filesTab_);
    // As no link field is declared, the conditions set below decide which files are listed.
    boats::AttachmentList declared{.table = &VIAJESFOT,
                                   .key = &VFT::PORVIAJEYLUGAR,
                                   .link = nullptr,
                                   .path = &VFT::FOTO,
                                   .shown = &VFT::NOTA};
    declared.captionedOpen = true;
    declared.preview = false;
    declared.openTip = voyageFiles(false).openTip;
    const bool boat = kind_ == EntryPanelKind::BoatLogbook;
    // The check box and the picture exist in the boat's logbook alone. showPicture uses both
    // without testing them, so it is connected only inside the second block.
    if (boat) {
        showPicture_ = new QCheckBox(QStringLiteral("Visualizar imagen"));
        showPicture_->setObjectName(QStringLiteral("showPicture"));
        layout->addWidget(showPicture_);
    }
    auto* row = new QHBoxLayout;
    files_ = new boats::AttachmentPanel(declared);
    row->addWidget(files_, 1);
    if (boat) {
        picture_ = new ui::ImageBox;
        picture_->setObjectName(QStringLiteral("picture"));
        picture_->setFixedSize(220, 165);
        row->addWidget(picture_, 0, Qt::AlignTop);
        // the box is read as the next file is highlighted
        connect(&files_->list(), &ui::ListPanel::listEvent, this, [this] { showPicture(); });
    }
    layout->addLayout(row, 1);
    // Reads the four members each time it runs, so showEntry can move the list to another entry by
    // changing them. The place is part of the condition: two entries at the same moment in
    // different places have separate files.
    const auto ofTheEntry = [this](db::View& v) {
        v.addEquals(VFT::CODIDENTVIAJE, voyage_);
        v.addEquals(VFT::FECHA, date_);
        v.addEquals(VFT::HORA, time_);
        v.addEquals(VFT::CODLUGAR, place_);
    };
    files_->rows().setConditions(ofTheEntry);
    // read before the tab first shows too
    ofTheEntry(files_->rows().view());
}

bool EntryPanel::isTabShown(QWidget* tab) const
{
    // False for the ReadOnly kind, which has no tabs, and for a tab that was not created, so
    // callers need not know the kind.
    return tabs_ && tab && tabs_->isTabVisible(tabs_->indexOf(tab));
}

void EntryPanel::setTabShown(QWidget* tab, bool shown)
{
    // Hides the tab without removing it, so its index and contents stay valid for the next entry.
    // This must not be called for the ReadOnly kind, as tabs_ is used untested.
    tabs_->setTabVisible(tabs_->indexOf(tab), shown);
    // with no tab shown the tabs are no stop of Tab: nothing would show it there
    bool any = false;
    for (int i = 0; i < tabs_->count(); ++i)
        any = any || tabs_->isTabVisible(i);
    tabs_->tabBar()->setFocusPolicy(any ? Qt::TabFocus : Qt::NoFocus);
}

// With any false the panel is blanked, whatever the buffers still hold: texts are emptied, the key
// members go to 0 and the three tabs are hidden.
void EntryPanel::showEntry(bool any)
{
    showPlace(any);
    showConditions(any);
    notes_->setPlainText(any ? VDT::NOTAS.get() : QString());
    if (!tabs_)
        return;
    // Set before the list is read below, since its condition takes its values from here.
    voyage_ = any ? VDT::CODIDENTVIAJE.get() : 0;
    date_ = any ? VDT::FECHA.get() : 0;
    time_ = any ? VDT::HORA.get() : 0;
    place_ = any ? VDT::CODLUGAR.get() : 0;
    setTabShown(conditionsTab_, any && entryHasConditions());
    setTabShown(notesTab_, any && entryHasNotes());
    // The test on any comes first, so the files are not looked up when there is no entry.
    setTabShown(filesTab_, any && entryHasFiles(qint32(voyage_.get()), qint32(date_.get()), qint32(time_.get()),
                                                qint32(place_.get())));
    // the same entry keeps the file highlighted, another shows its first; its rows
    // are there before its tab first shows
    ui::BrowseList& files = files_->rows();
    files.hasShown() ? files.refresh() : files.top();
    // Tells the listeners that the rows may have changed; in the boat's logbook this is what
    // replaces the picture of the previous entry.
    emit files_->list().listEvent();
}

void EntryPanel::showPlace(bool any)
{
    // the joins leave the buffers of a missing part clear
    for (const auto& [field, edit] : placeValues_) {
        edit->setText(any ? field->text().trimmed() : QString());
        // Setting a text leaves the cursor at its end. Moving it back makes a name longer than its
        // box show its beginning.
        edit->setCursorPosition(0);
    }
    // The sides are stored as letters and shown as words, which is why they are filled apart from
    // the loop.
    longitudeSide_->setText(any ? sideName(LUG::LONGLETRA.get()) : QString());
    latitudeSide_->setText(any ? sideName(LUG::LATLETRA.get()) : QString());
    type_->setType(any ? LUG::TIPOLUGAR.get() : QString());
}

void EntryPanel::showConditions(bool any)
{
    for (const auto& [field, edit] : conditions_) {
        // Three cases: no entry gives a blank, a text field is trimmed, and a number goes through
        // measureText, so that a reading of 0 shows as blank and not as a measured zero.
        edit->setText(!any ? QString() : field->isText() ? field->text().trimmed() : measureText(*field));
        edit->setCursorPosition(0);
    }
    quadrants_.show(any ? VDT::CUADVTO.get().trimmed() : QString());
}

void EntryPanel::showPicture()
{
    // Without a highlighted file both the check box and the picture are hidden. With one, the
    // picture gets its path only while the box is checked; otherwise it gets an empty name, so the
    // previous file is not kept.
    const QString file = files_->highlightedFile().trimmed();
    const bool none = file.isEmpty();
    picture_->setVisible(!none);
    showPicture_->setVisible(!none);
    picture_->showFile(!none && showPicture_->isChecked() ? file : QString());
}

} // namespace voyages
