#pragma once
// The large language file of the settings benchmark, shared with the test that holds its
// lookups to one parse: 15 MB in sections of 100 texts, "[Section<s>]" with keys "Key_<k>"
// numbered on across the sections, each text "Caption text of key number <k>".

#include <QByteArray>

#include <cstdio>

namespace bench {

// The file's text; `keys` is set to the number of keys written.
inline QByteArray BigLanguageText(int &keys)
{
    QByteArray text;
    text.reserve(16 * 1024 * 1024);
    keys = 0;
    char line[96];
    for (int section = 0; text.size() < 15 * 1024 * 1024; ++section) {
        text.append(line, std::snprintf(line, sizeof line, "[Section%d]\n", section));
        for (int k = 0; k < 100; ++k, ++keys)
            text.append(line,
                std::snprintf(line, sizeof line, "Key_%d='Caption text of key number %d'\n", keys, keys));
    }
    return text;
}

} // namespace bench
