#pragma once

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

namespace test {

// Qt's printer dialog set to print into `file`, then its print button, as a user
// takes them (the last printer of its list is the file).
inline void printToFileFrom(QPrintDialog& dialog, const QString& file)
{
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(printers && name && buttons);
    printers->setCurrentIndex(printers->count() - 1);
    QVERIFY(name->isEnabled());
    name->setText(file);
    buttons->button(QDialogButtonBox::Ok)->click();
}

} // namespace test
