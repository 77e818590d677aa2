#pragma once

#include "browse_list.h"
#include "window.h"

class QPushButton;
class QHBoxLayout;

namespace ui {

// A list procedure: a BrowseList with the buttons every list of the system has.
// "Agregar", "Cambiar" and "Eliminar" call the table's form with the insert,
// change and delete requests on the highlighted record (read whole just before
// the call), and the list reads its rows again when the form returns; under the
// view request they do nothing. The select button shows only under the select
// request; "Cerrar" answers cancelled and puts the record buffers back as they were.
// A reading of its rows that meets a read error closes it as "Cerrar" does, as the
// message that tells the error says ("Regresando a ventana anterior"): an empty or
// cut list never stands for the table.
class ListWindow : public Window {
    Q_OBJECT
public:
    ListWindow(const QString& procedureName, db::Table& table);

    BrowseList& list() { return *list_; }

    void setSelectButton(const QString& caption);
    // The form and the captions of its three buttons (an empty caption: no button).
    void setFormButtons(const QString& form, const QString& insert, const QString& change, const QString& remove);
    void setCloseButton(const QString& caption);
    // Disables change and delete (and select) while the list is empty.
    void setDisableWhenEmpty(bool on) { disableWhenEmpty_ = on; }
    QPushButton* addButton(const QString& caption, std::function<void()> action);
    // A further button that acts on the highlighted row (a listing of it, a step
    // taken on it): enabled only while the list has a row, as change and delete.
    QPushButton* addButtonOnRow(const QString& caption, std::function<void()> action);
    // The row of its buttons, "Cerrar" on its right: a window short of height puts
    // more there, left of them.
    QHBoxLayout* rowOfButtons() const { return buttons_; }

    // The procedure of the rows' form (empty: none).
    const QString& formProcedure() const { return form_; }
    QPushButton* selectButton() const { return selectButton_; }
    QPushButton* insertButton() const { return insertButton_; }
    QPushButton* changeButton() const { return changeButton_; }
    QPushButton* deleteButton() const { return deleteButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    bool isSelecting() const { return request() == 4; }

    // Calls the form with a request on the highlighted record.
    virtual void callForm(int request);
    virtual void selectRecord();
    void closeCancelled();

protected:
    // Before the form is called for a new record (the buffer is the form's to prime).
    virtual void beforeInsert() {}
    void aboutToShow() override;
    bool canClose() override;
    // Called to select and completed: the record chosen (with its joined rows).
    QList<db::Table*> recordsAnswered() const override;
    // Another window may have added, changed or removed rows meanwhile.
    void backInFront() override;

private:
    void updateButtons();
    // The stored record the main buffer names by its primary key (0: none).
    qint64 recordOfBuffer() const;

    BrowseList* list_;
    QString form_;
    QHBoxLayout* buttons_;
    QPushButton* selectButton_ = nullptr;
    QPushButton* insertButton_ = nullptr;
    QPushButton* changeButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    bool disableWhenEmpty_ = true;
    QList<db::Record> callerBuffers_;
};

} // namespace ui
