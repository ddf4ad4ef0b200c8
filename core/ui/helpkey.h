#pragma once
// The F1 key of a window: opens the help window at the window's section; a guide that
// cannot be read is reported in a message box over the window.

#include "core/base/help.h"

class QWidget;

void SetHelpKey(QWidget *window, THelpContext context);
