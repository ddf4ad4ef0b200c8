#pragma once
// Qt's own interface texts in the language chosen: the standard buttons of message boxes
// (Yes, No, OK, Cancel, Save ...), the file dialogs and the edit boxes' context menus come
// from Qt's translations, which are found by the locale the language file names.

#include <QString>

class QObject;

// Qt's translation for the chosen language file's locale, installed for the whole program and
// owned by owner, in place of one installed before for the same owner. False, with Qt's
// own English texts left in force, when Qt has no translation for that locale in folder
// (empty: where Qt keeps its translations).
bool InstallQtTranslation(QObject &owner, const QString &folder = QString());
