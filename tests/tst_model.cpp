// The counting logic without any window: the base table, the writing of a number as eight
// digit texts, the integer reading every field relies on, the beads of a column and the carry
// of an added unit. Digits are checked against an independent writing by powers of the base.

#include "Entier.h"
#include "Numeration.h"
#include "PerlesAMain.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

using namespace tarvelio::model;

namespace {

// Multiplies step by step in 64-bit integers and gives 1 for exponent 0. Overflow isn't checked:
// the largest power asked for in these tests is 10^8, far inside the range.
std::int64_t puissance(std::int64_t base, int exposant)
{
    std::int64_t p = 1;
    for (int i = 0; i < exposant; ++i)
        p *= base;
    return p;
}

// The ordinary base-B numeral of 0 <= n < B^8, written by powers: digit i is (n / B^i) mod B,
// for every position up to the leading digit; the positions above stay empty.
Chiffres ecritureParPuissances(std::int64_t n, std::int64_t base)
{
    // Starts at 1 so that 0 is written as the single digit "0" and not as eight empty texts.
    int longueur = 1;
    // The position bound is tested first and caps the length, so a number of B^8 or more would
    // silently lose its upper digits; callers must stay below that. For 100 in base 7, 7 and 49
    // are reached but 343 is not, so the length is 3 and the digits from the units up are 2, 0, 2.
    while (longueur < nbPositions && puissance(base, longueur) <= n)
        ++longueur;
    Chiffres c;
    // Adding the digit to '0' gives one character per position, which holds up to base 10, the
    // largest base used here.
    for (int i = 0; i < longueur; ++i)
        c[static_cast<std::size_t>(i)] =
            std::string(1, static_cast<char>('0' + (n / puissance(base, i)) % base));
    return c;
}

// Index 0 of the list is the units position. Entries past the last position are ignored, and a
// shorter list leaves the upper positions empty.
Chiffres chiffresDe(const QStringList& l)
{
    Chiffres c;
    for (int i = 0; i < nbPositions && i < l.size(); ++i)
        c[static_cast<std::size_t>(i)] = l[i].toStdString();
    return c;
}

// Keeps the empty positions as empty strings, so a comparison with an expected list also checks
// where the numeral stops, not just its digits.
QStringList listeDe(const Chiffres& c)
{
    QStringList l;
    for (const auto& s : c)
        l << QString::fromStdString(s);
    return l;
}

// The length comes from nbPositions, not from the word in the name. The text may also be empty,
// which gives a list with no digit at all.
QStringList huit(const QString& chiffre)
{
    return QStringList(nbPositions, chiffre);
}

// Digit texts with the given texts from position 0 upwards and empty texts above.
QStringList compteurs(QStringList depuisUnites)
{
    // The padding is a null QString, which Qt compares as equal to an empty one, so these lists
    // match what listeDe builds from empty standard strings. A list that is already too long is
    // returned as it is.
    while (depuisUnites.size() < nbPositions)
        depuisUnites << QString();
    return depuisUnites;
}

} // namespace

// Qt Test runs the private slots as tests. A slot with a twin ending in _data runs once for each
// row the twin adds, and QFETCH reads the columns by name, so the names and types in both halves
// must agree.
class TestModel : public QObject
{
    Q_OBJECT
private slots:
    void baseTableRowFollowsTheBase_data();
    void baseTableRowFollowsTheBase();
    void baseOutsideTwoToTenHasNoRow_data();
    void baseOutsideTwoToTenHasNoRow();

    void digitsMatchWritingByPowers_data();
    void digitsMatchWritingByPowers();
    void digitsOfTeachingCases_data();
    void digitsOfTeachingCases();
    void numberAboveMaximumGivesNoDigits_data();
    void numberAboveMaximumGivesNoDigits();
    void negativeNumberTakesOnePositionWithItsSign_data();
    void negativeNumberTakesOnePositionWithItsSign();
    void numeralJoinsFromTheLeftmostPosition_data();
    void numeralJoinsFromTheLeftmostPosition();
    void decimalTextIsPlainSigned_data();
    void decimalTextIsPlainSigned();
    void groupedDecimalTextSeparatesThousandsWithANoBreakSpace_data();
    void groupedDecimalTextSeparatesThousandsWithANoBreakSpace();

    void integerReading_data();
    void integerReading();
    void longestFieldTextIsRead();
    void errorTextQuotesTheTextAsTyped_data();
    void errorTextQuotesTheTextAsTyped();

    void beadsOfAColumnAreItsDigit_data();
    void beadsOfAColumnAreItsDigit();

    void carryAfterEveryAdditionIsTheHighestPositionReached_data();
    void carryAfterEveryAdditionIsTheHighestPositionReached();
};

// --- Base table -----------------------------------------------------------------------------

void TestModel::baseTableRowFollowsTheBase_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("nom");
    // The order matters: the name for base b sits at index b - 2, so "deux" at index 0 belongs to
    // base 2 and "dix" at index 8 to base 10.
    const char* noms[] = {"deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix"};
    for (int b = 2; b <= 10; ++b)
        QTest::addRow("base %d", b) << b << QString::fromLatin1(noms[b - 2]);
}

void TestModel::baseTableRowFollowsTheBase()
{
    QFETCH(int, base);
    QFETCH(QString, nom);
    const auto ligne = ligneBase(base);
    // QVERIFY leaves the test function on failure, so the row is not dereferenced below when there
    // is none.
    QVERIFY(ligne.has_value());
    // The largest number whose numeral has eight digits, one per column.
    QCOMPARE(static_cast<std::int64_t>(ligne->maximum), puissance(base, 8) - 1);
    QCOMPARE(QString::fromUtf8(ligne->nomBase), nom);
}

void TestModel::baseOutsideTwoToTenHasNoRow_data()
{
    QTest::addColumn<int>("base");
    // 1 and 11 touch the accepted range from either side; the others cover zero, a negative base
    // and both ends of int, where careless index arithmetic would overflow.
    for (int b : {1, 11, 0, -3, INT_MIN, INT_MAX})
        QTest::addRow("%d", b) << b;
}

void TestModel::baseOutsideTwoToTenHasNoRow()
{
    QFETCH(int, base);
    QVERIFY(!ligneBase(base).has_value());
}

// --- Digit computation ----------------------------------------------------------------------

void TestModel::digitsMatchWritingByPowers_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("echantillon"); // 0: every number from 0 to the maximum
    // Small bases can be checked in full: base 5, the largest of them, has 5^8 = 390625 numbers.
    for (int b = 2; b <= 5; ++b)
        QTest::addRow("base %d, every number", b) << b << 0;
    // Base 6 already has 1679616 numbers and base 10 has a hundred million, so these rows draw
    // 200000 numbers in addition to the fixed edge cases.
    for (int b = 6; b <= 10; ++b)
        QTest::addRow("base %d, sample", b) << b << 200000;
}

void TestModel::digitsMatchWritingByPowers()
{
    QFETCH(int, base);
    QFETCH(int, echantillon);
    // The cast loses nothing, since the largest value is 10^8 - 1 = 99999999.
    const std::int32_t maximum = static_cast<std::int32_t>(puissance(base, 8) - 1);

    std::vector<std::int32_t> nombres;
    if (echantillon == 0) {
        for (std::int32_t n = 0; n <= maximum; ++n)
            nombres.push_back(n);
    } else {
        // Both ends of the range, every power of the base and its neighbours, and a
        // reproducible uniform sample of the rest.
        for (std::int32_t n = 0; n <= 2000; ++n)
            nombres.push_back(n);
        // Sampling starts at base 6, whose maximum is 1679615, so the lower end of this loop
        // cannot become negative.
        for (std::int32_t n = maximum - 2000; n <= maximum; ++n)
            nombres.push_back(n);
        // The numeral grows by one digit at each power: in base 6 the neighbours 5, 6 and 7 are
        // written 5, 10 and 11. The loop stops at the seventh power because the eighth is already
        // above the maximum.
        for (int i = 1; i < nbPositions; ++i)
            for (std::int64_t d = -1; d <= 1; ++d)
                nombres.push_back(static_cast<std::int32_t>(puissance(base, i) + d));
        // The seed depends on the base alone, so a failing number comes back on the next run with
        // the same standard library, and each base gets its own sequence.
        std::mt19937 alea(static_cast<unsigned>(base) * 7919u);
        std::uniform_int_distribution<std::int32_t> tirage(0, maximum);
        for (int i = 0; i < echantillon; ++i)
            nombres.push_back(tirage(alea));
    }

    for (std::int32_t n : nombres) {
        const Ecriture e = chiffresEnBase(n, base);
        const Chiffres attendu = ecritureParPuissances(n, base);
        // A plain condition keeps the loop light over hundreds of thousands of numbers: the
        // message is put together on a mismatch, and QFAIL then ends the row at the first wrong
        // number.
        if (!e.complete() || e.chiffres != attendu || numeral(e.chiffres) != numeral(attendu)) {
            const QString pourquoi = QStringLiteral("%1 in base %2: got [%3], expected [%4]")
                                         .arg(n)
                                         .arg(base)
                                         .arg(listeDe(e.chiffres).join(','))
                                         .arg(listeDe(attendu).join(','));
            QFAIL(qPrintable(pourquoi));
        }
        // Counts filled positions from the units up to the first empty one. A zero inside the
        // numeral is the text "0" and not an empty text, so 202 counts as three digits.
        int longueur = 0;
        while (longueur < nbPositions && !attendu[static_cast<std::size_t>(longueur)].empty())
            ++longueur;
        QCOMPARE(e.nbChiffres, longueur);
    }
}

void TestModel::digitsOfTeachingCases_data()
{
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("base");
    QTest::addColumn<QStringList>("chiffres");
    QTest::addColumn<QString>("numeral");

    QTest::newRow("zero in base 10") << 0 << 10 << compteurs({"0"}) << "0";
    // The base is the first number to need a second position: the units return to 0 and position 1
    // takes 1, whatever the base.
    for (int b = 2; b <= 10; ++b)
        QTest::addRow("the base itself in base %d", b) << b << b << compteurs({"0", "1"}) << "10";
    // At the maximum each position holds the highest digit: in base 7 it is 7^8 - 1 = 5764800,
    // written 66666666.
    for (int b = 2; b <= 10; ++b) {
        const QString chiffre = QString::number(b - 1);
        QTest::addRow("maximum of base %d", b)
            << static_cast<int>(puissance(b, 8) - 1) << b << huit(chiffre) << chiffre.repeated(8);
    }
    QTest::newRow("128 in base 2")
        << 128 << 2 << compteurs({"0", "0", "0", "0", "0", "0", "0", "1"}) << "10000000";
    // The list runs from the units upwards while the numeral reads from the left, so 1000 shows a
    // reversed order that a symmetric case such as 202 would hide.
    QTest::newRow("1000 in base 10") << 1000 << 10 << compteurs({"0", "0", "0", "1"}) << "1000";
    QTest::newRow("100 in base 7") << 100 << 7 << compteurs({"2", "0", "2"}) << "202";
    QTest::newRow("9 in base 10 leaves one digit") << 9 << 10 << compteurs({"9"}) << "9";
    QTest::newRow("99 in base 10 has no hundreds") << 99 << 10 << compteurs({"9", "9"}) << "99";
    QTest::newRow("1 in base 2") << 1 << 2 << compteurs({"1"}) << "1";
}

void TestModel::digitsOfTeachingCases()
{
    QFETCH(int, nombre);
    QFETCH(int, base);
    QFETCH(QStringList, chiffres);
    // This local variable hides the function of the same name, which is why the call below is
    // written with its full namespace.
    QFETCH(QString, numeral);
    const Ecriture e = chiffresEnBase(nombre, base);
    QVERIFY(e.complete());
    QCOMPARE(listeDe(e.chiffres), chiffres);
    QCOMPARE(QString::fromStdString(tarvelio::model::numeral(e.chiffres)), numeral);
}

void TestModel::numberAboveMaximumGivesNoDigits_data()
{
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("base");
    for (int b = 2; b <= 10; ++b) {
        // B^8 is the smallest number that needs nine digits: 256 in base 2 would be 100000000.
        QTest::addRow("maximum + 1 in base %d", b) << static_cast<int>(puissance(b, 8)) << b;
        QTest::addRow("largest 32-bit number in base %d", b) << INT_MAX << b;
    }
    QTest::newRow("nine digits in base 10") << 123456789 << 10;
    // 6560 is 3^8 - 1, the maximum of base 3, so the number tried is 13120.
    QTest::newRow("twice the maximum in base 3") << 2 * 6560 << 3;
}

void TestModel::numberAboveMaximumGivesNoDigits()
{
    QFETCH(int, nombre);
    QFETCH(int, base);
    const Ecriture e = chiffresEnBase(nombre, base);
    QVERIFY(!e.complete());
    // A refused number must also report a count of zero, so that no partial numeral can be taken
    // for a short one.
    QCOMPARE(e.nbChiffres, 0);
}

void TestModel::negativeNumberTakesOnePositionWithItsSign_data()
{
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("texte");
    QTest::newRow("-5 in base 10") << -5 << 10 << "-5";
    QTest::newRow("-1 in base 2") << -1 << 2 << "-1";
    QTest::newRow("-10 in base 10") << -10 << 10 << "-10";
    // A negative number is not converted: the expected text stays decimal even in base 7, and it
    // goes whole into position 0. A position may therefore hold more than one character.
    QTest::newRow("-12345 in base 7") << -12345 << 7 << "-12345";
    // The magnitude 2147483648 does not fit in a signed 32-bit integer, so an implementation that
    // simply negates the value would fail here.
    QTest::newRow("smallest 32-bit number in base 3") << INT_MIN << 3 << "-2147483648";
}

void TestModel::negativeNumberTakesOnePositionWithItsSign()
{
    QFETCH(int, nombre);
    QFETCH(int, base);
    QFETCH(QString, texte);
    const Ecriture e = chiffresEnBase(nombre, base);
    // The writing counts as complete although the number has no digits in the base; the refusal is
    // kept for numbers above the maximum.
    QVERIFY(e.complete());
    QCOMPARE(e.nbChiffres, 1);
    QCOMPARE(listeDe(e.chiffres), compteurs({texte}));
    QCOMPARE(QString::fromStdString(numeral(e.chiffres)), texte);
}

void TestModel::numeralJoinsFromTheLeftmostPosition_data()
{
    QTest::addColumn<QStringList>("chiffres");
    QTest::addColumn<QString>("numeral");
    QTest::newRow("units only") << compteurs({"7"}) << "7";
    QTest::newRow("zeros inside are kept") << compteurs({"1", "0", "1"}) << "101";
    // Distinct digits make a wrong joining order visible: position 0 holds 8 and ends up last in
    // 12345678.
    QTest::newRow("eight positions")
        << QStringList({"8", "7", "6", "5", "4", "3", "2", "1"}) << "12345678";
    // Empty positions add nothing to the numeral, so eight of them give an empty text and not "0".
    QTest::newRow("all empty") << huit(QString()) << "";
}

void TestModel::numeralJoinsFromTheLeftmostPosition()
{
    QFETCH(QStringList, chiffres);
    QFETCH(QString, numeral);
    QCOMPARE(QString::fromStdString(tarvelio::model::numeral(chiffresDe(chiffres))), numeral);
}

void TestModel::decimalTextIsPlainSigned_data()
{
    QTest::addColumn<int>("valeur");
    QTest::addColumn<QString>("texte");
    QTest::newRow("zero") << 0 << "0";
    // Eight digits in a row would reveal any thousands separator.
    QTest::newRow("no grouping") << 99999999 << "99999999";
    QTest::newRow("minus sign") << -7 << "-7";
    QTest::newRow("largest") << INT_MAX << "2147483647";
    QTest::newRow("smallest") << INT_MIN << "-2147483648";
}

void TestModel::decimalTextIsPlainSigned()
{
    QFETCH(int, valeur);
    QFETCH(QString, texte);
    QCOMPARE(QString::fromStdString(texteDecimal(valeur)), texte);
}

// The groups are written here with "_" for the no-break space, so that the table shows them.
void TestModel::groupedDecimalTextSeparatesThousandsWithANoBreakSpace_data()
{
    QTest::addColumn<int>("valeur");
    QTest::addColumn<QString>("texte");
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("one digit") << 1 << "1";
    QTest::newRow("two digits") << 12 << "12";
    // Three digits are a full group with nothing to its left, so no separator may appear in front.
    QTest::newRow("three digits") << 123 << "123";
    QTest::newRow("four digits") << 1234 << "1_234";
    QTest::newRow("five digits") << 12345 << "12_345";
    QTest::newRow("six digits") << 999999 << "999_999";
    QTest::newRow("seven digits") << 1000000 << "1_000_000";
    QTest::newRow("base eight's largest") << 16777215 << "16_777_215";
    QTest::newRow("eight digits") << 29614407 << "29_614_407";
    QTest::newRow("base ten's largest") << 99999999 << "99_999_999";
    QTest::newRow("zeros inside groups") << 10020003 << "10_020_003";
    QTest::newRow("minus sign first") << -1234 << "-1_234";
    QTest::newRow("largest") << INT_MAX << "2_147_483_647";
    // As with the plain text, the magnitude of this value exceeds INT_MAX; the sign must still
    // come first, directly against the leading group.
    QTest::newRow("smallest") << INT_MIN << "-2_147_483_648";
}

void TestModel::groupedDecimalTextSeparatesThousandsWithANoBreakSpace()
{
    QFETCH(int, valeur);
    QFETCH(QString, texte);
    // fromStdString decodes UTF-8, so the function under test has to return the no-break space as
    // its two UTF-8 bytes for the texts to match.
    texte.replace(QLatin1Char('_'), QChar(0x00A0));
    QCOMPARE(QString::fromStdString(texteDecimalGroupe(valeur)), texte);
}

// --- Integer reading ------------------------------------------------------------------------

void TestModel::integerReading_data()
{
    // Bytes rather than a QString, so that a null character and multi-byte sequences reach the
    // reader exactly as listed.
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<bool>("entier");
    QTest::addColumn<int>("valeur");

    auto bon = [](const char* nom, const QByteArray& t, int v) {
        QTest::newRow(nom) << t << true << v;
    };
    // The 0 stored here merely fills the column: integerReading does not compare the value when
    // the text is not an integer.
    auto mauvais = [](const char* nom, const QByteArray& t) {
        QTest::newRow(nom) << t << false << 0;
    };

    // Decimal forms.
    bon("digit", "7", 7);
    bon("zero", "0", 0);
    bon("leading spaces", "   42", 42);
    bon("plus sign", "+5", 5);
    bon("minus sign", "-5", -5);
    bon("spaces then sign", "  -12", -12);
    bon("minus zero", "-0", 0);
    bon("leading zeros", "007", 7);
    // For decimal digits the limit lies on the value and not on the length: twenty characters are
    // accepted because the leading zeros add nothing.
    bon("leading zeros before the largest", "00000000002147483647", INT_MAX);
    bon("largest", "2147483647", INT_MAX);
    bon("largest with plus", "+2147483647", INT_MAX);
    bon("smallest", "-2147483648", INT_MIN);
    bon("smallest with leading zeros", "-0002147483648", INT_MIN);
    // The same digits are accepted after a minus sign, since the negative range reaches one
    // further than the positive one.
    mauvais("one above the largest", "2147483648");
    mauvais("one below the smallest", "-2147483649");
    mauvais("twenty digits", "99999999999999999999");
    // This is 2^32 - 1, the bit pattern of -1. Decimal text is not read as a pattern, whereas
    // $FFFFFFFF below is and gives -1.
    mauvais("four billion", "4294967295");

    // Hexadecimal forms, read as a 32-bit pattern.
    bon("dollar", "$1F", 31);
    bon("small x", "x1f", 31);
    bon("capital X", "X1F", 31);
    bon("0x", "0x1F", 31);
    bon("0X mixed case digits", "0X1f", 31);
    bon("spaces before dollar", "  $10", 16);
    bon("spaces before 0x", " 0xA", 10);
    bon("eight F is minus one", "$FFFFFFFF", -1);
    bon("top bit alone is the smallest", "$80000000", INT_MIN);
    bon("largest in hexadecimal", "0x7fffffff", INT_MAX);
    bon("eight digits with leading zeros", "x00000001", 1);
    bon("hexadecimal zero", "$0", 0);
    mauvais("nine hexadecimal digits", "$123456789");
    // Hexadecimal text is limited by its number of digits, unlike decimal text: x00000001 has
    // eight and is read as 1, while a ninth digit is refused although the value would still be 1.
    mauvais("nine digits even with leading zeros", "0x000000001");
    mauvais("0x alone", "0x");
    mauvais("dollar alone", "$");
    mauvais("x alone", "x");
    mauvais("not a hexadecimal digit", "0x1G");
    // A sign and a hexadecimal prefix exclude each other in either order; negative values are
    // reached through the top bit of the pattern.
    mauvais("sign before 0x", "+0x1");
    mauvais("sign before dollar", "-$1");
    mauvais("sign after dollar", "$-1");
    mauvais("space after prefix", "$ 1F");
    mauvais("double zero before x", "00x1");
    mauvais("double prefix", "0xx1");

    // Texts that are not integers.
    mauvais("empty", "");
    mauvais("spaces only", "   ");
    mauvais("plus alone", "+");
    mauvais("minus alone", "-");
    // Spaces are accepted in front but not behind, so a caller that wants to allow trailing spaces
    // has to trim the text first.
    mauvais("space after the digits", "12 ");
    bon("space before the digits", " 12", 12);
    mauvais("space inside", "1 2");
    mauvais("space after the sign", "- 5");
    mauvais("two signs", "+-5");
    mauvais("decimal point", "1.5");
    mauvais("exponent", "1e3");
    mauvais("letters", "abc");
    mauvais("letters after digits", "12abc");
    // The UTF-8 bytes of two digits that Unicode counts as decimal. Just the ASCII characters 0 to
    // 9 are accepted, as the fullwidth forms on the next row confirm.
    mauvais("arabic-indic digits", "\xD9\xA1\xD9\xA2");
    mauvais("fullwidth digits", "\xEF\xBC\x91\xEF\xBC\x92");
    // Only spaces may lead: a tab or a newline is not a space.
    mauvais("tab before the digits", "\t12");
    mauvais("newline before the digits", "\n12");
    // The literal is cut in two because a hexadecimal escape takes as many hexadecimal digits as
    // follow it: joined, the 1 and 2 would become part of the escape.
    mauvais("non-breaking space before the digits", "\xC2\xA0"
                                                    "12");
    mauvais("newline after the digits", "12\n");
    // The explicit length keeps the null character in the text; without it the array would end
    // after the 5 and hold a valid integer.
    mauvais("null character after the digits", QByteArray("5\0", 2));
}

void TestModel::integerReading()
{
    QFETCH(QByteArray, texte);
    QFETCH(bool, entier);
    QFETCH(int, valeur);
    // The view is built from pointer and size because a plain C string would stop at the null
    // character of the last row.
    const auto lu = lireEntier(std::string_view(texte.constData(), std::size_t(texte.size())));
    QCOMPARE(lu.has_value(), entier);
    // The comparison above has already ended the test if the two disagree, so the optional holds a
    // value whenever it is dereferenced here.
    if (entier)
        QCOMPARE(*lu, valeur);
}

// The input dialog holds up to 255 characters: a number of that length is read like any other.
void TestModel::longestFieldTextIsRead()
{
    // With one more digit this makes 255 characters. The next text reaches the same length with
    // 250 spaces and the five characters of -0042.
    const std::string zeros(254, '0');
    QCOMPARE(lireEntier(zeros + "7"), std::optional<std::int32_t>(7));
    QCOMPARE(lireEntier(std::string(250, ' ') + "-0042"), std::optional<std::int32_t>(-42));
    // A value this far out of range must be refused and not wrap round to some 32-bit number,
    // however many digits follow the overflow.
    QVERIFY(!lireEntier(std::string(255, '1')).has_value());
    QVERIFY(!lireEntier(std::string(255, ' ')).has_value());
}

void TestModel::errorTextQuotesTheTextAsTyped_data()
{
    QTest::addColumn<QString>("texte");
    QTest::newRow("letters") << "abc";
    QTest::newRow("accented letters") << QStringLiteral("été");
    // Even an empty text is quoted, so the message then starts with two quotes side by side.
    QTest::newRow("empty") << "";
    QTest::newRow("trailing space") << "12 ";
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662");
}

void TestModel::errorTextQuotesTheTextAsTyped()
{
    QFETCH(QString, texte);
    const QByteArray utf8 = texte.toUtf8();
    // Passes UTF-8 bytes and decodes the result as UTF-8 below, so an accented or non-Latin text
    // must come through the message unchanged.
    const std::string message =
        texteErreurEntier(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    QCOMPARE(QString::fromStdString(message),
             QStringLiteral("'%1' n'est pas une valeur enti\u00e8re correcte").arg(texte));
}

// --- Beads and carries ----------------------------------------------------------------------

void TestModel::beadsOfAColumnAreItsDigit_data()
{
    QTest::addColumn<int>("base");
    for (int b = 2; b <= 10; ++b)
        QTest::addRow("base %d", b) << b;
}

// Each column shows as many beads as its digit, none above the leading digit, for spread
// numbers of every base and its maximum.
void TestModel::beadsOfAColumnAreItsDigit()
{
    QFETCH(int, base);
    const std::int64_t maximum = puissance(std::int64_t{base}, 8) - 1;
    std::mt19937 hasard(static_cast<unsigned>(base));
    // The fixed numbers sit where the columns change: base - 1 fills the units column, base
    // empties it and puts one bead in the next, and the maximum fills all eight.
    std::vector<std::int64_t> nombres{0, 1, base - 1, base, maximum};
    for (int i = 0; i < 2000; ++i)
        nombres.push_back(std::uniform_int_distribution<std::int64_t>(0, maximum)(hasard));
    for (const std::int64_t nombre : nombres) {
        const Chiffres c = ecritureParPuissances(nombre, base);
        // The function under test gets the number itself, while the expected digits come from the
        // writing by powers. For 100 in base 7 the columns hold 2, 0 and 2 beads, and the five
        // above hold none.
        for (int p = 0; p < nbPositions; ++p) {
            const std::string& chiffre = c[static_cast<std::size_t>(p)];
            // An empty position and a digit 0 both mean no beads, so the two cannot be told apart
            // from the bead count alone.
            const int attendu = chiffre.empty() ? 0 : chiffre[0] - '0';
            const int perles = perlesDeColonne(static_cast<std::int32_t>(nombre), base, p);
            if (perles != attendu)
                QFAIL(qPrintable(QStringLiteral("%1 in base %2, column %3: %4 beads, digit %5")
                                     .arg(nombre)
                                     .arg(base)
                                     .arg(p)
                                     .arg(perles)
                                     .arg(attendu)));
        }
    }
}

void TestModel::carryAfterEveryAdditionIsTheHighestPositionReached_data()
{
    QTest::addColumn<int>("base");
    for (int b = 2; b <= 10; ++b)
        QTest::addRow("base %d", b) << b;
}

// For every number reached by adding one unit (1 up to the maximum, or up to 100 000 and the
// last 1000 below the maximum in the larger bases), the carry is the number of trailing zeros
// of its numeral, the highest position the carry reached; none when the units digit is not
// zero.
void TestModel::carryAfterEveryAdditionIsTheHighestPositionReached()
{
    QFETCH(int, base);
    const std::int64_t maximum = puissance(base, 8) - 1;
    std::vector<std::int64_t> nombres;
    // Covers bases 2 to 4 completely, since their maxima are 255, 6560 and 65535; from base 5 on
    // it stops at 100000.
    for (std::int64_t n = 1; n <= std::min<std::int64_t>(maximum, 100000); ++n)
        nombres.push_back(n);
    // Starting no lower than 100001 avoids repeating numbers from the first loop, and for bases 2
    // to 4 it starts above the maximum, so nothing is added.
    for (std::int64_t n = std::max<std::int64_t>(100001, maximum - 1000); n <= maximum; ++n)
        nombres.push_back(n);
    for (const std::int64_t nombre : nombres) {
        int zerosFinaux = 0;
        // Ends because the number is at least 1: some power of the base finally exceeds it. For
        // 100 in base 10, the divisions by 10 and 100 leave nothing and the one by 1000 leaves
        // 100, so the count is 2. Zero must not enter this list, as it would divide evenly each
        // time.
        while (nombre % puissance(base, zerosFinaux + 1) == 0)
            ++zerosFinaux;
        // The function takes the number before the addition, hence the minus one: 99 in base 10 is
        // expected to give 2, because 99 + 1 = 100 ends in two zeros.
        const int retenue = positionRetenueAjout(static_cast<std::int32_t>(nombre - 1), base, 0);
        if (retenue != zerosFinaux)
            QFAIL(qPrintable(QStringLiteral("%1 + 1 in base %2: carry %3, expected %4")
                                 .arg(nombre - 1)
                                 .arg(base)
                                 .arg(retenue)
                                 .arg(zerosFinaux)));
    }
    // Each power of the base is reached by a carry into its own position.
    for (int k = 1; k < nbPositions; ++k)
        QCOMPARE(positionRetenueAjout(static_cast<std::int32_t>(puissance(base, k) - 1), base, 0),
                 k);
}

// No application object is created, which is enough as nothing here needs a window or an event
// loop. The moc output is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_APPLESS_MAIN(TestModel)
#include "tst_model.moc"
