#pragma once
// The card windows' tests: the settings in a fresh temporary folder, so that no test reads
// what another wrote, and the Simplified Chinese texts, which the loom's people know and
// these tests read.

#include "core/settings/sharedstate.h"
#include "shippedlanguage.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

class TCardWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folders().SettingsDir = m_dir.path() + "/";
        Folders().ConfigIniPath = m_dir.filePath(QStringLiteral("Config.Ini"));
        if (m_chinese)
            ChooseShippedLanguage(TShippedLanguage::SimplifiedChinese);
    }
    // Tests that choose the language themselves.
    void keepLanguage() { m_chinese = false; }

    QTemporaryDir m_dir;

private:
    bool m_chinese = true;
};
