/*
 * A group box of radio buttons held in an exclusive QButtonGroup. Each button's id is its position
 * (0, 1, 2 …), so ItemIndex and SetItemIndex both work in positions. One constructor takes the
 * visible texts. The other takes only a name and a count, names each button after the group, and
 * leaves the texts to SetTexts. DeleteItem moves the later ids down so the ids stay dense. Each
 * click is passed on as itemChosen with the clicked button's id.
 */
#include "weave/ui/radiogroup.h"

#include "core/ui/namedwidget.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString &title, const QStringList &items, QWidget *parent)
    : QGroupBox(title, parent)
    , m_group(new QButtonGroup(this))
    , m_layout(new QVBoxLayout(this))
{
    for (const QString &text : items) {
        auto *button = new QRadioButton(text, this);
        // The id is the number of buttons before this one is added, so it equals the button's
        // position.
        m_group->addButton(button, m_group->buttons().size());
        m_layout->addWidget(button);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::itemChosen);
}

TRadioGroup::TRadioGroup(const char *objectName, int items, QWidget *parent)
    : QGroupBox(parent)
    , m_group(new QButtonGroup(this))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QString::fromLatin1(objectName));
    for (int i = 0; i < items; ++i) {
        auto *button = NewNamed<QRadioButton>(objectName + QStringLiteral("Item%1").arg(i), this);
        m_group->addButton(button, i);
        m_layout->addWidget(button);
    }
    // A group built by count starts with its first item chosen, or with none when the count is 0.
    SetItemIndex(0);
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::itemChosen);
}

int TRadioGroup::Count() const
{
    return int(m_group->buttons().size());
}

int TRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton *button = m_group->button(index)) {
        button->setChecked(true);
        return;
    }
    if (QAbstractButton *checked = m_group->checkedButton()) {
        // An exclusive group will not let its checked button be unchecked, so exclusivity is
        // lifted for a moment. An index with no button therefore leaves nothing chosen, and
        // ItemIndex then returns -1.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

QRadioButton *TRadioGroup::Item(int index) const
{
    return qobject_cast<QRadioButton *>(m_group->button(index));
}

void TRadioGroup::DeleteItem(int index)
{
    QAbstractButton *gone = m_group->button(index);
    if (!gone)
        return;
    const bool wasChosen = gone->isChecked();
    const int chosen = ItemIndex();
    m_group->removeButton(gone);
    delete gone;
    // Renumber the buttons after it.
    const int count = Count() + 1;
    for (int id = index + 1; id < count; ++id)
        m_group->setId(m_group->button(id), id - 1);
    // If the deleted item was chosen, nothing is chosen afterwards. A chosen item after it already
    // has its lower id, so this call only checks that same button again.
    if (wasChosen)
        SetItemIndex(-1);
    else if (chosen > index)
        SetItemIndex(chosen - 1);
}

void TRadioGroup::SetTexts(const QString &title, const QStringList &items)
{
    setTitle(title);
    // Texts beyond the last button are skipped, and buttons past the end of the list keep their
    // text.
    for (int i = 0; i < items.size(); ++i)
        if (QAbstractButton *button = m_group->button(i))
            button->setText(items[i]);
}
