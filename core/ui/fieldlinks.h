#pragma once
// Field links: a window's boxes tied to the fields of the record they show. One table then
// fills the boxes from a record (ShowFields) and reads the record back (ReadFields), where
// a pair of functions would name every field twice and could drift apart.

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

template <class TRecord> class TFieldLink {
public:
    // A whole-number field in a spin box. A value beyond the box's range is brought within
    // it, as QSpinBox does, so a damaged settings file still opens.
    template <std::integral TValue>
    TFieldLink(QSpinBox *box, TValue TRecord::*field)
        : m_show([box, field](const TRecord &record) { box->setValue(int(record.*field)); })
        , m_read([box, field](TRecord &record) { record.*field = TValue(box->value()); })
    {
    }
    TFieldLink(QDoubleSpinBox *box, double TRecord::*field)
        : m_show([box, field](const TRecord &record) { box->setValue(record.*field); })
        , m_read([box, field](TRecord &record) { record.*field = box->value(); })
    {
    }
    // A yes-or-no field in a check box (or a radio button).
    TFieldLink(QAbstractButton *box, bool TRecord::*field)
        : m_show([box, field](const TRecord &record) { box->setChecked(record.*field); })
        , m_read([box, field](TRecord &record) { record.*field = box->isChecked(); })
    {
    }
    // Any other field: show takes the field's value to the window, read gives it back.
    template <class TValue, class TShow, class TRead>
    TFieldLink(TValue TRecord::*field, TShow show, TRead read)
        : m_show([field, show = std::move(show)](const TRecord &record) { show(record.*field); })
        , m_read([field, read = std::move(read)](TRecord &record) { record.*field = read(); })
    {
    }

    void Show(const TRecord &record) const { m_show(record); }
    void Read(TRecord &record) const { m_read(record); }

private:
    std::function<void(const TRecord &)> m_show;
    std::function<void(TRecord &)> m_read;
};

template <class TRecord> using TFieldLinks = std::vector<TFieldLink<TRecord>>;

// The boxes show record's fields, in the links' order.
template <class TRecord> void ShowFields(const TFieldLinks<TRecord> &links, const TRecord &record)
{
    for (const TFieldLink<TRecord> &link : links)
        link.Show(record);
}

// The linked fields of record take the boxes' values; the others keep theirs.
template <class TRecord> void ReadFields(const TFieldLinks<TRecord> &links, TRecord &record)
{
    for (const TFieldLink<TRecord> &link : links)
        link.Read(record);
}
