#include "NumberPad.h"

#include "Fonts.h"
#include "Zoom.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tarvelio::ui {

namespace {

// The digits in a large bold face, the words in a smaller one so that they fit their key.
QFont digitFont(double zoom)
{
    return formFont(14, true, zoom);
}

QFont wordFont(double zoom)
{
    return formFont(10, true, zoom);
}

} // namespace

NumberPad::NumberPad(QLineEdit* field, double zoom, QWidget* parent)
    : QWidget(parent), field_(field), grid_(new QGridLayout(this))
{
    setObjectName(QStringLiteral("numberPad"));
    // What a screen reader calls the group of keys; each key says its own caption.
    setAccessibleName(QString::fromUtf8("Pav\u00e9 num\u00e9rique"));
    for (int digit = 0; digit <= 9; ++digit) {
        QPushButton* key = makeKey(QString::number(digit), QStringLiteral("key%1").arg(digit));
        connect(key, &QPushButton::clicked, this, [this, digit] { onDigitClicked(digit); });
        digitKeys_[static_cast<std::size_t>(digit)] = key;
        if (digit > 0)
            grid_->addWidget(key, (digit - 1) / 3, (digit - 1) % 3);
    }
    eraseKey_ = makeKey(QStringLiteral("Effacer"), QStringLiteral("eraseKey"));
    connect(eraseKey_, &QPushButton::clicked, this, &NumberPad::onEraseClicked);
    grid_->addWidget(eraseKey_, 3, 0);
    grid_->addWidget(digitKeys_[0], 3, 1);
    setZoom(zoom);
}

QPushButton* NumberPad::makeKey(const QString& caption, const QString& name)
{
    auto* key = new QPushButton(caption, this);
    key->setObjectName(name);
    // The field keeps the focus, its selection and its cursor: a key types where the field
    // stands, and the keyboard still types there.
    key->setFocusPolicy(Qt::NoFocus);
    key->setAutoDefault(false);
    return key;
}

QPushButton* NumberPad::addEnterKey(const QString& caption)
{
    if (!enterKey_) {
        enterKey_ = makeKey(caption, QStringLiteral("enterKey"));
        connect(enterKey_, &QPushButton::clicked, this, &NumberPad::onEnterClicked);
        grid_->addWidget(enterKey_, 3, 2);
        setZoom(zoom_);
    }
    return enterKey_;
}

QPushButton* NumberPad::digitKey(int digit) const
{
    return digit >= 0 && digit <= 9 ? digitKeys_[static_cast<std::size_t>(digit)] : nullptr;
}

void NumberPad::setZoom(double zoom)
{
    zoom_ = zoom;
    const QFont digits = digitFont(zoom);
    const QFont words = wordFont(zoom);
    const int height = scaled(keySize, zoom);
    // Every key as wide as the widest word needs, and never narrower than it is high.
    const QFontMetrics wordMetrics(words);
    int width = height;
    for (QPushButton* key : {eraseKey_, enterKey_})
        if (key)
            width = std::max(width, wordMetrics.horizontalAdvance(key->text()) +
                                        2 * scaled(keySpacing, zoom));
    for (QPushButton* key : digitKeys_) {
        key->setFont(digits);
        key->setFixedSize(width, height);
    }
    for (QPushButton* key : {eraseKey_, enterKey_}) {
        if (!key)
            continue;
        key->setFont(words);
        key->setFixedSize(width, height);
    }
    const int spacing = scaled(keySpacing, zoom);
    grid_->setSpacing(spacing);
    const int margin = isWindow() ? spacing : 0;
    grid_->setContentsMargins(margin, margin, margin, margin);
    grid_->setSizeConstraint(QLayout::SetFixedSize);
    grid_->activate();
}

void NumberPad::onDigitClicked(int digit)
{
    field_->insert(QString::number(digit));
}

void NumberPad::onEraseClicked()
{
    field_->backspace();
}

// Given to the field as the keyboard gives it, so that the field does with it what it does with
// Enter, and passes it on as it does.
void NumberPad::onEnterClicked()
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(field_, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(field_, &release);
}

} // namespace tarvelio::ui
