#pragma once
// How a number is written in a base, computed here independently of the program: the tests'
// reference for counters, digit texts and numerals.

#include <QString>
#include <QStringList>

namespace reference {

// The eight digit texts of n (0 or more) in base b, units first, empty above the leading digit.
inline QStringList digits(long long n, int b)
{
    QStringList texts(8);
    int i = 0;
    do {
        texts[i++] = QString::number(n % b);
        n /= b;
    } while (n > 0 && i < 8);
    return texts;
}

// Digit texts joined from position 7 down to 0.
inline QString joined(const QStringList& texts)
{
    QString s;
    for (int i = 7; i >= 0; --i)
        s += texts[i];
    return s;
}

inline QString numeral(long long n, int b)
{
    return joined(digits(n, b));
}

// n (0 or more) in base ten as a French reader writes it: a no-break space before each group
// of three digits counted from the units ("29 614 407").
inline QString grouped(long long n)
{
    QString s = QString::number(n);
    for (int at = s.size() - 3; at > 0; at -= 3)
        s.insert(at, QChar(0x00A0));
    return s;
}

// b^8 - 1, the largest number of eight digits.
inline long long largest(int b)
{
    long long m = 1;
    for (int i = 0; i < 8; ++i)
        m *= b;
    return m - 1;
}

} // namespace reference
