// The astronomy course: a book whose pages are pictures in the data folder. Its
// index is read from the folder each time the course opens, so it shows the pages
// there now; each window keeps its own, and nothing is written.
#include "astronomy_pages.h"

#include "boats/attachments.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"
#include "platform/ui/whole_numbers.h"
#include "platform/ui/window.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The small window that says the course is loading, with the busy cursor, for as
// long as the object lives.
class LoadingNotice {
public:
    // Shows the notice and gets it painted before the constructor returns, since the reading that
    // follows runs on this same thread and would leave the window blank.
    LoadingNotice()
    {
        // CustomizeWindowHint turns off the default decorations, so the notice has a title bar but
        // no close button.
        notice_.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        notice_.setWindowTitle(QStringLiteral("Cargando curso de astronomía"));
        notice_.setObjectName(QStringLiteral("loadingNotice"));
        auto* layout = new QVBoxLayout(&notice_);
        layout->addWidget(new QLabel(QStringLiteral("Este proceso puede demorar un rato")));
        layout->addWidget(new QLabel(QStringLiteral("Por favor, espere mientras se carga el curso de astronomía")));
        // Set before show(): Qt does not apply a change of modality to a window already visible.
        notice_.setWindowModality(Qt::ApplicationModal);
        notice_.show();
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // Lets the pending show and paint events through; user input stays queued, so no click or
        // key is handled while the course is still being built.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Qt keeps override cursors on a stack, so the one pushed by the constructor is popped exactly
    // once here; the window itself goes with its member.
    ~LoadingNotice() { QApplication::restoreOverrideCursor(); }
    // A copy would pop the cursor a second time.
    LoadingNotice(const LoadingNotice&) = delete;
    LoadingNotice& operator=(const LoadingNotice&) = delete;

private:
    QWidget notice_;
};

// The index window: row i of the table shows pages_[i], and the buttons, the page field and the
// opening of a picture all rely on that match. Every move of the selection ends in moveTo, which
// keeps the row within the index.
class AstronomyCourse : public ui::Window {
public:
    AstronomyCourse() : Window(QStringLiteral("BrowseScanLibroAstro"))
    {
        setWindowTitle(QStringLiteral("Curso de astronomía"));
        setEnterMovesFocus(true);
        {
            // The inner block ends the notice as soon as the index is read, before the window's
            // own widgets are built.
            const LoadingNotice notice;
            pages_ = routes::readCoursePages();
        }
        auto* layout = new QVBoxLayout(this);
        auto* index = new QGroupBox(QStringLiteral("Indice"), this);
        auto* indexLayout = new QVBoxLayout(index);
        table_ = new QTableWidget(int(pages_.size()), 2, index);
        table_->setObjectName(QStringLiteral("pages"));
        table_->setHorizontalHeaderLabels({QStringLiteral("Hoja"), QStringLiteral("Descripcion")});
        table_->verticalHeader()->hide();
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setSelectionBehavior(QAbstractItemView::SelectRows);
        table_->setSelectionMode(QAbstractItemView::SingleSelection);
        table_->horizontalHeader()->setStretchLastSection(true);
        table_->horizontalHeader()->setHighlightSections(false);
        table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // pageRows divides by this same height to know how many rows fit.
        table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        for (int row = 0; row < pages_.size(); ++row) {
            auto* number = new QTableWidgetItem(QString::number(pages_[row].number));
            number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, 0, number);
            // the folder is every page's: the name is what tells one page from another
            auto* name = new QTableWidgetItem(QFileInfo(pages_[row].path).fileName());
            name->setToolTip(pages_[row].path);
            table_->setItem(row, 1, name);
        }
        table_->setTextElideMode(Qt::ElideMiddle);   // a long name keeps its page number in sight
        table_->setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
        indexLayout->addWidget(table_, 1);
        // The cell's row and column are dropped: openPage goes by the table's current row, which
        // the double click has already set.
        connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { openPage(); });

        auto* moves = new QHBoxLayout;
        moves->addWidget(new QLabel(QStringLiteral("Ir a hoja:"), index));
        goTo_ = new QLineEdit(index);
        goTo_->setObjectName(QStringLiteral("goToPage"));
        goTo_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
        // editingFinished comes with Enter and also when the field loses the focus, so a number
        // typed and left with Tab or the mouse moves the list too.
        connect(goTo_, &QLineEdit::editingFinished, this, [this] {
            QString why;
            if (const std::optional<qint64> page = ui::typedWholeNumber(goTo_->text(), QStringLiteral("@n5"), &why))
                goToPage(int(*page));
            else
                refuseTyped(why);
        });
        moves->addWidget(goTo_);
        moves->addStretch(1);
        addMove(moves, QStringLiteral("|<"), QStringLiteral("Go to the First Page"), [this] { moveTo(0); });
        // pageRows is asked at each click, so the step follows the window's present height.
        addMove(moves, QStringLiteral("<<"), QStringLiteral("Go to the Prior Page"), [this] { moveBy(-pageRows()); });
        addMove(moves, QStringLiteral("<"), QStringLiteral("Go to the Prior Record"), [this] { moveBy(-1); });
        addMove(moves, QStringLiteral(">"), QStringLiteral("Go to the Next Record"), [this] { moveBy(1); });
        addMove(moves, QStringLiteral(">>"), QStringLiteral("Go to the Next Page"), [this] { moveBy(pageRows()); });
        // With an empty index this asks for row -1, which moveTo ignores.
        addMove(moves, QStringLiteral(">|"), QStringLiteral("Go to the Last Page"),
                [this] { moveTo(int(pages_.size()) - 1); });
        indexLayout->addLayout(moves);
        layout->addWidget(index, 1);

        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        ui::addRowButton(buttons, this, QStringLiteral("Ver hoja entera"), [this] { openPage(); });
        ui::addRowButton(buttons, this, QStringLiteral("Cerrar"), [this] { finish(sys::RequestCancelled); });
        layout->addLayout(buttons);
        // Needs the rows filled in above; it selects the first page, so that the button for the
        // whole picture has a row to open from the start.
        moveTo(0);
        resize(560, 460);
    }

    const QList<routes::CoursePage>& pages() const { return pages_; }

private:
    void addMove(QHBoxLayout* row, const QString& text, const QString& tip, std::function<void()> action)
    {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setObjectName(tip);
        connect(b, &QToolButton::clicked, this, std::move(action));
        row->addWidget(b);
    }

    // One row less than fits, so that a row of the old page stays in sight: a viewport 300 pixels
    // high with rows of 22 holds 13, and the step is 12. Both minimums matter: the first keeps the
    // division from a zero height, the second keeps the step from being 0 in a very low window.
    int pageRows() const
    {
        const int rowHeight = qMax(1, table_->verticalHeader()->defaultSectionSize());
        return qMax(1, table_->viewport()->height() / rowHeight - 1);
    }

    void moveTo(int row)
    {
        // Without rows the upper bound below would be -1, under the lower one, and there would be
        // no item to scroll to.
        if (pages_.isEmpty())
            return;
        // Steps past either end stop there: with 40 pages, row 35 plus 12 gives 47, held to 39.
        row = qBound(0, row, int(pages_.size()) - 1);
        table_->setCurrentCell(row, 0);
        table_->scrollToItem(table_->item(row, 0));
    }

    // currentRow is -1 when no cell is current; the move then counts from the first row.
    void moveBy(int rows) { moveTo(qMax(0, table_->currentRow()) + rows); }

    // A number that has no page goes to the next one up: with pages 1, 2 and 5, typing 3 selects
    // the row of page 5, and typing 9 also ends on that last row.
    void goToPage(int number) { moveTo(routes::firstPageFrom(pages_, number)); }

    // What was typed is no page number: said, and left to mend.
    void refuseTyped(const QString& why)
    {
        sys::notify(why, QStringLiteral("Número inválido"));
        goTo_->setFocus();
        goTo_->selectAll();
    }

    // The page by its whole path, however long its name.
    void openPage()
    {
        // Is -1 when no row is current, as with an empty index; nothing is opened then.
        const int row = table_->currentRow();
        if (row >= 0 && row < pages_.size())
            boats::openAttachment(this, pages_[row].path);
    }

    // Filled once in the constructor, before the table is sized from it, and not changed
    // afterwards; reordering either one alone would make rows open the wrong picture.
    QList<routes::CoursePage> pages_;
    QTableWidget* table_;
    QLineEdit* goTo_;
};

} // namespace

void BrowseScanLibroAstro() { ui::run<AstronomyCourse>(); }

KELN_PROCEDURE(BrowseScanLibroAstro)
