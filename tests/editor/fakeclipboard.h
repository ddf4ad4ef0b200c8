#pragma once
// A clipboard of the tests' own in place of the system's: what a grid copies stays here for
// the test to read, and nothing another program does reaches it.

#include "editor/floating/gridclipboard.h"

#include <QMimeData>

#include <memory>

struct TFakeClipboard : TGridClipboard {
    std::unique_ptr<QMimeData> Data;
    const QMimeData *MimeData() const override { return Data.get(); }
    void SetMimeData(QMimeData *data) override { Data.reset(data); }
};
