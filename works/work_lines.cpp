/*
 * Fills in a line list for one work: the key order, the conditions, the columns and the form that
 * edits a line. The two public functions pass their own fields to the shared setUp(), which does
 * the work.
 */
#include "work_lines.h"

#include "data/dictionary.h"
#include "platform/ui/list_panel.h"

namespace works {
namespace {

struct LineTable {
    const char* form;
    db::Long* work;
    db::Field* description;
    db::Decimal* amount;
    db::Memo* notes;
    db::Key* byWork;
};

void setUp(ui::ListPanel& panel, const db::Long& work, const LineList& shown, const LineTable& t)
{
    ui::BrowseList& l = panel.list();
    l.setOrder(t.byWork);
    db::Field* description = t.description;
    // The work id is captured by reference, so the list follows the caller's variable, which has
    // to outlive the panel; t is copied because it is a temporary of the call.
    l.setConditions([&work, t, description](db::View& v) {
        v.addEquals(*t.work, work);
        // A line with both descriptions filled in shows in both lists.
        v.setFilter([description] { return !description->isEmpty(); });
    });
    l.addColumn(*t.description, QString::fromUtf8(shown.header), QString::fromLatin1(shown.picture), shown.width);
    l.addColumn(*t.amount, QStringLiteral("Importe"), QString::fromLatin1(shown.amountPicture), 50).right();
    if (shown.notesColumn)
        l.addColumn(*t.notes, QString(), QStringLiteral("@s255"), 0);
    panel.setForm(QString::fromLatin1(t.form), QString::fromUtf8(shown.insert), QString::fromUtf8(shown.change),
                  QString::fromUtf8(shown.remove));
}

} // namespace

void setUpLabourLines(ui::ListPanel& panel, const db::Long& work, const LineList& shown)
{
    setUp(panel, work, shown,
          {"UpdateDetTrabTarea", &TRD::NROREGTRA, &TRD::DESCRITAR, &TRD::PRECIO, &TRD::OBSERVACION,
           &TRD::PORNROINTERNO});
}

void setUpSpareLines(ui::ListPanel& panel, const db::Long& work, const LineList& shown)
{
    setUp(panel, work, shown,
          {"UpdateDetTrabRepu", &TRR::NROREGTRA, &TRR::DESCRIPAR, &TRR::PRECIO, &TRR::OBSERVACION,
           &TRR::PORNROINTERNO});
    // Spare lines get a second order, by description, on top of the shared set-up.
    panel.list().mainTab().thenBy = {&TRR::DESCRIPAR};
}

} // namespace works
