// The screen checks every screen test relies on, each shown a fault it must see and its look-alike
// that is no fault: a text cut by a parent of fixed size or by a view that does not scroll its
// way, but not one a view scrolls to; a text alone on its line at the end of it in either
// direction, but not one centred, one meant for the end, or one that fills its line; a chart
// whose labels read backwards or leave it.
#include "tests/support/screens.h"
#include "velmora_foundation/ui/chart_labels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kText = QStringLiteral("Raw materials");

// A label of `width` placed at `x` in a parent 120 pixels wide that lays nothing out.
struct Placed
{
    QWidget parent;
    QLabel* label;

    Placed(int x, int width) : label(new QLabel(kText, &parent))
    {
        label->setObjectName(QStringLiteral("placed"));
        parent.setFixedSize(120, 40);
        label->setGeometry(x, 0, width, 30);
        parent.show();
    }
};

// The same label past the right edge of a scrolling view's content, 120 pixels wide.
struct Scrolled
{
    QScrollArea view;

    explicit Scrolled(Qt::ScrollBarPolicy sideways)
    {
        auto* content = new QWidget;
        content->setFixedSize(400, 40);
        auto* label = new QLabel(kText, content);
        label->setObjectName(QStringLiteral("scrolled"));
        label->setGeometry(260, 0, 140, 30);
        view.setWidget(content);
        view.setHorizontalScrollBarPolicy(sideways);
        view.setFrameShape(QFrame::NoFrame);
        view.resize(120, 80);
        view.show();
    }
};

// A column of `direction` holding one label with `text` aligned `alignment`, and a row holding the
// same label beside another.
struct Column
{
    QWidget page;
    QLabel* alone;
    QLabel* paired;

    Column(Qt::LayoutDirection direction, const QString& text, Qt::Alignment alignment)
    {
        page.setLayoutDirection(direction);
        auto* column = new QVBoxLayout(&page);
        alone = new QLabel(text);
        alone->setObjectName(QStringLiteral("alone"));
        alone->setAlignment(alignment);
        column->addWidget(alone);
        auto* row = new QHBoxLayout;
        paired = new QLabel(text);
        paired->setObjectName(QStringLiteral("paired"));
        paired->setAlignment(alignment);
        row->addWidget(paired, 1);
        row->addWidget(new QLabel(QStringLiteral("42")));
        column->addLayout(row);
        page.resize(400, 100);
        page.show();
    }
};

// Keeps a label at the end of its line in each direction, as a count under a field is.
class AtTheEnd : public QObject
{
public:
    explicit AtTheEnd(QLabel* label) : QObject(label), m_label(label)
    {
        label->installEventFilter(this);
        apply();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::LayoutDirectionChange)
            apply();
        return false;
    }

private:
    void apply()
    {
        m_label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                              (m_label->isRightToLeft() ? Qt::AlignLeft : Qt::AlignRight));
    }
    QLabel* m_label;
};

// A chart that says where it put its labels.
class Chart : public QWidget, public ChartLabels
{
public:
    explicit Chart(QList<QRectF> labels) : m_labels(std::move(labels))
    {
        setObjectName(QStringLiteral("chart"));
        resize(300, 100);
    }
    QList<QRectF> labelRects() const override { return m_labels; }

private:
    QList<QRectF> m_labels;
};

} // namespace

class ScreenChecksTest : public QObject
{
    Q_OBJECT

private slots:
    // A parent of fixed size hides the part of a text past its edge; a text inside it, or a label
    // wider than its parent whose text itself lies inside, is whole.
    void aParentHidesWhatLiesPastItsEdge_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("inside") << 0 << 110 << false;
        QTest::newRow("past the right edge") << 70 << 110 << true;
        QTest::newRow("past the left edge") << -30 << 110 << true;
        QTest::newRow("a wider label, its text inside") << 0 << 400 << false;
    }
    void aParentHidesWhatLiesPastItsEdge()
    {
        QFETCH(int, x);
        QFETCH(int, width);
        QFETCH(bool, hidden);
        Placed placed(x, width);
        QVERIFY(QFontMetrics(placed.label->font()).horizontalAdvance(kText) < 110);
        const QStringList cut = cutTexts(&placed.parent);
        QCOMPARE(cut.isEmpty(), !hidden);
        if (hidden)
            QCOMPARE(cut, QStringList{QStringLiteral("placed: \"%1\" hidden in part by QWidget").arg(kText)});
    }

    // What lies past a scrolling view's edge is scrolled to; past the edge of a view that does not
    // scroll that way (a dialog's column), it is cut.
    void aViewHidesOnlyWhatItDoesNotScrollTo()
    {
        Scrolled scrolling(Qt::ScrollBarAsNeeded);
        QCOMPARE(cutTexts(&scrolling.view), QStringList());
        Scrolled fixed(Qt::ScrollBarAlwaysOff);
        QCOMPARE(cutTexts(&fixed.view),
                 QStringList{QStringLiteral("scrolled: \"%1\" hidden in part by qt_scrollarea_viewport").arg(kText)});
    }

    // A text alone on its line sits where lines start: on the right in Arabic, on the left in
    // French. A label aligns its text by the text's own direction, so a number or a Latin name
    // "at the start" lands on the left in Arabic, and an absolute side stays where it was put.
    void aTextAloneSitsWhereLinesStart_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("misplaced");
        const int start = Qt::AlignLeading | Qt::AlignVCenter;
        const int right = Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter;
        const int left = Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter;
        const QString arabic = QStringLiteral("مواد أولية");
        QTest::newRow("Arabic text at the start") << Qt::RightToLeft << arabic << start << false;
        QTest::newRow("a number at the start, in Arabic") << Qt::RightToLeft << QStringLiteral("182") << start << true;
        QTest::newRow("a Latin name at the start, in Arabic") << Qt::RightToLeft << kText << start << true;
        QTest::newRow("a number put on the right, in Arabic")
            << Qt::RightToLeft << QStringLiteral("182") << right << false;
        QTest::newRow("put on the left, in Arabic") << Qt::RightToLeft << arabic << left << true;
        QTest::newRow("put on the right, in French") << Qt::LeftToRight << kText << right << true;
        QTest::newRow("Arabic at the start, in French") << Qt::LeftToRight << arabic << start << true;
        QTest::newRow("centred") << Qt::RightToLeft << QStringLiteral("182") << int(Qt::AlignCenter) << false;
        QTest::newRow("meant for the end")
            << Qt::LeftToRight << QStringLiteral("12/500") << int(Qt::AlignTrailing | Qt::AlignVCenter) << false;
    }
    void aTextAloneSitsWhereLinesStart()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(bool, misplaced);
        Column column(direction, text, Qt::Alignment(alignment));
        const QStringList found = misplacedTexts(&column.page);
        // Beside another widget, a label's side is the row's to give.
        QCOMPARE(found.size(), misplaced ? 1 : 0);
        if (misplaced)
            QVERIFY2(found.first().startsWith(QStringLiteral("alone: ")), qPrintable(found.first()));
    }

    // A text kept at the end of its line in each direction is meant to be there, and one in a
    // column beside another column shares its lines with it.
    void aTextMeantForTheEndOrBesideAnother()
    {
        for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
            Column column(direction, QStringLiteral("12/500"), Qt::AlignLeading | Qt::AlignVCenter);
            new AtTheEnd(column.alone);
            QCOMPARE(misplacedTexts(&column.page), QStringList());
            QCOMPARE(column.alone->layoutDirection(), direction);
            QVERIFY(!column.alone->testAttribute(Qt::WA_SetLayoutDirection));
        }
        QWidget row;
        auto* line = new QHBoxLayout(&row);
        line->addWidget(new QLabel(QStringLiteral("01/03/2025")), 1);
        auto* amounts = new QVBoxLayout;
        auto* sales = new QLabel(QStringLiteral("24 300 DA"));
        auto* net = new QLabel(QStringLiteral("-25 DA"));
        for (QLabel* amount : {sales, net}) {
            amount->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
            amounts->addWidget(amount);
        }
        line->addLayout(amounts);
        row.resize(400, 60);
        row.show();
        QVERIFY(net->width() - net->sizeHint().width() >= 12);
        QCOMPARE(misplacedTexts(&row), QStringList());
    }

    // A text that fills its line has no side to be on.
    void aTextFillingItsLineHasNoSide()
    {
        Column column(Qt::RightToLeft, QStringLiteral("1234567890"), Qt::AlignLeading | Qt::AlignVCenter);
        column.page.setFixedWidth(column.alone->sizeHint().width() +
                                  2 * column.page.layout()->contentsMargins().left() + 4);
        QTRY_VERIFY(column.alone->width() - column.alone->sizeHint().width() < 12);
        QCOMPARE(misplacedTexts(&column.page), QStringList());
    }

    // A chart reads from the start of its direction: its first label there, its last at the other
    // end, each inside it.
    void aChartReadsFromItsStart_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QList<QRectF>>("labels");
        QTest::addColumn<QString>("fault");
        const QRectF first(0, 80, 40, 16);
        const QRectF middle(130, 80, 40, 16);
        const QRectF last(260, 80, 40, 16);
        QTest::newRow("left to right") << Qt::LeftToRight << QList<QRectF>{first, middle, last} << QString();
        QTest::newRow("right to left") << Qt::RightToLeft << QList<QRectF>{last, middle, first} << QString();
        QTest::newRow("backwards") << Qt::LeftToRight << QList<QRectF>{last, middle, first}
                                   << QStringLiteral(
                                          "chart: the first label is not at the left and the last at the right");
        QTest::newRow("mirrored in Arabic")
            << Qt::RightToLeft << QList<QRectF>{first, middle, last}
            << QStringLiteral("chart: the first label is not at the right and the last at the left");
        QTest::newRow("a label past its edge")
            << Qt::LeftToRight << QList<QRectF>{first, middle, last.translated(20, 0)}
            << QStringLiteral("chart: label 2 outside the chart");
        QTest::newRow("one label") << Qt::LeftToRight << QList<QRectF>{middle} << QString();
    }
    void aChartReadsFromItsStart()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QList<QRectF>, labels);
        QFETCH(QString, fault);
        QWidget page;
        auto* chart = new Chart(labels);
        chart->setParent(&page);
        chart->setLayoutDirection(direction);
        page.resize(300, 100);
        page.show();
        QCOMPARE(misreadCharts(&page), fault.isEmpty() ? QStringList() : QStringList{fault});
    }
};

QTEST_MAIN(ScreenChecksTest)
#include "screen_checks_test.moc"
