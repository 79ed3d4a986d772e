// Compiles: a self-sizing label's text is set through its own setText, which fits the label.
#include "Controls.h"

void probe(tarvelio::ui::AutoSizeLabel* label)
{
    label->setText(QStringLiteral("1101"));
}
