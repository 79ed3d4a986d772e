#pragma once
// An on-screen number pad for a one-line field, for a finger on a touch screen or a board.

#include <QWidget>

#include <array>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace tarvelio::ui {

// Large keys "1" to "9", "0" and "Effacer" that type into `field` as its keyboard would: a digit
// replaces the selected text or goes in at the cursor, "Effacer" takes the selection away, or
// the character before the cursor. The keys are plain push buttons (their caption is their
// accessible name) that never take the focus, so the field keeps it, with its selection and
// cursor, and the keyboard still types into it. A key tapped twice quickly types twice.
//
// Laid out as a telephone's pad: 1 2 3 / 4 5 6 / 7 8 9 / Effacer 0, and the Enter key, when
// added, after the 0. Each key is at least keySize pixels square times the zoom: 48 px at 100 %
// is the smallest touch target of the usual touch guidelines (48 dp on Android, above WCAG's
// 44 px), about 12.7 mm at 96 dpi, room for a child's fingertip; every key is as wide as the
// word keys' captions need. The keys stand keySpacing apart, so that a finger meets one key.
class NumberPad : public QWidget
{
    Q_OBJECT
public:
    static constexpr int keySize = 48;
    static constexpr int keySpacing = 6;

    NumberPad(QLineEdit* field, double zoom, QWidget* parent = nullptr);

    // Adds the key, captioned `caption`, that sends the field Enter as the keyboard's Enter
    // does (the field's returnPressed follows). There is at most one.
    QPushButton* addEnterKey(const QString& caption);

    // Draws the keys at `zoom`; as a window of its own, the pad has a margin of keySpacing too.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }

    QLineEdit* field() const { return field_; }
    QPushButton* digitKey(int digit) const;
    QPushButton* eraseKey() const { return eraseKey_; }
    // nullptr until added.
    QPushButton* enterKey() const { return enterKey_; }

private:
    QPushButton* makeKey(const QString& caption, const QString& name);
    void onDigitClicked(int digit);
    void onEraseClicked();
    void onEnterClicked();

    QLineEdit* field_;
    double zoom_ = 1.0;
    QGridLayout* grid_;
    std::array<QPushButton*, 10> digitKeys_{};
    QPushButton* eraseKey_ = nullptr;
    QPushButton* enterKey_ = nullptr;
};

} // namespace tarvelio::ui
