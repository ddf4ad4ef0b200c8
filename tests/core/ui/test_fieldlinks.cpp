/*
 * Tests TFieldLinks, which pairs each box of a window with one member of a record. ShowFields
 * copies the record's members into their boxes. ReadFields writes the boxes back into a record it
 * is given and leaves members without a box as they were. TRecordDialog wraps the same links:
 * linkFields sets them up, SetValues shows a record, and Values reads one back. In the tested
 * dialog, members without a box come from a new default record.
 */
#include "core/ui/fieldlinks.h"
#include "core/ui/recorddialog.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The start values differ from every value the tests show, so a member that is never written back
// stays visible.
struct TSample {
    std::int32_t Count = 5;
    std::int16_t Small = 2;
    double Density = 1.5;
    bool Filled = false;
    QString Name = QStringLiteral("first");
    int Unlinked = 77;
    bool operator==(const TSample &) const = default;
};

// The boxes of a window showing TSample; Unlinked has no box.
struct SampleBoxes {
    QWidget window;
    QSpinBox *count = new QSpinBox(&window);
    QSpinBox *small = new QSpinBox(&window);
    QDoubleSpinBox *density = new QDoubleSpinBox(&window);
    QCheckBox *filled = new QCheckBox(&window);
    QLineEdit *name = new QLineEdit(&window);
    TFieldLinks<TSample> links;

    SampleBoxes()
    {
        count->setRange(1, 10);
        small->setRange(-3, 3);
        // With one decimal the box rounds what it is shown, so a read can differ from the value
        // put in.
        density->setDecimals(1);
        density->setRange(0.0, 100.0);
        // Name is linked through a pair of functions that show and read its text, not through a
        // box.
        auto showName = [this](const QString &text) { name->setText(text); };
        auto readName = [this] { return name->text(); };
        links = { { count, &TSample::Count }, { small, &TSample::Small }, { density, &TSample::Density },
            { filled, &TSample::Filled }, { &TSample::Name, showName, readName } };
    }
    // The record that the boxes are read into decides the unlinked members. It defaults to a new
    // TSample, so Unlinked reads back as 77.
    TSample read(TSample record = {}) const
    {
        ReadFields(links, record);
        return record;
    }
};

class TSampleDialog : public TRecordDialog<TSample> {
public:
    TSampleDialog()
    {
        auto *count = new QSpinBox(this);
        // The range reaches 1000, so the shown 300 comes back unclamped.
        count->setRange(0, 1000);
        auto *filled = new QCheckBox(this);
        linkFields({ { count, &TSample::Count }, { filled, &TSample::Filled } });
    }
};

} // namespace

TEST(FieldLinks, ShowThenReadGivesEveryLinkedFieldBackAndLeavesTheOthers)
{
    SampleBoxes boxes;
    // Every member differs from its default, so each box must carry the value both ways.
    const TSample shown { 9, -2, 42.5, true, QStringLiteral("second"), 1 };
    ShowFields(boxes.links, shown);
    EXPECT_EQ(boxes.count->value(), 9);
    EXPECT_EQ(boxes.small->value(), -2);
    EXPECT_DOUBLE_EQ(boxes.density->value(), 42.5);
    EXPECT_TRUE(boxes.filled->isChecked());
    EXPECT_EQ(boxes.name->text(), QStringLiteral("second"));

    TSample expected = shown;
    expected.Unlinked = 77;
    EXPECT_EQ(boxes.read(), expected) << "a field without a box keeps the record's value";
    TSample start;
    start.Unlinked = -4;
    EXPECT_EQ(boxes.read(start).Unlinked, -4);
}

TEST(FieldLinks, ValuesBeyondABoxAreHeldToItsRange)
{
    struct Case {
        std::int32_t count;
        std::int16_t small;
        double density;
        std::int32_t countRead;
        std::int16_t smallRead;
        double densityRead;
    } cases[] = {
        { 0, -4, -1.0, 1, -3, 0.0 },
        { 11, 4, 100.5, 10, 3, 100.0 },
        { 1, -3, 0.04, 1, -3, 0.0 },
        { 10, 3, 3.26, 10, 3, 3.3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        // Fresh boxes for each case, so no value from an earlier case is read back.
        SampleBoxes boxes;
        TSample shown;
        shown.Count = c.count;
        shown.Small = c.small;
        shown.Density = c.density;
        ShowFields(boxes.links, shown);
        const TSample read = boxes.read();
        EXPECT_EQ(read.Count, c.countRead);
        EXPECT_EQ(read.Small, c.smallRead);
        EXPECT_DOUBLE_EQ(read.Density, c.densityRead);
    }
}

TEST(FieldLinks, ARecordDialogShowsAndReadsItsRecord)
{
    TSampleDialog dialog;
    TSample values;
    values.Count = 300;
    values.Filled = true;
    values.Name = QStringLiteral("not linked");
    dialog.SetValues(values);
    const TSample read = dialog.Values();
    EXPECT_EQ(read.Count, 300);
    EXPECT_TRUE(read.Filled);
    EXPECT_EQ(read.Name, TSample().Name) << "the fields without a box are a new record's";
}
