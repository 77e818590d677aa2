#include "leg_window_parts.h"

#include "departure.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"

#include "platform/ui/form_window.h"
#include "platform/ui/picture.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

namespace underway {

QString voyageBoatName()
{
    const db::KeptFile boats(Access::BARCOS);
    return readBoat(qint32(VCB::CODIDENT.get())) ? BAR::NOMBRE.get().trimmed() : GLO::NOMBRE.get().trimmed();
}

QFormLayout* openGroup(ui::FormWindow& form, const QString& title)
{
    auto* group = new QGroupBox(title, &form);
    auto* layout = new QFormLayout(group);
    layout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form.currentPage()->addRow(group);
    return layout;
}

void addStampEntries(ui::FormWindow& form, db::Long& date, db::Time& time)
{
    form.addEntry(date, QStringLiteral("Fecha"), QStringLiteral("@d06")).keepsHistory = false;
    form.addEntry(time, QStringLiteral("Hora"), QStringLiteral("@t04")).keepsHistory = false;
    form.addButtonRow(QStringLiteral("Resetear a la fecha y hora actual"), [&form, &date, &time] {
        const db::Instant now = db::now();
        date = now.date;
        time = now.time;
        form.loadControls();
    });
}

LegTimesGrid::LegTimesGrid(QWidget* parent, const QStringList& moreRows) : QGroupBox(parent)
{
    auto* grid = new QGridLayout(this);
    const QStringList rows = QStringList{QStringLiteral("Tiempo total de navegación:"), QStringLiteral("Tiempo detenido"),
                                         QStringLiteral("Tiempo en movimiento")} +
                             moreRows;
    const QStringList columns{QStringLiteral("Días"), QStringLiteral("Hrs."), QStringLiteral("Min.")};
    for (int c = 0; c < 3; ++c) {
        auto* head = new QLabel(columns[c], this);
        head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(head, 0, c + 1);
    }
    const QFontMetrics metrics(font());
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(new QLabel(rows[r], this), r + 1, 0);
        cells_.append(std::array<QLabel*, 3>{});
        for (int c = 0; c < 3; ++c) {
            auto* cell = new QLabel(this);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cell->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("00000")));
            cell->setFrameShape(QFrame::StyledPanel);
            cell->setFrameShadow(QFrame::Sunken);
            cells_[r][c] = cell;
            grid->addWidget(cell, r + 1, c + 1);
        }
    }
    grid->setColumnStretch(0, 1);
}

void LegTimesGrid::showTimes(const LegTimes& times)
{
    showSpans({times.total, times.stopped, times.moving()});
}

void LegTimesGrid::showSpans(const QList<qint64>& spans)
{
    const ui::Picture days(QStringLiteral("@n5b")), twoDigits(QStringLiteral("@n02b"));
    for (int r = 0; r < qMin(spans.size(), cells_.size()); ++r) {
        const voyages::DaysHoursMinutes parts = voyages::splitMinutes(spans[r]);
        cells_[r][0]->setText(days.formatNumber(db::Dec(parts.days)).trimmed());
        cells_[r][1]->setText(twoDigits.formatNumber(db::Dec(parts.hours)).trimmed());
        cells_[r][2]->setText(twoDigits.formatNumber(db::Dec(parts.minutes)).trimmed());
    }
}

QStringList LegTimesGrid::figures() const
{
    QStringList rows;
    for (const auto& row : cells_)
        rows << QStringLiteral("%1|%2|%3").arg(row[0]->text(), row[1]->text(), row[2]->text());
    return rows;
}

QIcon stopIcon() { return QIcon(QStringLiteral(":/underway/TRFFC10C.png")); }
QIcon resumeIcon() { return QIcon(QStringLiteral(":/underway/TRFFC10A.png")); }

} // namespace underway
