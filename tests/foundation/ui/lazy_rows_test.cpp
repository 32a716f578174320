// A long list made as it is scrolled: the first rows at once, a few batches whatever the length,
// more as the end comes near, the rows already made kept when the list changes.
#include "tests/support/drain_events.h"
#include "tests/support/screen_kit.h"
#include "velmora_foundation/ui/lazy_rows.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// A scroll area 400 high over a column of 30-pixel rows keyed "row-" + index.
struct Rig
{
    std::unique_ptr<QScrollArea> scroll = std::make_unique<QScrollArea>();
    QWidget* list{nullptr};
    QVBoxLayout* rows{nullptr};
    LazyRows* lazy{nullptr};
    QList<int> added;

    Rig()
    {
        scroll->setWidgetResizable(true);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        list = new QWidget;
        rows = new QVBoxLayout(list);
        rows->setSpacing(0);
        column->addWidget(list);
        column->addStretch(1);
        scroll->setWidget(page);
        scroll->resize(300, 400);
        lazy = new LazyRows(list, [this](int index) {
            added.append(index);
            auto* row = new QLabel(QStringLiteral("Row %1").arg(index));
            row->setObjectName(QStringLiteral("row-%1").arg(index));
            row->setFixedHeight(30);
            rows->insertWidget(index, row);
        });
    }
    int made() const { return madeIn(scroll.get(), QStringLiteral("row-\\d+")); }
    void toEnd() const { scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum()); }
};

} // namespace

class LazyRowsTest : public QObject
{
    Q_OBJECT

private slots:
    // 2,000 rows: the first batch at once, in order, the first row on screen; no more than a few
    // screens' worth however long it waits; each scroll to the end brings the next batch, until
    // the last row.
    void madeAsScrolled()
    {
        Rig t;
        t.lazy->setCount(2000);
        QCOMPARE(t.made(), LazyRows::batch);
        t.scroll->show();
        drainPostedEvents();
        QVERIFY(t.scroll->findChild<QLabel*>(QStringLiteral("row-0"))->isVisible());
        QVERIFY2(t.made() <= 2 * LazyRows::batch, qPrintable(QString::number(t.made())));
        const int first = t.made();
        t.toEnd();
        QTRY_VERIFY(t.made() > first);
        for (int round = 0; round < 200 && t.lazy->made() < 2000; ++round) {
            t.toEnd();
            drainPostedEvents();
        }
        QCOMPARE(t.made(), 2000);
        QCOMPARE(t.added.size(), 2000);
        QCOMPARE(t.added.last(), 1999);
    }

    // A window taller than the first batch: made until the screen is full and a screen more.
    void fillsATallWindow()
    {
        Rig t;
        t.scroll->resize(300, 2000);
        t.lazy->setCount(2000);
        t.scroll->show();
        QTRY_VERIFY(t.made() * 30 >= 2 * 2000 - 100);
        drainPostedEvents();
        QVERIFY(t.made() < 200);
    }

    // A new count keeps the rows made (the caller updates them) and adds only what is missing; a
    // shorter list makes nothing again; a short list is made whole.
    void newCountKeepsWhatWasMade()
    {
        Rig t;
        t.lazy->setCount(100);
        t.added.clear();
        t.lazy->setCount(120);
        QVERIFY(t.added.isEmpty());
        QCOMPARE(t.lazy->made(), LazyRows::batch);
        t.lazy->setCount(10);
        QCOMPARE(t.lazy->made(), 10);
        t.lazy->setCount(12);
        QCOMPARE(t.added, (QList<int>{10, 11}));
    }

    // Outside any scroll area, only the first batch.
    void withoutScrollAreaOneBatch()
    {
        QWidget list;
        int made = 0;
        auto* lazy = new LazyRows(&list, [&made](int) { ++made; });
        lazy->setCount(2000);
        list.show();
        drainPostedEvents();
        QCOMPARE(made, LazyRows::batch);
    }
};

QTEST_MAIN(LazyRowsTest)
#include "lazy_rows_test.moc"
