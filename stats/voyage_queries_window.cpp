/*
 * Shows a window that lists the voyages found for an id and a period, and passes them on to a
 * detail window or to the listings. One class serves three queries, with lookOf supplying the
 * words and procedure names that differ. A new id, typed or picked, goes through acceptChosen, a
 * new date straight to rebuild, and rebuild is what fills result_, the list and the count. List
 * rows and result_ share one order, which showDetail relies on. Table rows and the pick list's
 * answer travel through global buffers, so a read must directly precede the use of its fields.
 */
#include "voyage_queries_window.h"

#include "voyage_queries_detail.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "data/globals.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/image_box.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "platform/ui/row_keeper.h"
#include "platform/ui/whole_numbers.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stats {
namespace {

const QString kDatePicture = QStringLiteral("@d06b");

// What differs between the queries. The procedure names are plain letters and are read as Latin-1,
// while the captions hold accents and must be read as UTF-8.
struct QueryLook {
    const char* procedure;
    const char* title;
    const char* prompt;
    const char* pickList;
    const char* titleStart;
};

// Returns a reference to a static, so it stays good after the call. The constructor uses it in its
// initialiser list, before query_ is set.
const QueryLook& lookOf(VoyageQuery query)
{
    static const QueryLook crew{"BrowseTravxTripulante", "Travesías realizadas por un tripulante", "Tripulante:",
                                "BrowseTripulantes", "Travesías realizadas por "};
    static const QueryLook waterway{"BrowseTravxCursodeAgua", "Travesías realizadas sobre un curso de agua determinado",
                                    "Curso de agua:", "BrowseRios", "Travesías realizadas a "};
    static const QueryLook place{"BrowseTravxLug", "Travesías realizadas a un lugar determinado", "Lugar:",
                                 "BrowseLugares", "Travesías realizadas a "};
    switch (query) {
    case VoyageQuery::CrewMember: return crew;
    case VoyageQuery::Waterway: return waterway;
    case VoyageQuery::Place: break;
    }
    return place;
}

} // namespace

VoyageQueryWindow::VoyageQueryWindow(VoyageQuery query)
    : Window(QString::fromLatin1(lookOf(query).procedure)), query_(query)
{
    const QueryLook& look = lookOf(query);
    setWindowTitle(QString::fromUtf8(look.title));
    setEnterMovesFocus(true);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Desde:")), 0, 0);
    fromEntry_ = dateEntry(from_);
    top->addWidget(fromEntry_, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Hasta:")), 0, 2);
    toEntry_ = dateEntry(to_);
    top->addWidget(toEntry_, 0, 3);
    top->addWidget(new QLabel(QString::fromUtf8(look.prompt)), 1, 0);
    chosenEntry_ = new QLineEdit;
    chosenEntry_->setObjectName(QStringLiteral("chosen"));
    chosenEntry_->setFixedWidth(chosenEntry_->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 16);
    chosenEntry_->setAlignment(Qt::AlignRight);
    top->addWidget(chosenEntry_, 1, 1);
    pick_ = new QPushButton(QStringLiteral("..."));
    // Auto-default is off so that Enter, which moves the focus in this window, is not taken for a
    // click.
    pick_->setAutoDefault(false);
    pick_->setToolTip(QStringLiteral("Elegir de la lista"));
    top->addWidget(pick_, 1, 2);
    name_ = new QLabel;
    name_->setMinimumWidth(name_->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('M'))) / 2);
    top->addWidget(name_, 1, 3, 1, 3);
    top->setColumnStretch(5, 1);
    auto* upper = new QHBoxLayout;
    upper->addLayout(top, 1);
    // photo_ stays null for the other two queries, and acceptChosen tests it for that.
    if (query == VoyageQuery::CrewMember) {
        photo_ = new ui::ImageBox;
        photo_->setFixedSize(90, 90);
        upper->addWidget(photo_);
    }
    layout->addLayout(upper);

    list_ = new QTreeWidget;
    list_->setRootIsDecorated(false);
    // every boat's voyages: each row names its boat, the title none
    list_->setHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Embarcación"), QStringLiteral("Travesía")});
    list_->header()->resizeSection(0, list_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    list_->header()->resizeSection(1, list_->fontMetrics().horizontalAdvance(QString(20, QLatin1Char('n'))));
    list_->setMinimumSize(480, 220);
    layout->addWidget(list_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total de travesías realizadas:")));
    total_ = new QLabel;
    total_->setMinimumWidth(50);
    bottom->addWidget(total_);
    bottom->addStretch(1);
    const auto button = [&](const QString& caption) {
        auto* b = new QPushButton(caption);
        b->setAutoDefault(false);
        bottom->addWidget(b);
        return b;
    };
    detail_ = button(QStringLiteral("Ver detalles"));
    listings_ = button(QStringLiteral("Listados"));
    QPushButton* close = button(QStringLiteral("Salir"));
    layout->addLayout(bottom);

    connect(pick_, &QPushButton::clicked, this, [this] { pickChosen(); });
    connect(chosenEntry_, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the focus merely leaves; without this test each pass
        // through the field would run the query again.
        if (!chosenEntry_->isModified())
            return;
        // Cleared before any message opens, since losing the focus to it can emit editingFinished
        // again for the same text.
        chosenEntry_->setModified(false);
        QString why;
        const std::optional<qint64> typed = ui::typedWholeNumber(chosenEntry_->text(), QStringLiteral("@n-11"), &why);
        if (!typed) {
            sys::notify(why, QStringLiteral("Número inválido"));
            chosenEntry_->setText(QString::number(chosen_));
            chosenEntry_->setFocus();
            chosenEntry_->selectAll();
            return;
        }
        chosen_ = *typed;
        acceptChosen();
    });
    connect(detail_, &QPushButton::clicked, this, [this] { showDetail(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { showDetail(); });
    connect(listings_, &QPushButton::clicked, this, [this] { handOver(); });
    connect(close, &QPushButton::clicked, this, [this] { finish(sys::RequestCancelled); });

    const qint32 today = db::today();
    // The period starts as this year up to today: opened on 15 August, it runs from 1 January to
    // 15 August. Both dates are set before load() and rebuild(), which work from them.
    from_ = db::dayNumber(db::yearOf(today), 1, 1);
    to_ = today;
    fromEntry_->load();
    toEntry_->load();
    chosenEntry_->setText(QStringLiteral("0"));
    // Runs with id 0 and without acceptChosen, so neither a name lookup nor the pick list comes up
    // on opening.
    rebuild();
}

ui::VariableEntry* VoyageQueryWindow::dateEntry(db::Date& date)
{
    // The entry works on the member itself, so rebuild finds the new date in from_ or to_ once
    // accepted is emitted.
    auto* entry = new ui::VariableEntry(date, kDatePicture);
    entry->setToolTip(QStringLiteral("Ingresar la fecha en formato ddmmaaaa"));
    connect(entry, &ui::VariableEntry::accepted, this, [this] { rebuild(); });
    return entry;
}

void VoyageQueryWindow::aboutToShow()
{
    chosenEntry_->setFocus();
}

void VoyageQueryWindow::rebuild()
{
    // Qt stacks override cursors, so this needs its restore on each path; a return put between the
    // two would leave the busy cursor on.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    result_ = queryVoyages(query_, chosen_, qint32(from_.get()), qint32(to_.get()));
    QApplication::restoreOverrideCursor();
    // the voyage highlighted stays, whatever was picked or typed, unless the period
    // or the choice lists others
    const QList<db::Cell> range{{chosen_, {}}, {from_.get(), {}}, {to_.get(), {}}};
    ui::refillKeepingRow(*list_, range, [this] {
        list_->clear();
        const ui::Picture date(QStringLiteral("@d06"));
        QHash<qint32, QString> boats;   // each boat's name read once
        QList<QTreeWidgetItem*> items;
        for (const QueriedVoyage& v : result_) {
            if (!boats.contains(v.boat))
                boats.insert(v.boat, boats::boatName(v.boat).left(30));
            items << new QTreeWidgetItem(QStringList{date.formatDate(v.date), boats.value(v.boat), v.description.left(50)});
            // The voyage id is what identifies a row across a refill, as the items themselves are
            // deleted and made anew.
            items.last()->setData(0, ui::kRowKeyRole, qint64(v.voyage));
        }
        list_->addTopLevelItems(items);
    });
    total_->setText(result_.isEmpty() ? QString() : QString::number(result_.size()));
}

// The buffer is left holding the row: chosenName, pick and the photo take their fields from it, so
// no KeptFile is held here.
bool VoyageQueryWindow::readChosen()
{
    switch (query_) {
    case VoyageQuery::CrewMember:
        TRIPULANTES.clear();
        TRI::CODIDENTTRIPU = chosen_;
        return Access::TRIPULANTES.TryFetch(TRI::PORCODIGO) == sys::Benign;
    case VoyageQuery::Waterway:
        RIOS.clear();
        RIO::CODIDENTRIO = chosen_;
        return Access::RIOS.TryFetch(RIO::PORCODIGO) == sys::Benign;
    case VoyageQuery::Place: break;
    }
    LUGARES.clear();
    LUG::CODINTLUG = chosen_;
    return Access::LUGARES.TryFetch(LUG::PORCODIGO) == sys::Benign;
}

QString VoyageQueryWindow::chosenName()
{
    if (chosen_ == 0 || !readChosen())
        return {};
    switch (query_) {
    case VoyageQuery::CrewMember: return TRI::APEYNOMBRE.get().trimmed().left(30);
    case VoyageQuery::Waterway: return RIO::NOMBRE.get().trimmed().left(40);
    case VoyageQuery::Place: break;
    }
    return LUG::NOMBRE.get().trimmed().left(50);
}

// Returns true only when the list completed, and then the chosen id is taken from the buffer of
// its own table. On a cancel chosen_ keeps its value, so the caller may carry on with the old id.
bool VoyageQueryWindow::pick()
{
    // the list opens on the one chosen
    if (chosen_ != 0)
        readChosen();
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(QString::fromLatin1(lookOf(query_).pickList));
    if (GLOBALRESPONSE != sys::RequestCompleted)
        return false;
    switch (query_) {
    case VoyageQuery::CrewMember: chosen_ = TRI::CODIDENTTRIPU.get(); break;
    case VoyageQuery::Waterway: chosen_ = RIO::CODIDENTRIO.get(); break;
    case VoyageQuery::Place: chosen_ = LUG::CODINTLUG.get(); break;
    }
    return true;
}

void VoyageQueryWindow::pickChosen()
{
    // The answer is ignored: after a cancel acceptChosen still puts the unchanged id back over
    // whatever text is in the field.
    pick();
    acceptChosen();
}

void VoyageQueryWindow::acceptChosen()
{
    chosenEntry_->setText(QString::number(chosen_));
    chosenEntry_->setModified(false);
    rebuild();
    // Id 45 without a row: the list is filled for 45, then the pick list opens. Picking 12 puts 12
    // in the field and runs the query again; a cancel leaves 45 chosen, its text selected for
    // retyping and its name blank.
    if (chosen_ != 0 && !readChosen()) {
        if (!pick()) {
            chosenEntry_->setFocus();
            chosenEntry_->selectAll();
        } else {
            chosenEntry_->setText(QString::number(chosen_));
            rebuild();
        }
    }
    name_->setText(chosenName());
    if (photo_) {
        // a photo that is not there says so in its frame
        photo_->showFile(chosen_ != 0 && readChosen() ? TRI::FOTO.get().trimmed() : QString());
    }
}

void VoyageQueryWindow::showDetail()
{
    QTreeWidgetItem* current = list_->currentItem();
    if (!current)
        return;
    // The item's position is the index into result_; the description passed on is the full one,
    // not the 50 characters of the row.
    const int row = list_->indexOfTopLevelItem(current);
    if (row < 0 || row >= result_.size())
        return;
    const QueriedVoyage& v = result_.at(row);
    showVoyageDetail(v.voyage, v.description);
}

QString VoyageQueryWindow::listingsTitle()
{
    const ui::Picture date(QStringLiteral("@d06"));
    return (QString::fromUtf8(lookOf(query_).titleStart) + chosenName() + QStringLiteral(" entre el ") +
            date.formatDate(from_.get()) + QStringLiteral(" y el ") + date.formatDate(to_.get()))
        .left(100);
}

void VoyageQueryWindow::handOver()
{
    // the whole result of the period, not only the rows in sight
    const QList<QueriedVoyage> all = queryVoyages(query_, chosen_, qint32(from_.get()), qint32(to_.get()));
    // Cleared before the test, so an empty result does not leave the voyages of an earlier
    // hand-over behind.
    GLO::QUETRAV.clear();
    if (all.isEmpty())
        return;
    for (const QueriedVoyage& v : all)
        GLO::QUETRAV.add(v.voyage);
    const QString title = listingsTitle();
    // Title and period go both into the set and into the separate globals, all before the call, so
    // that they are in place when the listings window opens.
    GLO::QUETRAV.setTitle(title);
    GLO::QUETRAV.setPeriod(qint32(from_.get()), qint32(to_.get()));
    GLO::TITULO = title;
    GLO::FECDES = from_.get();
    GLO::FECHAS = to_.get();
    ui::callProcedure(QStringLiteral("VentanaSelLisTrav"));
}

} // namespace stats

// The three ways in; each name is also the procedure name in the matching QueryLook.
void BrowseTravxTripulante() { ui::run<stats::VoyageQueryWindow>(stats::VoyageQuery::CrewMember); }
void BrowseTravxCursodeAgua() { ui::run<stats::VoyageQueryWindow>(stats::VoyageQuery::Waterway); }
void BrowseTravxLug() { ui::run<stats::VoyageQueryWindow>(stats::VoyageQuery::Place); }

KELN_PROCEDURE(BrowseTravxTripulante)
KELN_PROCEDURE(BrowseTravxCursodeAgua)
KELN_PROCEDURE(BrowseTravxLug)
