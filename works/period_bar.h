#pragma once

#include "period.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace works {

// The period of the works and incident browses: the first and last day, typed as
// ddmmaaaa and shown dd/mm/yyyy, and the buttons "En el último año" and "En los
// últimos 30 días". The entries edit the library's period (KELN4::MOD::DESDE and
// MOD::HASTA) itself, which every browse and listing of the library shares; a date
// that is no date is refused as the entry is left, and the period stays as it was.
class PeriodBar : public QWidget {
    Q_OBJECT
public:
    explicit PeriodBar(const QString& caption, QWidget* parent = nullptr);

    // The library's period from 1 January to today, as every browse opens.
    static void startYearSoFar();
    static void setPeriod(const Period& period);

    // Shows the library's period (another window may have moved it).
    void showPeriod();
    // Puts what the entries hold into the library's period before a listing reads
    // it; false when one holds no date (the user was told).
    [[nodiscard]] bool copyEntries();

    QLineEdit* fromEntry() const { return from_; }
    QLineEdit* toEntry() const { return to_; }
    QPushButton* lastYearButton() const { return lastYear_; }
    QPushButton* lastThirtyDaysButton() const { return lastThirtyDays_; }

signals:
    // The period changed through the bar: by a button, or a date accepted.
    void changed();

private:
    bool accept(QLineEdit* entry, bool announce);

    QLineEdit* from_;
    QLineEdit* to_;
    QPushButton* lastYear_;
    QPushButton* lastThirtyDays_;
};

} // namespace works
