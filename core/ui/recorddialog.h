#pragma once
// TRecordDialog: a dialog that edits one settings record. Its boxes are linked to the
// record's fields (core/ui/fieldlinks.h): the caller fills it with SetValues and reads the
// record back with Values; the dialog itself only builds its boxes and links them.

#include "core/ui/fieldlinks.h"

#include <QDialog>

#include <utility>

template <class TRecord> class TRecordDialog : public QDialog {
public:
    void SetValues(const TRecord &values) { ShowFields(m_links, values); }
    // The linked fields as the boxes hold them; the others as a new record has them.
    TRecord Values() const
    {
        TRecord values;
        ReadFields(m_links, values);
        return values;
    }

protected:
    using QDialog::QDialog;
    void linkFields(TFieldLinks<TRecord> links) { m_links = std::move(links); }

private:
    TFieldLinks<TRecord> m_links;
};
