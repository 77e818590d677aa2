#include "catalogue_windows.h"

namespace boats {

CatalogueListWindow::CatalogueListWindow(const CatalogueList& spec)
    : ListWindow(QString::fromLatin1(spec.procedure), *spec.table)
{
    setWindowTitle(QString::fromUtf8(spec.title));
    ui::BrowseList& l = list();
    l.setOrder(spec.order);
    if (spec.locatorTip && spec.order) {
        l.setEntryLocator(*spec.description);
        l.mainTab().locatorTip = QString::fromUtf8(spec.locatorTip);
    } else if (spec.stepLocator && spec.order) {
        l.setStepLocator(*spec.description);
    }
    l.addColumn(*spec.description, QString::fromUtf8(spec.header), QString::fromLatin1(spec.picture), spec.width);
    if (spec.id)
        l.addColumn(*spec.id, QString(), QStringLiteral("@n-14"), 0);
    setSelectButton(QString::fromUtf8(spec.select));
    if (spec.form)
        setFormButtons(QString::fromLatin1(spec.form), QString::fromUtf8(spec.insert), QString::fromUtf8(spec.change),
                       QString::fromUtf8(spec.remove));
    setCloseButton(QString::fromUtf8(spec.close));
}

CatalogueFormWindow::CatalogueFormWindow(const CatalogueForm& spec)
    : FormWindow(QString::fromLatin1(spec.procedure), *spec.table)
{
    setTitles(QString::fromUtf8(spec.insertTitle), QString::fromUtf8(spec.changeTitle));
    addEntry(*spec.description, QString::fromUtf8(spec.prompt), QString::fromLatin1(spec.picture),
             QString::fromUtf8(spec.tip));
    if (spec.okAsIcon)
        setOkAsIcon();
    setEnterMovesFocus(spec.enterMovesFocus);
}

} // namespace boats
