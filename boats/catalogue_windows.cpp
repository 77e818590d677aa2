/*
 * Builds a list window and a one-field form window from plain declarations, so that a new
 * catalogue needs data and no class of its own. Each constructor walks its declaration once and
 * passes the values to the window it derives from. Table and description are dereferenced
 * unchecked and must not be null, while order, id, form and locatorTip may be.
 */
#include "catalogue_windows.h"

namespace boats {

CatalogueListWindow::CatalogueListWindow(const CatalogueList& declared)
    : ListWindow(QString::fromLatin1(declared.procedure), *declared.table)
{
    setWindowTitle(QString::fromUtf8(declared.title));
    ui::BrowseList& l = list();
    l.setOrder(declared.order);
    // The hint wins over stepLocator, which is true by default: a declaration with both gets the
    // entry locator. With a null order neither is set, whatever the declaration asks for.
    if (declared.locatorTip && declared.order) {
        l.setEntryLocator(*declared.description);
        l.mainTab().locatorTip = QString::fromUtf8(declared.locatorTip);
    } else if (declared.stepLocator && declared.order) {
        l.setStepLocator(*declared.description);
    }
    l.addColumn(*declared.description, QString::fromUtf8(declared.header), QString::fromLatin1(declared.picture), declared.width);
    // The id column has no caption and width 0, so it is in the row without being seen.
    if (declared.id)
        l.addColumn(*declared.id, QString(), QStringLiteral("@n-14"), 0);
    setSelectButton(QString::fromUtf8(declared.select));
    if (declared.form)
        setFormButtons(QString::fromLatin1(declared.form), QString::fromUtf8(declared.insert), QString::fromUtf8(declared.change),
                       QString::fromUtf8(declared.remove));
    setCloseButton(QString::fromUtf8(declared.close));
}

CatalogueFormWindow::CatalogueFormWindow(const CatalogueForm& declared)
    : FormWindow(QString::fromLatin1(declared.procedure), *declared.table)
{
    setTitles(QString::fromUtf8(declared.insertTitle), QString::fromUtf8(declared.changeTitle));
    addEntry(*declared.description, QString::fromUtf8(declared.prompt), QString::fromLatin1(declared.picture),
             QString::fromUtf8(declared.tip));
    if (declared.okAsIcon)
        setOkIcon();
    setEnterMovesFocus(declared.enterMovesFocus);
}

} // namespace boats
