// The screen checks every screen test relies on, each shown a fault it must see and its look-alike
// that is no fault: a text cut by a parent of fixed size or by a view that does not scroll its
// way, but not one a view scrolls to; a text alone on its line at the end of it in either
// direction, but not one centred, one kept to the end, or one that fills its line; a chart
// whose labels read backwards or leave it; a text shortened with an ellipsis, a drop-down, a
// view's row or a tab cut short, a button's text pushed to its end; a blank picture.
#include "tests/support/screens.h"
#include "velmora_foundation/ui/chart_labels.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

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

// A chart that paints the hours 0, 6, 12... in `boxes` (the first hour in the first box) and says
// where it put them: in the order of the hours, or in the order it painted them, left to right.
class Chart : public QWidget, public ChartLabels
{
public:
    Chart(QList<QRectF> boxes, bool toldLeftToRight) : m_boxes(std::move(boxes)), m_toldLeftToRight(toldLeftToRight)
    {
        setObjectName(QStringLiteral("chart"));
        resize(300, 100);
    }
    QList<QRectF> labelRects() const override
    {
        QList<QRectF> told = m_boxes;
        if (m_toldLeftToRight)
            std::sort(told.begin(), told.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        return told;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (qsizetype i = 0; i < m_boxes.size(); ++i)
            painter.drawText(m_boxes[i], Qt::AlignCenter | Qt::TextDontClip, QString::number(6 * i));
    }

private:
    QList<QRectF> m_boxes;
    bool m_toldLeftToRight;
};

// A screen of one widget that shows a fault, or the same widget done right.
using Build = std::function<QWidget*(QWidget& page)>;

QLabel* labelOn(QWidget& page, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("shown"));
    auto* column = new QVBoxLayout(&page);
    column->addWidget(label);
    return label;
}

const QString kLongName = QStringLiteral("Tomatoes crushed in their own juice");

} // namespace

Q_DECLARE_METATYPE(Build)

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
        // Qt::AlignTrailing is Qt::AlignRight: a label puts it at the end of its text's own direction,
        // the right for a number in both directions, so at the end in French and the start in Arabic.
        QTest::newRow("a number at its own end, in French")
            << Qt::LeftToRight << QStringLiteral("12/500") << int(Qt::AlignTrailing | Qt::AlignVCenter) << true;
        QTest::newRow("a number at its own end, in Arabic")
            << Qt::RightToLeft << QStringLiteral("12/500") << int(Qt::AlignTrailing | Qt::AlignVCenter) << false;
        QTest::newRow("Arabic put on the right, not absolutely, in Arabic")
            << Qt::RightToLeft << arabic << int(Qt::AlignRight | Qt::AlignVCenter) << true;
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
    // end, each inside it, and hours growing in reading order, whatever order it tells them in.
    void aChartReadsFromItsStart_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QList<QRectF>>("labels");
        QTest::addColumn<bool>("toldLeftToRight");
        QTest::addColumn<QString>("fault");
        const QRectF first(0, 80, 40, 16);
        const QRectF middle(130, 80, 40, 16);
        const QRectF last(260, 80, 40, 16);
        const QList<QRectF> forwards{first, middle, last};
        const QList<QRectF> backwards{last, middle, first};
        QTest::newRow("left to right") << Qt::LeftToRight << forwards << false << QString();
        QTest::newRow("right to left") << Qt::RightToLeft << backwards << false << QString();
        QTest::newRow("right to left, told left to right") << Qt::RightToLeft << backwards << true
                                                           << QStringLiteral("chart: the first label is not at the "
                                                                             "right and the last at the left");
        QTest::newRow("backwards") << Qt::LeftToRight << backwards << false
                                   << QStringLiteral(
                                          "chart: the first label is not at the left and the last at the right");
        QTest::newRow("backwards, told in painted order")
            << Qt::LeftToRight << backwards << true << QStringLiteral("chart: reads backwards: 12, 6, 0");
        QTest::newRow("mirrored in Arabic")
            << Qt::RightToLeft << forwards << false
            << QStringLiteral("chart: the first label is not at the right and the last at the left");
        QTest::newRow("a label past its edge")
            << Qt::LeftToRight << QList<QRectF>{first, middle, last.translated(20, 0)} << false
            << QStringLiteral("chart: label 2 outside the chart");
        QTest::newRow("one label") << Qt::LeftToRight << QList<QRectF>{middle} << false << QString();
    }
    void aChartReadsFromItsStart()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QList<QRectF>, labels);
        QFETCH(bool, toldLeftToRight);
        QFETCH(QString, fault);
        QWidget page;
        auto* chart = new Chart(labels, toldLeftToRight);
        chart->setParent(&page);
        chart->setLayoutDirection(direction);
        page.resize(300, 100);
        page.show();
        QCOMPARE(misreadCharts(&page), fault.isEmpty() ? QStringList() : QStringList{fault});
    }

    // Each fault is read from what the widget draws, and where: a text shortened by the code that
    // set it, a text aligned "right" that an Arabic screen draws on the left, a drop-down, a view's
    // row or a tab cut short, a button's text pushed to the end by a style sheet. Each has its look-
    // alike done right, which is no fault.
    void theCheckReadsWhatIsDrawn_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<QString>("fault");
        const QString arabic = QStringLiteral("مواد أولية");
        QTest::newRow("a label shortened by its code")
            << Build([](QWidget& page) {
                   QLabel* label = labelOn(page, {});
                   label->setFixedWidth(120);
                   label->setText(label->fontMetrics().elidedText(kLongName, Qt::ElideRight, label->width()));
                   return label;
               })
            << QStringLiteral("shown: \"%1\" shortened to \"%1\"")
                   .arg(QFontMetrics(QFont()).elidedText(kLongName, Qt::ElideRight, 120));
        QTest::newRow("a label of its own ending with an ellipsis")
            << Build([](QWidget& page) { return labelOn(page, QStringLiteral("Loading…")); }) << QString();
        QTest::newRow("a label whole") << Build([](QWidget& page) { return labelOn(page, kLongName); }) << QString();
        QTest::newRow("an Arabic label put on the right, not absolutely, in Arabic") << Build([arabic](QWidget& page) {
            page.setLayoutDirection(Qt::RightToLeft);
            QLabel* label = labelOn(page, arabic);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return label;
        }) << QStringLiteral("shown: \"%1\" on the left in a right-to-left screen").arg(arabic);
        QTest::newRow("an Arabic label at its start, in Arabic") << Build([arabic](QWidget& page) {
            page.setLayoutDirection(Qt::RightToLeft);
            QLabel* label = labelOn(page, arabic);
            label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
            return label;
        }) << QString();
        QTest::newRow("a drop-down 90 pixels wide") << Build([](QWidget& page) {
            auto* box = new QComboBox(&page);
            box->setObjectName(QStringLiteral("shown"));
            box->addItem(kLongName);
            box->setGeometry(0, 0, 90, box->sizeHint().height());
            return box;
        }) << QStringLiteral("cut");
        QTest::newRow("a drop-down wide enough") << Build([](QWidget& page) {
            auto* box = new QComboBox(&page);
            box->addItem(kLongName);
            box->setGeometry(QRect(QPoint(), box->sizeHint()));
            return box;
        }) << QString();
        QTest::newRow("a view's row shortened") << Build([](QWidget& page) {
            auto* list = new QTreeWidget(&page);
            list->setObjectName(QStringLiteral("shown"));
            list->setHeaderHidden(true);
            list->setRootIsDecorated(false);
            list->addTopLevelItem(new QTreeWidgetItem(QStringList{kLongName}));
            list->setGeometry(0, 0, 90, 120);
            return list;
        }) << QStringLiteral("shortened");
        QTest::newRow("a view's row whole") << Build([](QWidget& page) {
            auto* list = new QTreeWidget(&page);
            list->setHeaderHidden(true);
            list->setRootIsDecorated(false);
            list->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Salt")}));
            list->setGeometry(0, 0, 90, 120);
            return list;
        }) << QString();
        QTest::newRow("a tab shortened") << Build([](QWidget& page) {
            auto* tabs = new QTabBar(&page);
            tabs->setObjectName(QStringLiteral("shown"));
            tabs->setElideMode(Qt::ElideRight);
            tabs->setExpanding(false);
            tabs->addTab(kLongName);
            tabs->setGeometry(0, 0, 90, tabs->sizeHint().height());
            return tabs;
        }) << QStringLiteral("shortened");
        QTest::newRow("a button's text pushed to its end by a style sheet") << Build([](QWidget& page) {
            auto* button = new QPushButton(QStringLiteral("Save"), &page);
            button->setObjectName(QStringLiteral("shown"));
            button->setStyleSheet(QStringLiteral("QPushButton { text-align: right; padding: 4px; }"));
            button->setGeometry(0, 0, 200, 40);
            return button;
        }) << QStringLiteral("shown: \"Save\" on the right in a left-to-right screen");
        QTest::newRow("a button's text at its start by a style sheet") << Build([](QWidget& page) {
            auto* button = new QPushButton(QStringLiteral("Save"), &page);
            button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 4px; }"));
            button->setGeometry(0, 0, 200, 40);
            return button;
        }) << QString();
    }
    void theCheckReadsWhatIsDrawn()
    {
        QFETCH(Build, build);
        QFETCH(QString, fault);
        QWidget page;
        page.resize(400, 160);
        build(page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QStringList found = screenFaults(&page);
        if (fault.isEmpty()) {
            QCOMPARE(found, QStringList());
        } else {
            QCOMPARE(found.size(), 1);
            QVERIFY2(found.first().startsWith(QStringLiteral("shown: ")) && found.first().contains(fault),
                     qPrintable(found.first()));
        }
    }

    // A rendered picture shows something: a blank one is a screen or a ticket that drew nothing.
    void aPictureShowsSomething_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QString>("fault");
        QImage paper(200, 80, QImage::Format_RGB32);
        paper.fill(Qt::white);
        QTest::newRow("blank") << paper << QStringLiteral("nothing drawn");
        QTest::newRow("no picture") << QImage() << QStringLiteral("no picture");
        {
            QPainter painter(&paper);
            painter.drawText(QPoint(20, 50), QStringLiteral("Total 1 250 DA"));
        }
        QTest::newRow("a text") << paper << QString();
    }
    void aPictureShowsSomething()
    {
        QFETCH(QImage, picture);
        QFETCH(QString, fault);
        QCOMPARE(screen_checks::pictureFaults(picture), fault.isEmpty() ? QStringList() : QStringList{fault});
        QCOMPARE(saveScreen(picture, QStringLiteral("screen_checks_picture")), fault.isEmpty());
    }
};

QTEST_MAIN(ScreenChecksTest)
#include "screen_checks_test.moc"
