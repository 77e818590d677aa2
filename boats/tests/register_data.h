/*
 * Adds and reads rows through the access objects, and finds lists, tabs and side controls in open
 * forms. Each adder that returns a number clears its table's record buffer, sets some fields,
 * inserts, and then reads the new key from that buffer, answering 0 when the insert is refused.
 * The buffers are shared, so a new or fetched row stays current for the caller to go on with, and
 * the next call on that table replaces it.
 */
#pragma once

// Records of the register as the tests of the boat form, its attachments and its
// counters need them, written straight through the access objects.
#include "data/dictionary.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace regdata {

// Text that does not parse becomes a default db::Dec instead of failing the test.
inline db::Dec dec(const char* text)
{
    return db::Dec::parse(QString::fromLatin1(text)).value_or(db::Dec());
}

inline qint32 addType(const QString& description, bool sail)
{
    TIPBARCO.clear();
    TIP::DESCRIPCION = description;
    TIP::CONVELAS = sail ? "SI" : "";
    return Access::TIPBARCO.Insert() == sys::Benign ? qint32(TIP::CODINTERNO.get()) : 0;
}

inline qint32 addBoat(const QString& name, qint32 type = 0)
{
    BARCOS.clear();
    BAR::NOMBRE = name;
    BAR::TIPO = type;
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "I";
    return Access::BARCOS.Insert() == sys::Benign ? qint32(BAR::CODIDENT.get()) : 0;
}

// Clears first and sets the key afterwards: the fetch takes the number to look for from the
// buffer.
inline bool readBoat(qint32 id)
{
    BARCOS.clear();
    BAR::CODIDENT = id;
    return Access::BARCOS.TryFetch(BAR::PORCODINTERNO) == sys::Benign;
}

// The brand comes from the number, so engine 2 is "Motor 2"; 0 in uninstalled leaves FECBAJA at
// zero.
inline qint32 addEngine(qint32 boat, int number, qint32 uninstalled = 0)
{
    MOTORES.clear();
    MOT::CODIDENT = boat;
    MOT::NROMOTOR = number;
    MOT::TIPOCOMB = "D";
    MOT::TIPOMOTOR = "I";
    MOT::MARCA = QStringLiteral("Motor %1").arg(number);
    MOT::FECBAJA = uninstalled;
    return Access::MOTORES.Insert() == sys::Benign ? qint32(MOT::CODIDENTMOT.get()) : 0;
}

// Only the key is set here, without the clear that readBoat does, so look at the answer before
// using the other fields.
inline bool readEngine(qint32 id)
{
    MOT::CODIDENTMOT = id;
    return Access::MOTORES.TryFetch(MOT::PORCODINTERNO) == sys::Benign;
}

inline qint32 addLeg(qint32 engine)
{
    PATAS.clear();
    PAT::CODIDENTMOT = engine;
    return Access::PATAS.Insert() == sys::Benign ? qint32(PAT::CODIDENTPAT.get()) : 0;
}

inline bool readLeg(qint32 id)
{
    PAT::CODIDENTPAT = id;
    return Access::PATAS.TryFetch(PAT::PORCODINTERNO) == sys::Benign;
}

inline qint32 addClass(const QString& description)
{
    TIPOSACC.clear();
    TIA::DESCRIPCION = description;
    return Access::TIPOSACC.Insert() == sys::Benign ? qint32(TIA::NROINTTIPACC.get()) : 0;
}

// The new row stays in the buffer, which lets a caller change further fields and update it
// directly.
inline qint32 addAccessory(qint32 boat, qint32 klass, const QString& brand = {})
{
    ACCESORIOS.clear();
    ACC::CODIDENT = boat;
    ACC::NROINTTIPACC = klass;
    ACC::MARCA = brand;
    return Access::ACCESORIOS.Insert() == sys::Benign ? qint32(ACC::CODIDENTACC.get()) : 0;
}

inline qint32 addSecondaryEngine(qint32 boat, qint32 klass)
{
    MOTORSEC.clear();
    MTS::CODIDENT = boat;
    MTS::NROINTTIPACC = klass;
    MTS::TIPOCOMB = "N";
    return Access::MOTORSEC.Insert() == sys::Benign ? qint32(MTS::CODIDENTSEC.get()) : 0;
}

inline qint32 addEquipment(qint32 boat, const QString& description)
{
    EQUIPAMIENTO.clear();
    EQU::CODIDENT = boat;
    EQU::DESCRIPCION = description;
    return Access::EQUIPAMIENTO.Insert() == sys::Benign ? qint32(EQU::CODIDENTEQUIP.get()) : 0;
}

// An attachment row with the given links, written as its form would.
inline void addAttachment(std::initializer_list<std::pair<db::Long*, qint32>> links, const QString& file,
                          const QString& notes)
{
    // Clearing drops the links of the row handled before; only those passed in are then set.
    FOTOS.clear();
    for (const auto& [link, value] : links)
        *link = value;
    FIB::FOTO = file;
    FIB::NOTAS = notes;
    // A failed check returns from this helper only; the calling test runs on.
    QCOMPARE(Access::FOTOS.Insert(), sys::Benign);
}

// Deletes the first attachment row that names a file.
inline bool deleteAttachment(const QString& file)
{
    // The scan reads each row into the buffer, so the row just matched is the one deleted. The
    // answer is false both when no row names the file and when the delete is refused.
    Access::FOTOS.SetRecordOrder();
    while (Access::FOTOS.TryNext() == sys::Benign)
        if (FIB::FOTO.get() == file)
            return Access::FOTOS.DeleteRecord() == sys::Benign;
    return false;
}

struct Attachment {
    QString file;
    QString notes;
    // Index 0 is the boat, 1 the accessory and 2 the equipment item.
    QList<qint32> links;   // the eight links in record order
};

// Every attachment row, in record order.
inline QList<Attachment> attachments()
{
    // The scan runs through the shared FOTOS buffer, so a row the caller had there is replaced.
    QList<Attachment> out;
    Access::FOTOS.SetRecordOrder();
    while (Access::FOTOS.TryNext() == sys::Benign)
        out.append({FIB::FOTO.get(),
                     FIB::NOTAS.get(),
                     {qint32(FIB::CODIDENT.get()), qint32(FIB::CODIDENTACC.get()), qint32(FIB::CODIDENTEQUIP.get()),
                      qint32(FIB::CODIDENTMOT.get()), qint32(FIB::CODIDENTSEC.get()), qint32(FIB::CODIDENTPAR.get()),
                      qint32(FIB::CODIDENTPAT.get()), qint32(FIB::CODIDENTSECTO.get())}});
    return out;
}

// The cast is not checked at run time: pass only windows known to be forms.
inline ui::FormWindow& asForm(ui::Window& w)
{
    return static_cast<ui::FormWindow&>(w);
}

// The list of a window over a table.
inline ui::ListPanel* panelOf(QWidget& w, const db::Table& table)
{
    // Tables are compared by address; the first panel over the table is taken, and null means
    // there is none.
    for (ui::ListPanel* p : w.findChildren<ui::ListPanel*>())
        if (&p->list().table() == &table)
            return p;
    return nullptr;
}

// Gives the texts of the current rows from top to bottom, without trimming them.
inline QStringList column(ui::ListPanel& panel, int c)
{
    QStringList out;
    for (int r = 0; r < panel.list().rowCount(); ++r)
        out << panel.list().cellText(r, c);
    return out;
}

// Shows the tab of a form with the given caption.
inline void showTab(ui::FormWindow& form, const QString& caption)
{
    QTabWidget* tabs = form.tabWidget();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            tabs->setCurrentIndex(i);
    // With no such caption the loop changes nothing, and this check then fails.
    QCOMPARE(tabs->tabText(tabs->currentIndex()), caption);
}

// The text beside a field (its unit), empty when none.
inline QString textBeside(ui::FormWindow& form, const db::Field& field)
{
    ui::FieldControl* c = form.control(field);
    // Only labels directly under the control's parent count, not those nested deeper.
    const QLabel* beside =
        c ? c->widget()->parentWidget()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return beside ? beside->text() : QString();
}

// The button beside a field (its "..." button).
inline QPushButton* buttonBeside(ui::FormWindow& form, const db::Field& field)
{
    // Unlike textBeside, this searches at any depth below the parent; null means no control or no
    // button.
    ui::FieldControl* c = form.control(field);
    return c ? c->widget()->parentWidget()->findChild<QPushButton*>() : nullptr;
}

} // namespace regdata
