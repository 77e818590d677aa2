// Numbers typed as people write them, into the kinds of field the windows have:
// "2.000" is two thousand to a Spanish speaker and two to others, so a point or a
// comma followed by exactly three digits is never taken for either unasked; blanks
// between thousands and either separator before the decimals are taken; an hour
// meter's minutes stop at 59. Each case is typed into a real entry (keys, then
// Enter) with the desktop speaking each of four languages: the reading never
// depends on it.
#include "platform/db/field.h"
#include "platform/db/hours_minutes.h"
#include "platform/ui/variable_entry.h"
#include "platform/ui/whole_numbers.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include <clocale>
#include <functional>
#include <memory>
#include <optional>

namespace {

// The kinds of field a number is typed into, each with a picture its windows use.
struct Kind {
    const char* name;
    const char* picture;
    std::function<std::unique_ptr<db::Field>()> make;
    bool hourMeter = false;
};

const Kind kinds[] = {
    {"money", "@n-15.2b", [] { return std::make_unique<db::Decimal>(6, 2); }},
    {"counter", "@n-13.2", [] { return std::make_unique<db::Decimal>(5, 2); }},
    {"litres", "@n9", [] { return std::make_unique<db::Long>(); }},
    {"minutes of a coordinate", "@n02", [] { return std::make_unique<db::Decimal>(2, 0); }},
    {"fuel price", "@n12.3", [] { return std::make_unique<db::Decimal>(5, 3); }},
    {"hour meter", "@n-10.2", [] { return std::make_unique<db::Decimal>(4, 2); }, true},
};

// What each kind makes of each text: the value kept, "asked a/b" (Yes keeps a, No
// keeps b), or "refused: " and what the refusal says. One column per kind, in the
// order above.
const char* const groups = "refused: puede separar los miles o los decimales";
const char* const wholeOnly = "refused: lleva tres cifras después del punto, y este campo no guarda decimales.|Si son "
                              "miles, escríbalos sin separarlos (1450) o separados con un espacio (1\u00a0450).";
const char* const tooLarge = "refused: lleva tres cifras después del punto, y este campo no guarda decimales.";
const struct {
    const char* typed;
    const char* outcome[6];
} cases[] = {
    {"2.000", {groups, groups, groups, "refused: Si es 2, escríbalo así", "asked 2000/2", groups}},
    {"150.000", {groups, groups, groups, "refused: demasiado grande", "asked 150000/150", groups}},
    {"1,000", {groups, groups, groups, "refused: Si es 1, escríbalo así", "asked 1000/1", groups}},
    {"1.450", {groups, groups, wholeOnly, tooLarge, "asked 1450/1.45", groups}},
    {"45 000", {"45000", "45000", "45000", "refused: demasiado grande", "45000", "45000"}},
    // as another program writes it, pasted: a blank that does not break the line
    {"45\u00a0000", {"45000", "45000", "45000", "refused: demasiado grande", "45000", "45000"}},
    {"12,5", {"12.5", "12.5", "refused: lleva decimales", "refused: lleva decimales", "12.5", "12.5"}},
    {"412,75",
     {"412.75", "412.75", "refused: lleva decimales", "refused: lleva decimales", "412.75",
      "refused: Las horas se escriben horas.minutos, con los minutos de 00 a 59: 412,75 tiene 75 minutos.|"
      "412 horas y 75 minutos se escriben 413.15."}},
    // the point before the decimals, and zeros past those the field keeps
    {"7.5", {"7.5", "7.5", "refused: lleva decimales", "refused: lleva decimales", "7.5", "7.5"}},
    {"7,50", {"7.5", "7.5", "refused: lleva decimales", "refused: lleva decimales", "7.5", "7.5"}},
    {"7.0000", {"7", "7", "7", "7", "7", "7"}},
    // a negative where the picture takes none is said to be one, whatever its separator
    {"-2.000", {groups, groups, "refused: no admite números negativos", "refused: no admite números negativos",
                "refused: no admite números negativos", groups}},
    // digits that begin with 0 group no thousands: a half
    {"0.500", {"0.5", "0.5", "refused: lleva decimales", "refused: lleva decimales", "0.5", "0.5"}},
    {"0,500", {"0.5", "0.5", "refused: lleva decimales", "refused: lleva decimales", "0.5", "0.5"}},
    // two separators: no number, whichever way round
    {"1.234,56", {"refused: no es un número", "refused: no es un número", "refused: no es un número",
                  "refused: no es un número", "refused: no es un número", "refused: no es un número"}},
};

const QLocale::Language languages[] = {QLocale::Spanish, QLocale::Spanish, QLocale::English, QLocale::German};
const QLocale::Territory territories[] = {QLocale::Argentina, QLocale::Spain, QLocale::UnitedStates,
                                          QLocale::Germany};
const char* const cLocales[] = {"es_AR.UTF-8", "es_ES.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"};

} // namespace

class TypedNumbersTest : public QObject {
    Q_OBJECT
private slots:
    void readAsTyped_data();
    void readAsTyped();
    void wholeNumbersOutsideForms_data();
    void wholeNumbersOutsideForms();
};

void TypedNumbersTest::readAsTyped_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("outcome");
    for (const auto& c : cases)
        for (int k = 0; k < int(std::size(kinds)); ++k)
            QTest::newRow(qPrintable(QStringLiteral("%1 in %2").arg(QString::fromUtf8(c.typed),
                                                                    QString::fromUtf8(kinds[k].name))))
                << k << QString::fromUtf8(c.typed) << QString::fromUtf8(c.outcome[k]);
}

void TypedNumbersTest::readAsTyped()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, outcome);
    const Kind& k = kinds[kind];
    const QLocale before;
    const std::string cBefore = std::setlocale(LC_NUMERIC, nullptr);
    const auto restore = qScopeGuard([&] {
        QLocale::setDefault(before);
        std::setlocale(LC_NUMERIC, cBefore.c_str());
    });
    for (int l = 0; l < int(std::size(languages)); ++l) {
        QLocale::setDefault(QLocale(languages[l], territories[l]));
        std::setlocale(LC_NUMERIC, cLocales[l]);   // where the machine has it
        const QString where = QLocale().name();
        // Asked: typed twice, answered Yes and then No.
        const QStringList asked = outcome.startsWith(QLatin1String("asked "))
                                      ? outcome.mid(6).split(u'/')
                                      : QStringList{outcome};
        for (int answer = 0; answer < asked.size(); ++answer) {
            test::Fixture fixture;
            const std::unique_ptr<db::Field> field = k.make();
            std::optional<db::HoursAndMinutes> hours;
            if (k.hourMeter)
                hours.emplace(*field);
            QVERIFY(field->setNumber(db::Dec(5)));
            ui::VariableEntry entry(*field, QString::fromLatin1(k.picture));
            entry.setWindowTitle(QStringLiteral("Números"));
            entry.show();
            entry.setFocus();
            entry.selectAll();
            if (asked.size() > 1)
                fixture.port().answer({answer == 0});
            QTest::keyClicks(&entry, typed);
            QTest::keyClick(&entry, Qt::Key_Return);
            const QString expected = asked[answer];
            const QString context = QStringLiteral("%1 in %2, %3").arg(typed, QString::fromUtf8(k.name), where);
            if (expected.startsWith(QLatin1String("refused: "))) {
                QVERIFY2(field->number() == db::Dec(5), qPrintable(context + QStringLiteral(": kept ") + field->text()));
                QVERIFY2(!fixture.port().isEmpty(), qPrintable(context + QStringLiteral(": refused without a word")));
                QVERIFY2(fixture.port().last().text.contains(expected.mid(9)),
                         qPrintable(context + QStringLiteral(": ") + fixture.port().last().text));
                continue;
            }
            QVERIFY2(field->number() == db::Dec::parse(expected).value(),
                     qPrintable(context + QStringLiteral(": kept ") + field->text() + QStringLiteral(", not ")
                                + expected));
            QCOMPARE(fixture.port().unexpectedQuestions(), 0);
            QCOMPARE(fixture.port().pendingAnswers(), 0);
        }
    }
}

// A code, a page or a count typed into an entry of a window's own reads as a form's
// entry reads it, in every language, nothing of it dropped.
void TypedNumbersTest::wholeNumbersOutsideForms_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read");   // the number, or what the refusal says
    QTest::newRow("a code with a point") << "@n-11" << "2.000" << "«2.000» puede ser 2000 o 2";
    QTest::newRow("a code with a comma") << "@n-11" << "1,000" << "«1,000» puede ser 1000 o 1";
    QTest::newRow("blanks between thousands") << "@n-11" << "45 000" << "45000";
    QTest::newRow("a letter among digits") << "@n-11" << "1x5" << "«1x5» no es un número.";
    QTest::newRow("a decimal") << "@n3" << "1,5" << "lleva decimales";
    QTest::newRow("copies past the entry") << "@n3" << "1000" << "demasiado grande";
    QTest::newRow("no copies below none") << "@n3" << "-1" << "no admite números negativos";
    QTest::newRow("blank") << "@n3" << "" << "0";
}

void TypedNumbersTest::wholeNumbersOutsideForms()
{
    QFETCH(QString, picture);
    QFETCH(QString, typed);
    QFETCH(QString, read);
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    for (int l = 0; l < int(std::size(languages)); ++l) {
        QLocale::setDefault(QLocale(languages[l], territories[l]));
        QString why;
        const std::optional<qint64> number = ui::typedWholeNumber(typed, picture, &why);
        bool isNumber = false;
        const qint64 expected = read.toLongLong(&isNumber);
        QCOMPARE(number.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*number, expected);
        else
            QVERIFY2(why.contains(read), qPrintable(why));
    }
}

KELN_TEST_MAIN(TypedNumbersTest)
#include "tst_typed_numbers.moc"
