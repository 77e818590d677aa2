// A chart of the catalogue attached to a place or to a waterway: one more row of
// the place's files or of the waterway's charts, with the chart's file and, as
// its note, the chart's description, which the user may complete. Nothing else is
// written; the chart stays as it is.
#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

struct ChartAttachDeclared {
    const char* procedure;
    db::Table* table;             // the attached files
    db::Long* owner;              // the place or waterway the row belongs to
    db::TextField* path;
    db::TextField* note;
    const char* prompt;
    db::Table* owners;            // places or waterways
    db::Key* byCode;
    db::Field* code;
    db::TextField* name;
    int nameCharacters;
    const char* pickList;
    const char* pickTip;
    const char* missing;          // what OK says while none is chosen
};

class ChartAttachForm : public ui::FormWindow {
public:
    explicit ChartAttachForm(const ChartAttachDeclared& d) : FormWindow(QString::fromLatin1(d.procedure), *d.table), d_(d)
    {
        setEnterMovesFocus(true);
        // only to attach: never called to add, change or remove a row of its own
        setServes(false, false, false);
        addTab(QStringLiteral("Descripción"));
        ui::FieldControl& owner = addEntry(*d.owner, QString::fromLatin1(d.prompt), QStringLiteral("@n-14"));
        pick_ = ellipsisButton(QString::fromUtf8(d.pickTip));
        pick_->setObjectName(QStringLiteral("pick"));
        addBeside(pick_);
        auto* name = new QLabel;
        name->setObjectName(QStringLiteral("ownerName"));
        name->setMinimumWidth(fontMetrics().averageCharWidth() * d.nameCharacters);
        addBeside(name);
        ui::Lookup lookup;
        lookup.value = d.owner;
        lookup.table = d.owners;
        lookup.key = d.byCode;
        lookup.keyField = d.code;
        lookup.pickList = QString::fromLatin1(d.pickList);
        lookup.control = &owner;
        lookup.button = pick_;
        lookup.description = name;
        lookup.describe = [name = d.name] { return name->get().trimmed(); };
        addLookup(std::move(lookup));
        addText(*d.note, QStringLiteral("Detalles:"), 5);

        addTab(QStringLiteral("Imagen"));
        // the chart's own file: what the row will name, not typed here
        addEntry(*d.path, QStringLiteral("Nombre del archivo de la imagen:"), QStringLiteral("@s255")).readOnly = true;
        picture_ = new ui::ImageBox;
        picture_->setMinimumSize(400, 300);
        currentPage()->addRow(picture_);
    }

protected:
    void aboutToShow() override
    {
        // The row starts from the chart, and with no place or waterway: one of an
        // earlier window could get the chart attached to it unseen.
        d_.table->clear();
        // the row's fields hold what the chart's do (a path as long, a note longer)
        d_.path->setText(CAR::FOTO.get().trimmed());
        d_.note->setText(CAR::DESCRIPCION.get().trimmed());
        FormWindow::aboutToShow();
        picture_->showFile(d_.path->get().trimmed());
        if (!isView())
            setWindowTitle(QStringLiteral("Asociar ") + CAR::DESCRIPCION.get().trimmed());
    }

    // Without a place or waterway nothing is written: the user is told so, and the
    // pick button waits.
    bool validateForm() override
    {
        if (d_.owner->get() != 0)
            return true;
        sys::notify(QString::fromUtf8(d_.missing));
        pick_->setFocus();
        return false;
    }

    bool write() override
    {
        if (request() != sys::NoRequest)
            return FormWindow::write();
        return d_.table->access().Insert() == sys::Benign;
    }

private:
    ChartAttachDeclared d_;
    QPushButton* pick_;
    ui::ImageBox* picture_;
};

const ChartAttachDeclared toAPlace{
    .procedure = "Asoimagenalugar",
    .table = &LUGMAPAS,
    .owner = &LGM::CODIDENTVIAJE,
    .path = &LGM::FOTO,
    .note = &LGM::NOTA,
    .prompt = "Relacionar con el lugar:",
    .owners = &LUGARES,
    .byCode = &LUG::PORCODIGO,
    .code = &LUG::CODINTLUG,
    .name = &LUG::NOMBRE,
    .nameCharacters = 50,
    .pickList = "BrowseLugares",
    .pickTip = "Abre la ventana de lugares relevados",
    .missing = "Debe elegir el lugar con el que se relaciona la carta",
};

const ChartAttachDeclared toAWaterway{
    .procedure = "Asoimagenario",
    .table = &RIOSMAPA,
    .owner = &RMP::CODIDENTRIO,
    .path = &RMP::FOTO,
    .note = &RMP::OBSERVACIONES,
    .prompt = "Relacionar con:",
    .owners = &RIOS,
    .byCode = &RIO::PORCODIGO,
    .code = &RIO::CODIDENTRIO,
    .name = &RIO::NOMBRE,
    .nameCharacters = 40,
    .pickList = "BrowseRios",
    .pickTip = "Abre la ventana de ríos, mares y arroyos",
    .missing = "Debe elegir el río, mar o arroyo con el que se relaciona la carta",
};

} // namespace

void Asoimagenalugar() { ui::run<ChartAttachForm>(toAPlace); }
void Asoimagenario() { ui::run<ChartAttachForm>(toAWaterway); }

KELN_PROCEDURE(Asoimagenalugar)
KELN_PROCEDURE(Asoimagenario)
