/*
 * Loads the scanner library once by name and interface version, looks up every entry the program
 * calls, and keeps the outcome for the rest of the run. openLibrary does the loading into a
 * TOpened; SaneLibrary keeps that in a function-local static, so the first call loads and every
 * later call returns the same entries or the same stored message.
 */
#include "shell/sanelibrary.h"

#include "core/base/error.h"

#include <QLibrary>

namespace {

struct TOpened {
    TSaneLibrary Entries;
    bool Complete = false;
    QString Error;
};

template <typename TEntry> bool resolve(QLibrary &library, const char *name, TEntry &entry)
{
    entry = reinterpret_cast<TEntry>(library.resolve(name));
    return entry != nullptr;
}

TOpened openLibrary()
{
    TOpened opened;
    // The soname of SANE's first interface version, as the development package links it.
    QLibrary library(QStringLiteral("sane"), 1);
    if (!library.load()) {
        opened.Error = library.errorString();
        return opened;
    }
    TSaneLibrary &e = opened.Entries;
    // The && chain stops at the first entry that is not found, leaving Complete false and the
    // loader's message from that failed lookup in Error.
    opened.Complete = resolve(library, "sane_init", e.Init) && resolve(library, "sane_exit", e.Exit)
        && resolve(library, "sane_get_devices", e.GetDevices) && resolve(library, "sane_open", e.Open)
        && resolve(library, "sane_close", e.Close) && resolve(library, "sane_start", e.Start)
        && resolve(library, "sane_get_parameters", e.GetParameters) && resolve(library, "sane_read", e.Read)
        && resolve(library, "sane_cancel", e.Cancel) && resolve(library, "sane_strstatus", e.StatusText);
    if (!opened.Complete)
        opened.Error = library.errorString();
    // The QLibrary object goes out of scope here, but its destructor does not unload the library,
    // so the resolved entries stay callable.
    return opened;
}

} // namespace

const TSaneLibrary *SaneLibrary(QString *error)
{
    static const TOpened opened = openLibrary();
    if (!opened.Complete) {
        Fail(error, opened.Error);
        return nullptr;
    }
    return &opened.Entries;
}
