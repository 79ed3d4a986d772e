// Must not compile: naming QLabel's own setText on a self-sizing label does not reach it either.
#include "Controls.h"

void probe(tarvelio::ui::AutoSizeLabel* label)
{
    label->QLabel::setText(QStringLiteral("1101"));
}
