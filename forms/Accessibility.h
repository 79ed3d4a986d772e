#pragma once
// What the window gives screen readers beyond Qt's own interfaces: the bead area as a list of
// its eight columns, and the announcements made after each command.

#include <QObject>
#include <QPointer>
#include <QString>

class QAccessibleInterface;
class QWidget;

namespace tarvelio::forms {

class BeadPad;

// Makes the bead area a list (role List) of eight column items, leftmost first, each named by
// its counter's description, with its bead count as its value, the chosen column selected and,
// while the area has the focus, focused. Installed once, before the first area is built.
void installBeadPadAccessibility();

// The accessible item of column `position` (0 = units) of `pad`, or nullptr when no screen
// reader is listening (nothing is created then). The interface belongs to Qt's cache: the
// area's own interface registers it and deletes it with itself.
QAccessibleInterface* beadColumnAccessible(BeadPad* pad, int position);

// Tells a screen reader one sentence at a time: an accessible notification (role
// Notification, child of `window` for the reader) whose name is the sentence, shown anew for
// each one. Qt 6.4's AT-SPI bridge sends no alert and no text with a name or description
// change, so Orca could not speak those; it speaks a notification as it shows.
class Announcer : public QObject
{
    Q_OBJECT
public:
    explicit Announcer(QWidget* window);
    ~Announcer() override;

    void say(const QString& text);
    // The last sentence told, empty before the first one.
    const QString& text() const { return text_; }
    // The notification's interface, registered in Qt's cache; nullptr until the first sentence
    // told while a screen reader listens.
    QAccessibleInterface* accessible() const;

private:
    QPointer<QWidget> window_;
    QString text_;
    unsigned id_ = 0;
};

} // namespace tarvelio::forms
