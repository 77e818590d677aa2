// "Listados de planillas": the owner ticks the blank worksheets wanted and the
// number of copies, and prints them one after another, in a fixed order whatever
// their place on the screen. The window stays open for another choice.
#include "keln4.h"
#include "worksheet.h"

#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/print_or_pdf.h"
#include "platform/ui/procedures.h"
#include "platform/ui/whole_numbers.h"
#include "platform/ui/window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The caption is both the text of the box and the key by which the columns below find the sheet;
// the procedure is the name called to print it.
struct SheetChoice {
    const char* caption;
    const char* procedure;
};

// In the order they print.
const SheetChoice sheets[] = {
    {"Planilla de travesía", "PlanilladeTravesia"},
    {"Planilla de tarea de mantenimiento", "PlanilladeTarea"},
    {"Planilla de lugares ", "PlanilladeUbicaciones"},
    {"Planilla de tripulantes", "PlanilladeTripulantes"},
    {"Planilla de anotación de bitácora", "PlanilladeBitacora"},
    {"Planilla de derrotero", "PlanilladeDerroteroV"},
    {"Planilla de rol ", "PlanilladeRol"},
    {"Planilla de gastos y tareas realizadas", "PlanilladeCargadeGastos"},
    {"Planilla de navegación astronómica", "PlanilladeNavAstronomica"},
};
// Sizes the array of boxes too, so box i belongs to sheets[i] throughout.
constexpr int sheetCount = int(std::size(sheets));

// Where each box shows, column by column, top to bottom.
const char* const leftColumn[] = {"Planilla de rol ", "Planilla de travesía", "Planilla de tripulantes",
                                  "Planilla de anotación de bitácora", "Planilla de navegación astronómica"};
// The two columns together name each of the nine sheets once. A sheet added to the table needs a
// place here as well, or its box is made but not laid out. The captions must match to the last
// character, the blank that ends some of them included.
const char* const rightColumn[] = {"Planilla de tarea de mantenimiento", "Planilla de lugares ",
                                   "Planilla de derrotero", "Planilla de gastos y tareas realizadas"};

// The choices reach the sheets through globals: printing first puts the number of copies in COPIAS
// and the blank-sheet tick in DATOBAR, then calls the ticked sheets by name.
class SheetCopiesWindow : public ui::Window {
public:
    SheetCopiesWindow() : Window(QStringLiteral("Pidecopias"))
    {
        setWindowTitle(QStringLiteral("Listados de planillas"));
        setEnterMovesFocus(true);
        keepPositionIn(&KELN4::frame().ini());
        // Both globals outlive the window, so they are set afresh at each opening; otherwise the
        // last choice made would carry over.
        works::MOD::COPIAS = 1;
        works::MOD::DATOBAR.clear();

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Seleccione las planillas a imprimir:")));
        auto* frame = new QGroupBox;
        auto* grid = new QGridLayout(frame);
        grid->setHorizontalSpacing(24);
        // The boxes are made in printing order and only then placed by caption, so the layout can
        // change without changing what prints first.
        for (int i = 0; i < sheetCount; ++i)
            boxes_[i] = new QCheckBox(QString::fromUtf8(sheets[i].caption));
        const auto place = [&](const char* const* captions, int count, int column) {
            for (int row = 0; row < count; ++row)
                grid->addWidget(boxes_[indexOf(captions[row])], row, column);
        };
        place(leftColumn, int(std::size(leftColumn)), 0);
        place(rightColumn, int(std::size(rightColumn)), 1);
        layout->addWidget(frame);

        auto* copiesRow = new QFormLayout;
        copies_ = new QLineEdit;
        copies_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        copies_->setAlignment(Qt::AlignRight);
        copiesRow->addRow(QStringLiteral("Cantidad de copias a imprimir:"), copies_);
        layout->addLayout(copiesRow);

        blank_ = new QCheckBox(QStringLiteral("Imprimir planilla en blanco"));
        layout->addWidget(blank_);
        auto* note = new QLabel(QStringLiteral("(No se imprimen datos de la embarcación)"));
        note->setContentsMargins(20, 0, 0, 0);
        layout->addWidget(note);

        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* print = new QPushButton(QStringLiteral("Imprimir"));
        auto* cancel = new QPushButton(QStringLiteral("Cancelar"));
        // Enter moves the focus in this window, so neither button is left to answer to it.
        print->setAutoDefault(false);
        cancel->setAutoDefault(false);
        buttons->addWidget(print);
        buttons->addWidget(cancel);
        layout->addStretch(1);
        layout->addLayout(buttons);
        connect(print, &QPushButton::clicked, this, [this] { printChosen(); });
        connect(cancel, &QPushButton::clicked, this, [this] { finish(sys::RequestCancelled); });
        showCopies();
    }

protected:
    // The focus starts at the top left box as shown, which is not the first sheet of the table.
    void aboutToShow() override { boxes_[indexOf(leftColumn[0])]->setFocus(); }

private:
    // Answers a caption's index in the table. The texts are compared, not the pointers, and one
    // that matches nothing answers 0, the first sheet.
    static int indexOf(const char* caption)
    {
        for (int i = 0; i < sheetCount; ++i)
            if (qstrcmp(sheets[i].caption, caption) == 0)
                return i;
        return 0;
    }

    // A count of zero shows as an empty entry.
    void showCopies()
    {
        const qint64 n = works::MOD::COPIAS.get();
        copies_->setText(n == 0 ? QString() : QString::number(n));
    }

    // Checks the count before anything is stored or printed: a refused one leaves the ticks and
    // the globals alone and returns to the entry with its text selected.
    void printChosen()
    {
        QString why;
        const std::optional<qint64> copies = ui::typedWholeNumber(copies_->text(), QStringLiteral("@n3"), &why);
        if (!copies) {
            sys::notify(why, QStringLiteral("Número inválido"));
            copies_->setFocus();
            copies_->selectAll();
            return;
        }
        // Set before printing starts, because the loop below takes its limit from COPIAS and not
        // from the local value.
        works::MOD::COPIAS = *copies;
        works::MOD::DATOBAR = blank_->isChecked() ? "X" : "";
        ui::printOrKeepAsPdf(
            [this] {
                for (int i = 0; i < sheetCount; ++i) {
                    if (!boxes_[i]->isChecked())
                        continue;
                    // All copies of one sheet come out before the next sheet: with 2 copies, the
                    // crossing and the expenses ticked print crossing, crossing, expenses,
                    // expenses. A count of 0 prints none.
                    for (qint64 copy = 1; copy <= works::MOD::COPIAS.get(); ++copy) {
                        // The request is shared by the whole program, so it is cleared before each
                        // call and no sheet starts with one left by an earlier call.
                        GLOBALREQUEST = 0;
                        ui::callProcedure(QString::fromLatin1(sheets[i].procedure));
                    }
                }
            },
            windowTitle());
        // The window is made ready for another choice whatever came of the printing. The
        // blank-sheet tick is not among these boxes and stays as the user left it.
        for (QCheckBox* box : boxes_)
            box->setChecked(false);
        works::MOD::COPIAS = 1;
        showCopies();
    }

    // Plain pointers: the widgets belong to their Qt parent once they are in a layout, so nothing
    // is deleted here.
    QCheckBox* boxes_[sheetCount] = {};
    QLineEdit* copies_;
    QCheckBox* blank_;
};

} // namespace

void Pidecopias()
{
    ui::run<SheetCopiesWindow>();
}

KELN_PROCEDURE(Pidecopias)
