#pragma once
// What the command tests share beside MainWindowFixture: a real mouse click, the visible part
// of the equivalence row, the groups of controls a command changes together, and a snapshot of
// everything a command may change on the screen.

#include "Fixture.h"
#include "Reference.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <vector>

namespace screen {

inline void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Adds `times` units with the real button.
inline void addUnits(const MainWindowControls& w, int times = 1)
{
    for (int i = 0; i < times; ++i)
        click(w.addButton);
}

// The names of the shown controls among `controls`, sorted.
inline QStringList visibleNames(const QList<QWidget*>& controls)
{
    QStringList names;
    for (const QWidget* c : controls)
        if (c->isVisible())
            names << c->objectName();
    names.sort();
    return names;
}

inline int countVisible(const QList<QWidget*>& controls)
{
    return int(visibleNames(controls).size());
}

// Whether every control of `controls` is shown (`visible`) or every one hidden.
inline bool allVisible(const QList<QWidget*>& controls, bool visible)
{
    return countVisible(controls) == (visible ? controls.size() : 0);
}

inline QList<QWidget*> counterWidgets(const MainWindowControls& w)
{
    QList<QWidget*> counters;
    for (ui::AutoSizeLabel* c : w.columnCounters)
        counters << c->widget();
    return counters;
}

inline QStringList digitTexts(const MainWindowControls& w)
{
    QStringList texts;
    for (const std::string& d : w.session().chiffres())
        texts << QString::fromStdString(d);
    return texts;
}

// Names of the controls of the equivalence row that the pupil sees.
inline QStringList visibleEquivalenceRow(const MainWindowControls& w)
{
    return visibleNames(equivalenceRow(w));
}

// The row that explains a carry into position k: "1" above k, the base above k - 1.
inline QStringList equivalenceRowOf(const MainWindowControls& w, int k)
{
    if (k == 0)
        return {};
    QStringList names{w.equivalenceCounts[k - 1]->objectName(),
                      w.equivalenceCounts[k]->objectName(), w.equivalenceSigns[k - 1]->objectName(),
                      w.equivalenceSquares[k - 1]->objectName(),
                      w.equivalenceSquares[k]->objectName()};
    names.sort();
    return names;
}

inline std::vector<QPushButton*> commandButtons(const MainWindowControls& w)
{
    return {w.convertButton, w.addButton, w.removeButton, w.resetButton, w.chooseBaseButton};
}

// The four readouts that "Cac&her" hides.
inline QList<QWidget*> readouts(const MainWindowControls& w)
{
    return {w.decimalReadout->widget(), w.decimalReadoutCaption->widget(),
            w.numeralReadout->widget(), w.numeralReadoutCaption->widget()};
}

// The column markers "a" … "h" from left to right.
inline QList<QWidget*> markers(const MainWindowControls& w)
{
    QList<QWidget*> found;
    for (int n = 4; n <= 11; ++n)
        found.push_back(w.client->findChild<QWidget*>(QStringLiteral("Label%1").arg(n)));
    std::sort(found.begin(), found.end(),
              [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    return found;
}

// Everything on screen that a command may change, to compare before and after.
struct Snapshot
{
    int number = 0;
    QStringList digits, counters, states;
    QString beads;

    static Snapshot take(const MainWindowControls& w)
    {
        Snapshot s;
        s.number = w.session().nombre();
        s.digits = digitTexts(w);
        for (const auto* c : w.columnCounters)
            s.counters << c->text() + (c->isVisible() ? "" : " (hidden)");
        for (const auto& column : w.beads)
            for (const auto* bead : column)
                s.beads += bead->isVisible() ? QLatin1Char('o') : QLatin1Char('.');
        const auto* focus = QApplication::focusWidget();
        s.states
            << QStringLiteral("focus=%1").arg(focus ? focus->objectName() : QStringLiteral("none"));
        for (const auto* l :
             {w.decimalReadout, w.decimalReadoutCaption, w.numeralReadout, w.numeralReadoutCaption,
              w.decimalCounter, w.baseIndicator, w.verdictLabel})
            s.states << QStringLiteral("%1='%2' %3")
                            .arg(l->objectName(), l->text(), l->isVisible() ? "shown" : "hidden");
        for (const auto* c : w.client->findChildren<QWidget*>()) {
            if (qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLineEdit*>(c))
                s.states << QStringLiteral("%1 %2 %3")
                                .arg(c->objectName(), c->isEnabled() ? "enabled" : "disabled",
                                     c->isVisible() ? "shown" : "hidden");
            if (const auto* b = qobject_cast<const QAbstractButton*>(c))
                s.states << QStringLiteral("%1 '%2' %3")
                                .arg(b->objectName(), b->text(), b->isChecked() ? "checked" : "");
        }
        s.states << QStringLiteral("Edit1 text '%1'").arg(w.answerField->text());
        for (const QWidget* m : markers(w))
            s.states << QStringLiteral("%1 %2").arg(m->objectName(),
                                                    m->isVisible() ? "shown" : "hidden");
        s.states << visibleEquivalenceRow(w);
        return s;
    }
};

#define COMPARE_SNAPSHOTS(before, after)                                                           \
    do {                                                                                           \
        QCOMPARE((after).number, (before).number);                                                 \
        QCOMPARE((after).digits, (before).digits);                                                 \
        QCOMPARE((after).counters, (before).counters);                                             \
        QCOMPARE((after).beads, (before).beads);                                                   \
        QCOMPARE((after).states, (before).states);                                                 \
    } while (false)

} // namespace screen
