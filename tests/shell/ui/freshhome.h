#pragma once
// A fresh home for the tests that start the main window as a new user: the data folder is
// new, as for a user starting the program the first time.
#include "core/settings/sharedstate.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

struct TFreshHome {
    QTemporaryDir home;
    QByteArray oldData = qgetenv("XDG_DATA_HOME");
    TFreshHome()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
        QString error;
        EXPECT_TRUE(InitSharedState(QString(), &error)) << error.toStdString();
        QFile::remove(Folders().ConfigIniPath);
    }
    ~TFreshHome() { qputenv("XDG_DATA_HOME", oldData); }
};
