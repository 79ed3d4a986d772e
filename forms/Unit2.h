#pragma once
// The author window: a credit and a button that hides it again. Created hidden at start and
// kept for the whole run; closing it only hides it.

#include <QWidget>

class QPushButton;

namespace ui {
class AutoSizeLabel;
}

class TForm2 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    // Shows the window and brings it to the front. The first time, it is centred over
    // `principal`; later showings keep the place where it was left.
    void montrer(const QWidget* principal);

    void Button1Click();

    ui::AutoSizeLabel* Label1;
    ui::AutoSizeLabel* Label2;
    QPushButton* Button1;

private:
    bool dejaMontre_ = false;
};
