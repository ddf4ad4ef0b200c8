/*
 * Makes a named line edit that takes whole numbers from 0 to max in at most digits characters; the
 * box owns its validator.
 */
#include "editor/ui/digitsbox.h"

#include "core/ui/namedwidget.h"

#include <QIntValidator>
#include <QLineEdit>

QLineEdit *NewDigitsBox(const char *name, int max, int digits, QWidget *parent)
{
    auto *box = NewNamed<QLineEdit>(QLatin1String(name), parent);
    box->setValidator(new QIntValidator(0, max, box));
    box->setMaxLength(digits);
    return box;
}
