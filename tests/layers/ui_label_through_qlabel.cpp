// Must not compile: a self-sizing label is no QLabel to its users, so QLabel::setText, which
// would change the text without fitting the label to it, cannot be reached through a QLabel*.
#include "Controls.h"

void probe(tarvelio::ui::AutoSizeLabel* label)
{
    QLabel* asLabel = label;
    asLabel->setText(QStringLiteral("1101"));
}
