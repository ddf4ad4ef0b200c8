#pragma once
// TSaneLibrary: the scanner library (SANE), opened with the first scan rather than linked
// into the program. The library and the libraries it brings (USB, XML, device events) cost
// every start their loading, while most sessions never scan. The library stays open for
// the rest of the run once opened: its backends keep state between sessions.

#include <QString>

#include <sane/sane.h>

struct TSaneLibrary {
    decltype(&sane_init) Init = nullptr;
    decltype(&sane_exit) Exit = nullptr;
    decltype(&sane_get_devices) GetDevices = nullptr;
    decltype(&sane_open) Open = nullptr;
    decltype(&sane_close) Close = nullptr;
    decltype(&sane_start) Start = nullptr;
    decltype(&sane_get_parameters) GetParameters = nullptr;
    decltype(&sane_read) Read = nullptr;
    decltype(&sane_cancel) Cancel = nullptr;
    decltype(&sane_strstatus) StatusText = nullptr;
};

// The library's entries, opened on the first call; null with the loader's message when
// the library is not installed or lacks an entry (every later call gives the same answer).
const TSaneLibrary *SaneLibrary(QString *error = nullptr);
