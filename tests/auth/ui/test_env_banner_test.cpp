/*
 * Tests a strip that the banner lays above its content once an asynchronous probe has said that
 * the server is a test server. The fake probe is a coroutine that answers after a short sleep, or
 * later if it is held, and it shares a ProbeLog with the test, which reads the number of calls and
 * the moment of the answer from it. The tests follow the banner from before the answer to after
 * it, with a change of language, very small heights and deletion while the answer is pending. The
 * strip is 24 pixels high, and the content's geometry is checked against that number throughout.
 */
#include "tests/support/screens.h"
#include "velmora_auth/ui/test_env_banner.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <memory>
#include <stdexcept>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// The third outcome is an exception thrown from the coroutine, which the banner has to treat like
// a plain no.
enum class Answer { test, notTest, fails };

// What the probe was asked and whether its answer has been given. A held probe answers only once
// released, so that a test sees the banner before the answer however slow the machine is.
struct ProbeLog
{
    // Counts questions, not answers, and goes up as soon as the probe is called, so it can be
    // checked without waiting.
    int calls{0};
    // Set just before the coroutine ends, also when it ends by throwing, so a wait on it finishes
    // for each kind of answer.
    bool answered{false};
    bool held{false};
};

// The server's answer, a little later, as a real request would give it.
QCoro::Task<bool> answerLater(Answer answer, std::shared_ptr<ProbeLog> log)
{
    // The parameters are taken by value because they must live in the coroutine after the caller
    // has returned; the shared log even outlives a deleted banner. The sleep ensures that the
    // answer does not arrive while the banner is still being built.
    co_await QCoro::sleepFor(20ms);
    while (log->held)
        co_await QCoro::sleepFor(5ms);
    log->answered = true;
    if (answer == Answer::fails)
        throw std::runtime_error("unreachable");
    co_return answer == Answer::test;
}

TestEnvBanner::Probe probeOf(Answer answer, const std::shared_ptr<ProbeLog>& log)
{
    // The probe keeps its own share of the log and can be called more than once, which is what
    // lets the tests notice a repeated question.
    return [answer, log] {
        ++log->calls;
        return answerLater(answer, log);
    };
}

// The order of the members matters: the locale comes first because the other two take its address
// when they are built, and it is destroyed last.
struct Themed
{
    LocaleController locale;
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};

    // The body runs after the members exist, so the theme is ready when the brightness is set.
    Themed(const QString& code, VmBrightness brightness) : locale{code} { theme.forceBrightness(brightness); }
};

// A page that fills what it is given, so its place under the strip is easy to see.
QWidget* samplePage(const VmColors& colors, const QString& code)
{
    // Made without a parent; the banner that receives it as content takes it over.
    auto* page = new QWidget;
    page->setObjectName("page");
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    // The surface colour is what screens() expects in the first pixel row below the strip, so the
    // page must paint it right up to its edge.
    palette.setColor(QPalette::Window, colors.surface);
    page->setPalette(palette);
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(code == "ar" ? QString::fromUtf8("الطلبات") : QStringLiteral("Commandes"));
    layout->addWidget(label);
    layout->addStretch();
    return page;
}

} // namespace

Q_DECLARE_METATYPE(Answer)

class TestEnvBannerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void stripFollowsTheAnswer_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("test server") << Answer::test << true;
        QTest::newRow("other environment") << Answer::notTest << false;
        QTest::newRow("probe fails") << Answer::fails << false;
    }
    void stripFollowsTheAnswer()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, shown);
        auto log = std::make_shared<ProbeLog>();
        // Held before the banner is built, because the question may be asked at any time from then
        // on.
        log->held = true;
        LocaleController locale{"en"};
        auto* content = new QWidget;
        TestEnvBanner banner{probeOf(answer, log), QColor::fromRgba(TestEnvBanner::rootBackground), Qt::white, content,
                             &locale};
        banner.resize(400, 300);
        banner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banner));
        QCOMPARE(log->calls, 1);
        // Before the answer the content has the whole banner.
        QVERIFY(!banner.isStripShown());
        // The content sits inside the banner, so this is in the banner's own coordinates.
        QCOMPARE(content->geometry(), QRect(0, 0, 400, 300));

        log->held = false;
        QTRY_VERIFY(log->answered);
        // The log is marked before the banner receives the result, so a strip that should appear
        // needs a wait of its own. One that should stay away cannot be waited for; the pending
        // events are run instead, to give a wrong one the chance to show.
        if (shown)
            QTRY_VERIFY(banner.isStripShown());
        QCoreApplication::processEvents();
        QCOMPARE(banner.isStripShown(), shown);
        QCOMPARE(banner.strip()->isVisible(), shown);
        // With the strip the content moves down by 24 and loses the same height: 300 - 24 = 276.
        // Otherwise it keeps the full area, also after a failed probe.
        QCOMPARE(content->geometry(), shown ? QRect(0, 24, 400, 276) : QRect(0, 0, 400, 300));
        // Still one call, so neither a no nor a failure leads to another try.
        QCOMPARE(log->calls, 1);
        if (shown) {
            const QImage image = banner.grab().toImage();
            QCOMPARE(image.pixelColor(2, 2), QColor::fromRgba(TestEnvBanner::rootBackground));
            QCOMPARE(banner.strip()->accessibleName(), QStringLiteral("Test version: the data is for testing only"));
        }
    }

    void languageChangeKeepsTheStripWithoutAskingAgain()
    {
        auto log = std::make_shared<ProbeLog>();
        LocaleController locale{"ar"};
        TestEnvBanner banner{probeOf(Answer::test, log), Qt::darkYellow, Qt::white, new QWidget, &locale};
        banner.resize(400, 300);
        // The banner is never shown in this test: the question and the strip's state do not depend
        // on an open window.
        QTRY_VERIFY(banner.isStripShown());
        QCOMPARE(banner.stripText(), QString::fromUtf8("نسخة تجربة: البيانات تجريبية"));

        // Text and accessible name are read right after this call, so both must change within it.
        locale.set("fr");
        QCOMPARE(banner.stripText(), QString::fromUtf8("Version de test : les données sont fictives"));
        QCOMPARE(banner.strip()->accessibleName(), banner.stripText());
        QVERIFY(banner.isStripShown());
        // A new question would have been asked right away, while rebuilding.
        QCOMPARE(log->calls, 1);
    }

    void withoutLocaleTheStripReadsArabic()
    {
        // An empty probe and null content are both accepted. The text can be read although the
        // strip is hidden, and it falls back to Arabic when no locale is given.
        TestEnvBanner banner{{}, Qt::darkYellow, Qt::white, nullptr};
        QCOMPARE(banner.stripText(), QString::fromUtf8("نسخة تجربة: البيانات تجريبية"));
        QVERIFY(!banner.isStripShown());
    }

    void shortWindowLeavesNoNegativeHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("contentHeight");
        // The content gets what the strip leaves, but not less than nothing: 100 - 24 = 76, 24 -
        // 24 = 0, and 10 - 24 = -14 becomes 0.
        QTest::newRow("taller than the strip") << 100 << 76;
        QTest::newRow("as tall as the strip") << 24 << 0;
        QTest::newRow("shorter than the strip") << 10 << 0;
    }
    void shortWindowLeavesNoNegativeHeight()
    {
        QFETCH(int, height);
        QFETCH(int, contentHeight);
        auto log = std::make_shared<ProbeLog>();
        QWidget window;
        auto* content = new QWidget;
        auto* banner =
            new TestEnvBanner{probeOf(Answer::test, log), Qt::darkYellow, Qt::white, content, nullptr, &window};
        // As a child the banner takes exactly the height it is given, while a window manager might
        // refuse a window only 10 pixels high.
        banner->setGeometry(0, 0, 300, height);
        window.resize(300, 200);
        QTRY_VERIFY(banner->isStripShown());
        // The content starts below the strip even when the banner is shorter than that; only its
        // height is cut.
        QCOMPARE(content->y(), 24);
        QCOMPARE(content->height(), contentHeight);
        QCOMPARE(content->width(), 300);
    }

    void bannerGoneBeforeTheAnswer()
    {
        auto log = std::make_shared<ProbeLog>();
        auto* banner = new TestEnvBanner{probeOf(Answer::test, log), Qt::darkYellow, Qt::white, new QWidget};
        QPointer<TestEnvBanner> guard{banner};
        // No event has been processed yet, so the probe's first sleep is still running and the
        // answer is certain to come after the deletion.
        delete banner;
        // The late answer finds nobody to show it to.
        QTRY_VERIFY(log->answered);
        // Anything that still waits for the answer runs here, and would touch the deleted banner
        // if it were not tied to the banner's life.
        QCoreApplication::processEvents();
        QVERIFY(!guard);
    }

    void reportsItsSizeWithTheStrip()
    {
        auto log = std::make_shared<ProbeLog>();
        auto* content = new QWidget;
        content->setMinimumSize(120, 80);
        TestEnvBanner banner{probeOf(Answer::test, log), Qt::darkYellow, Qt::white, content};
        // The content's minimum alone counts while the strip is hidden. Once it shows, the height
        // grows by 24, from 80 to 104, and the width stays, so a window around the banner cannot
        // squeeze the content.
        QCOMPARE(banner.minimumSizeHint(), QSize(120, 80));
        QTRY_VERIFY(banner.isStripShown());
        QCOMPARE(banner.minimumSizeHint(), QSize(120, 104));
    }

    void screens_data() { velmora::test::addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // Declared before the banner, which holds a pointer to its locale, and so destroyed after
        // it.
        Themed themed{code, brightness};
        auto log = std::make_shared<ProbeLog>();
        TestEnvBanner banner{probeOf(Answer::test, log), QColor::fromRgba(TestEnvBanner::rootBackground),
                             QColor::fromRgba(TestEnvBanner::rootForeground),
                             samplePage(themed.theme.theme().colors(), code), &themed.locale};
        banner.resize(420, 160);
        banner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banner));
        QTRY_VERIFY(banner.isStripShown());

        const QImage image = banner.grab().toImage();
        QCOMPARE(image.pixelColor(1, 1), QColor::fromRgba(TestEnvBanner::rootBackground));
        // Row 23 is the last of the strip and row 24 the first of the page, so these two lines
        // catch a gap or an overlap of a single pixel.
        QCOMPARE(image.pixelColor(1, 23), QColor::fromRgba(TestEnvBanner::rootBackground));
        QCOMPARE(image.pixelColor(1, 24), themed.theme.theme().colors().surface);
        // Some of the strip is drawn in the text colour: the text is there and legible.
        bool hasText = false;
        // Searches the middle rows, 4 to 19, and stops at the first hit. The match is exact, so
        // the blended edge of a letter is not enough; at least one pixel must have the full
        // colour.
        for (int x = 0; x < image.width() && !hasText; ++x) {
            for (int y = 4; y < 20 && !hasText; ++y)
                hasText = image.pixelColor(x, y) == Qt::white;
        }
        QVERIFY(hasText);
        // Saves the image that was just examined, so the stored picture is the one the checks
        // passed on.
        QVERIFY(saveScreen(image, QStringLiteral("test_env_banner_") + QString::fromLatin1(QTest::currentDataTag())));
    }
};

// Creates the QApplication that the widgets need and whose event loop drives the probe's timers.
QTEST_MAIN(TestEnvBannerTest)
#include "test_env_banner_test.moc"
