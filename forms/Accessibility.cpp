#include "Accessibility.h"

#include "BeadPad.h"
#include "Descriptions.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <QWindow>

#include <array>

namespace tarvelio::forms {

namespace {

using model::nbPositions;

// One column of the bead area: a list item named as its counter is described, whose value is
// its bead count. It holds no state: everything is read from the area when asked.
class BeadColumnAccessible : public QAccessibleInterface, public QAccessibleValueInterface
{
public:
    BeadColumnAccessible(BeadPad* pad, int position) : pad_(pad), position_(position) {}

    bool isValid() const override { return !pad_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return pad_ ? pad_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(pad_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!pad_ || t != QAccessible::Name)
            return {};
        return counterDescription(position_, beads());
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!pad_)
            return {};
        const QRect place = pad_->columnRect(position_);
        return QRect(pad_->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!pad_)
            return s;
        s.selectable = true;
        s.focusable = true;
        const bool chosen = pad_->selectedPosition() == position_;
        s.selected = chosen;
        s.focused = chosen && pad_->hasFocus();
        s.disabled = !pad_->isEnabled();
        s.invisible = !pad_->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : nullptr;
    }

    QVariant currentValue() const override { return pad_ ? beads() : 0; }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return model::nbRangees; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    int beads() const { return pad_->beadCounts()[static_cast<std::size_t>(position_)]; }

    QPointer<BeadPad> pad_;
    int position_;
};

// The bead area as a list of its columns, leftmost first. The column items are made on first
// asking and registered in Qt's cache, which owns them; this interface, deleted by the cache
// with the area, deletes them from the cache with itself.
class BeadPadAccessible : public QAccessibleWidget
{
public:
    explicit BeadPadAccessible(BeadPad* pad) : QAccessibleWidget(pad, QAccessible::List) {}
    ~BeadPadAccessible() override
    {
        for (QAccessible::Id id : columns_) {
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    QAccessibleInterface* column(int position) const
    {
        if (position < 0 || position >= nbPositions)
            return nullptr;
        QAccessible::Id& id = columns_[static_cast<std::size_t>(position)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(
                new BeadColumnAccessible(static_cast<BeadPad*>(widget()), position));
        return QAccessible::accessibleInterface(id);
    }

    int childCount() const override { return nbPositions; }
    QAccessibleInterface* child(int index) const override
    {
        return column(nbPositions - 1 - index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int index = 0; index < nbPositions; ++index) {
            const QAccessible::Id id = columns_[static_cast<std::size_t>(nbPositions - 1 - index)];
            if (id != 0 && QAccessible::accessibleInterface(id) == child)
                return index;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int index = 0; index < nbPositions; ++index) {
            QAccessibleInterface* item = child(index);
            if (item && item->rect().contains(x, y))
                return item;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const auto* pad = static_cast<const BeadPad*>(widget());
        return pad->hasFocus() ? column(pad->selectedPosition()) : nullptr;
    }

private:
    mutable std::array<QAccessible::Id, nbPositions> columns_{};
};

QAccessibleInterface* beadPadFactory(const QString&, QObject* object)
{
    if (auto* pad = qobject_cast<BeadPad*>(object))
        return new BeadPadAccessible(pad);
    return nullptr;
}

// The announcer's notification: named by the last sentence, a child of the window for the
// reader (the window does not list it: it is only ever reached through its events).
class NotificationAccessible : public QAccessibleInterface
{
public:
    NotificationAccessible(QWidget* window, const Announcer* announcer)
        : window_(window), announcer_(announcer)
    {
    }

    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(window_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && announcer_ ? announcer_->text() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !window_ || !window_->isVisible();
        return s;
    }

private:
    QPointer<QWidget> window_;
    QPointer<const Announcer> announcer_;
};

} // namespace

void installBeadPadAccessibility()
{
    // Qt keeps one entry per factory however often it is installed.
    QAccessible::installFactory(beadPadFactory);
}

QAccessibleInterface* beadColumnAccessible(BeadPad* pad, int position)
{
    if (!QAccessible::isActive())
        return nullptr;
    auto* list = dynamic_cast<BeadPadAccessible*>(QAccessible::queryAccessibleInterface(pad));
    return list ? list->column(position) : nullptr;
}

Announcer::Announcer(QWidget* window) : QObject(window), window_(window) {}

Announcer::~Announcer()
{
    if (id_ != 0)
        QAccessible::deleteAccessibleInterface(id_);
}

QAccessibleInterface* Announcer::accessible() const
{
    return id_ != 0 ? QAccessible::accessibleInterface(id_) : nullptr;
}

void Announcer::say(const QString& text)
{
    text_ = text;
    if (!QAccessible::isActive() || !window_)
        return;
    if (id_ == 0)
        id_ = QAccessible::registerAccessibleInterface(new NotificationAccessible(window_, this));
    // Shown anew, its name read then: a reader speaks a notification as it shows.
    QAccessibleEvent shown(accessible(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace tarvelio::forms
