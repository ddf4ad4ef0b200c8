#pragma once
// The "save the changes?" question as a message box over owner: Yes, No and Cancel, Yes
// the default; closing the box is Cancel.

#include "core/base/saveanswer.h"

class QString;
class QWidget;

TSaveAnswer AskSaveInMessageBox(QWidget *owner, const QString &text, const QString &caption);
