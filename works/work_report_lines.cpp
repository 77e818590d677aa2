/*
 * Builds the texts, page head and page footer that the printed listings of works share. Records
 * are read through LookedUp, a scope object: its constructor fetches into the table's global
 * buffer, the fields are read while it lives, and its end puts the buffer back. workObjectLine
 * starts from the work already in the TRABAJOS buffer and chains such lookups. The head and footer
 * functions place items in the report's bands, passing functions or fields for what can change
 * from page to page.
 */
#include "work_report_lines.h"

#include "keln4.h"

#include "data/dictionary.h"
#include "platform/ui/picture.h"
#include "platform/ui/report.h"

namespace works {
namespace {

// Greatest lengths in characters. The builders apply them with left(), so a longer text loses its
// end without any mark.
constexpr int kDurationWidth = 40;   // LOC:DETTIM
constexpr int kRatingWidth = 50;     // LOC:DESE
constexpr int kObjectWidth = 100;    // LOC:TITULO
constexpr int kRegistrationWidth = 30;

// Indexed by rating - 1, so a rating of 4 reads MUY BUENO. The bounds in ratingLine must change
// together with this list.
const char* const kRatings[] = {"MALO", "REGULAR", "BUENO", "MUY BUENO", "EXCELENTE"};

} // namespace

LookedUp::LookedUp(db::FileManager& access, db::Long& id, qint64 value, db::Key& key) : kept_(access)
{
    // Cleared before the id is set, since the other order would wipe the id. `kept_` has by then
    // saved the earlier state, and `value` is a copy, so it survives the clear even when it came
    // from this same buffer.
    access.table().clear();
    id = value;
    // After a failed fetch the id just assigned may still stand in the buffer. The second clear
    // blanks it, which the builders below count on, as they read the fields without asking
    // found().
    found_ = access.TryFetch(key) == sys::Benign;
    if (!found_)
        access.table().clear();
}

QString brandModelSerial(const db::TextField& brand, const db::TextField& model, const db::TextField& serial)
{
    // texts are kept without their trailing blanks: clipped as they print
    return brand.get() + QLatin1Char(' ') + model.get() + QStringLiteral(" Nro. serie: ") + serial.get();
}

QString accessoryClassName(qint64 klass)
{
    // Needs a name though nothing refers to it: a temporary would end at once and put the old
    // record back before the description is read.
    const LookedUp type(Access::TIPOSACC, TIA::NROINTTIPACC, klass, TIA::PORNROINTTIPACC);
    return TIA::DESCRIPCION.get();
}

// 365 days, 24 hours and 60 minutes make 39 characters, within the limit of 40; a count of days of
// five digits would lose the last letter of "minutos".
QString durationLine(int days, int hours, int minutes)
{
    if (days == 0 && hours == 0 && minutes == 0)
        return {};
    QString line = QStringLiteral("Realizado en");
    if (days > 0)
        line += QLatin1Char(' ') + QString::number(days) + (days == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
    if (hours > 0)
        line += QLatin1Char(' ') + QString::number(hours) + QStringLiteral(" hrs");
    if (minutes > 0)
        line += QLatin1Char(' ') + QString::number(minutes) + QStringLiteral(" minutos");
    return line.left(kDurationWidth);
}

QString ratingLine(int rating)
{
    // Checked before the array is indexed: a rating of 0 or 6 would fall outside kRatings.
    if (rating < 1 || rating > 5)
        return {};
    return (QStringLiteral("Calificación del trabajo: ") + QString::fromLatin1(kRatings[rating - 1])).left(kRatingWidth);
}

QString workObjectLine()
{
    // Each link that is set overwrites the line, so the order of the tests is the precedence. With
    // engine 3, leg 7 and part 12 the line is first the engine's, then the leg's and finally the
    // part's.
    QString line = QStringLiteral(" ");
    if (TRA::CODIDENTMOT != 0) {
        const LookedUp engine(Access::MOTORES, MOT::CODIDENTMOT, TRA::CODIDENTMOT, MOT::PORCODINTERNO);
        line = QStringLiteral("Realizada en motor ") + brandModelSerial(MOT::MARCA, MOT::MODELO, MOT::NROSERIE);
    }
    if (TRA::CODIDENTPAT != 0) {
        const LookedUp leg(Access::PATAS, PAT::CODIDENTPAT, TRA::CODIDENTPAT, PAT::PORCODINTERNO);
        line = QStringLiteral("Realizada en pata ") + brandModelSerial(PAT::MARCA, PAT::MODELO, PAT::NROSERIE);
    }
    if (TRA::CODIDENTSEC != 0) {
        const LookedUp secondary(Access::MOTORSEC, MTS::CODIDENTSEC, TRA::CODIDENTSEC, MTS::PORCODINTERNO);
        line = QStringLiteral("Realizada en ") + accessoryClassName(MTS::NROINTTIPACC) + QLatin1Char(' ')
            + brandModelSerial(MTS::MARCA, MTS::MODELO, MTS::NROSERIE);
    }
    if (TRA::CODIDENTACC != 0) {
        const LookedUp accessory(Access::ACCESORIOS, ACC::CODIDENTACC, TRA::CODIDENTACC, ACC::PORCODINTERNO);
        line = QStringLiteral("Realizada en ") + accessoryClassName(ACC::NROINTTIPACC) + QLatin1Char(' ')
            + brandModelSerial(ACC::MARCA, ACC::MODELO, ACC::NROSERIE);
    }
    if (TRA::CODIDENTPAR != 0) {
        const LookedUp part(Access::PARTES, PAR::CODIDENTPAR, TRA::CODIDENTPAR, PAR::PORCODINTERNO);
        // Has to follow `part`, whose fetch fills the PAR::NROTIPPARTE used here as the id. Both
        // live until the line is built.
        const LookedUp type(Access::TIPOSPAR, TPA::NROTIPPARTE, PAR::NROTIPPARTE, TPA::PORNROINTTP);
        line = QStringLiteral("Realizada en ") + TPA::DESCRIPCION.get() + QLatin1Char(' ')
            + brandModelSerial(PAR::MARCA, PAR::MODELO, PAR::NROSERIE);
    }
    if (TRA::CODIDENTSECTO != 0) {
        const LookedUp sector(Access::SECTORES, SEC::CODIDENTSECTO, TRA::CODIDENTSECTO, SEC::PORCODINTERNO);
        line = QStringLiteral("Realizada en ") + SEC::DESCRIPCION.get();
    }
    if (TRA::CODIDENTEQUIP != 0) {
        const LookedUp item(Access::EQUIPAMIENTO, EQU::CODIDENTEQUIP, TRA::CODIDENTEQUIP, EQU::PORCODINTERNO);
        line = QStringLiteral("Realizada en ") + EQU::DESCRIPCION.get();
    }
    return line.left(kObjectWidth);
}

QString boatRegistration()
{
    return boatRegistration(GLO::NROINTERNO.get());
}

QString boatRegistration(qint64 boat)
{
    const LookedUp read(Access::BARCOS, BAR::CODIDENT, boat, BAR::PORCODINTERNO);
    // For a boat that is gone both fields are blank and only the dash with its blanks is left.
    return (BAR::REGISTRO.get() + QStringLiteral(" - ") + BAR::NROREGISTRO.get()).left(kRegistrationWidth);
}

QString listedPeriod()
{
    const ui::Picture date(QStringLiteral("@d06"));
    return date.formatDate(qint32(KELN4::MOD::DESDE.get())) + QStringLiteral(" al ")
        + date.formatDate(qint32(KELN4::MOD::HASTA.get()));
}

void addListingHead(ui::Report& report, const QString& label, std::function<QString()> moment,
                    const db::String& registration)
{
    addListingHead(report, label, std::move(moment), GLO::NOMBRE, registration);
}

// The boat and registration are bound as fields and read as pages begin, so the variables passed
// must live until the report is printed.
void addListingHead(ui::Report& report, const QString& label, std::function<QString()> moment,
                    const db::String& boat, const db::String& registration)
{
    using Font = ui::ReportFont;
    const qreal width = report.width();
    ui::Band& header = report.pageHeader();
    header.text(0, 0, width, report.title()).font(Font::sized(14, true)).centred();
    // the value follows its label at one gap, whatever the label's length
    const qreal labelWidth = Font::sized(9, true).width(label) + 2;
    header.text(0, 8, labelWidth, label).font(Font::sized(9, true));
    header.value(labelWidth, 8, 70, std::move(moment)).font(Font::sized(9));
    header.box(0, 13, width, 8).pen(0.3);
    header.text(2, 14.5, 24, QStringLiteral("Embarcación:")).font(Font::sized(9, true));
    header.field(28, 14.5, 80, boat, QStringLiteral("@s30")).font(Font::sized(9));
    header.text(110, 14.5, 18, QStringLiteral("Registro:")).font(Font::sized(9, true));
    // Ends 2 short of the right edge, as the first label starts 2 in from the left: with a width
    // of 190 the field is 60 wide and ends at 188.
    header.field(128, 14.5, width - 130, registration, QStringLiteral("@s30")).font(Font::sized(9));
}

void addListingFooter(ui::Report& report)
{
    const qreal width = report.width();
    ui::Band& footer = report.pageFooter();
    footer.setHeight(8);
    footer.line(0, 0.5, width, 0.5).pen(0.3);
    footer.text(0, 1.5, 60, QStringLiteral("Dalmora")).font(ui::ReportFont::sized(8, false, true));
    // A function and not a text, because the number differs on each page. It holds the report by
    // reference, which must therefore outlive its footer.
    footer.value(width - 40, 1.5, 40, [&report] { return QStringLiteral("Hoja ") + QString::number(report.pageNumber()); })
        .font(ui::ReportFont::sized(8))
        .right();
}

} // namespace works
