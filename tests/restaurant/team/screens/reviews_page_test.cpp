// The reviews page as its user meets it: the summary (average, stars, bars), the chips, the cards
// with what customers wrote as plain text, "Show more" and its disabled state, a long list whose
// cards are made as they are scrolled near, the reply dialog
// that stays open while sending, closes with "Reply sent." and keeps the text on a refusal, the
// star row drawn left to right, and the screens in Arabic and French, light and dark.
#include "tests/restaurant/team/screens/team_screen_rig.h"
#include "tests/support/drain_events.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/team/state/reviews_controller.h"
#include "velmora_restaurant/team/ui/reply_dialog.h"
#include "velmora_restaurant/team/ui/review_card.h"
#include "velmora_restaurant/team/ui/reviews_page.h"
#include "velmora_restaurant/team/ui/reviews_summary_card.h"
#include "velmora_restaurant/team/ui/stars_row.h"

#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeZone>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kReviewsRoute = QStringLiteral("/organizations/{org}/reviews");
const QString kReplyRoute = kReviewsRoute + QStringLiteral("/{order}/reply");
const QString kReviewsPath = QStringLiteral("/organizations/org_1/reviews");

QJsonObject reviewJson(int i)
{
    QJsonObject review{{"orderId", QStringLiteral("o%1").arg(i)},
                       {"orderNumber", 1040 + i},
                       {"stars", i % 5 + 1},
                       {"createdAt", QStringLiteral("2026-12-0%1T08:05:00Z").arg(i % 9 + 1)}};
    if (i % 3 == 0)
        review.insert("comment", "Très bon couscous, livré chaud.");
    if (i % 2 == 0)
        review.insert("customerName", "Samir B.");
    if (i % 4 == 0)
        review.insert("reply", "Merci Samir, à bientôt !");
    return review;
}

struct ReviewsRig : TeamScreenRig
{
    ReviewsController controller{reviewsApi, kTeamOrg};
    QJsonObject summary{{"count", 12},
                        {"average", 4.26},
                        {"unanswered", 3},
                        {"distribution", QJsonObject{{"5", 7}, {"4", 3}, {"3", 1}, {"2", 0}, {"1", 1}}}};
    QJsonArray items;
    std::unique_ptr<ReviewsPage> page;

    explicit ReviewsRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : TeamScreenRig(code, brightness)
    {
        for (int i = 1; i <= 4; ++i)
            items.append(reviewJson(i));
        server().on("GET", kReviewsRoute, [this](const RecordedRequest&) {
            return FakeResponse::json(QJsonObject{{"summary", summary}, {"items", items}});
        });
        server().on("POST", kReplyRoute, FakeResponse::json(QJsonObject{}));
    }
    ~ReviewsRig()
    {
        page.reset();
        settle();
    }

    ReviewsPage& open()
    {
        page = std::make_unique<ReviewsPage>(controller, themed.locale);
        page->resize(1366, 768);
        page->show();
        return *page;
    }
    bool shown(int cards)
    {
        return QTest::qWaitFor([this, cards] { return !controller.loading() && page->cards().size() == cards; }, 10000);
    }
    ReplyDialog* openReply(const QString& orderId)
    {
        click(page.get(), "review-reply-" + orderId);
        return page->dialog();
    }
};

} // namespace

class ReviewsPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    void init() { Notice::resetTestHooks(); }

    // Stars filled as the value rounds (halves away from zero), drawn left to right in every language.
    void starsRowRoundsAndKeepsLeftToRight_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("filled");
        QTest::newRow("none") << 0.0 << 0;
        QTest::newRow("4.26") << 4.26 << 4;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("2.49") << 2.49 << 2;
        QTest::newRow("5") << 5.0 << 5;
    }
    void starsRowRoundsAndKeepsLeftToRight()
    {
        QFETCH(double, value);
        QFETCH(int, filled);
        QWidget holder;
        holder.setLayoutDirection(Qt::RightToLeft);
        StarsRow stars(value, 18, &holder);
        QCOMPARE(stars.filled(), filled);
        QCOMPARE(stars.layoutDirection(), Qt::LeftToRight);
        QCOMPARE(stars.sizeHint(), QSize(5 * 18 + 4 * StarsRow::gap, 18));
    }

    // The summary, the chips with the unanswered count, and the cards: plain text, no comment,
    // the reply box only for a reply that is not empty.
    void summaryChipsAndCards()
    {
        ReviewsRig t;
        QJsonObject markup = reviewJson(5);
        markup.insert("customerName", "<b>hi</b>");
        markup.insert("comment", "<i>chaud</i>");
        markup.insert("reply", "");
        t.items.append(markup);
        ReviewsPage& page = t.open();
        QVERIFY(t.shown(5));
        QCOMPARE(textIn(&page, "reviews-average"), QStringLiteral("\u20664.3\u2069"));
        QVERIFY(find<StarsRow>(&page, "reviews-average-stars")->isVisibleTo(&page));
        QCOMPARE(find<StarsRow>(&page, "reviews-average-stars")->filled(), 4);
        QCOMPARE(textIn(&page, "reviews-count"), QStringLiteral("Reviews: \u206612\u2069"));
        QCOMPARE(page.summary()->share(5), 7.0 / 12);
        QCOMPARE(page.summary()->share(2), 0.0);
        QCOMPARE(textIn(&page, "reviews-filter-unanswered"), QStringLiteral("Unanswered (\u20663\u2069)"));

        ReviewCard* card = find<ReviewCard>(&page, "review-o5");
        auto* name = find<QLabel>(card, "review-name");
        QCOMPARE(name->text(), QStringLiteral("<b>hi</b>"));
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QCOMPARE(find<QLabel>(card, "review-comment")->textFormat(), Qt::PlainText);
        QVERIFY(!find<QWidget>(card, "review-reply-box")->isVisibleTo(card));
        QCOMPARE(textIn(card, "review-reply-o5"), QStringLiteral("Reply"));
        ReviewCard* answered = find<ReviewCard>(&page, "review-o4");
        QVERIFY(find<QWidget>(answered, "review-reply-box")->isVisibleTo(answered));
        QCOMPARE(textIn(answered, "review-reply-o4"), QStringLiteral("Edit reply"));
        QCOMPARE(textIn(find<ReviewCard>(&page, "review-o1"), "review-comment"), QStringLiteral("No comment"));
        // When it was written: the local date and time, year first.
        const QDateTime written = QDateTime(QDate(2026, 12, 6), QTime(8, 5), QTimeZone::utc()).toLocalTime();
        QCOMPARE(textIn(card, "review-time"),
                 "\u2066" + written.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + "\u2069");

        // Without an average: a dash and no stars; a count of 0 leaves every bar empty.
        t.summary = QJsonObject{{"count", 0}};
        t.items = QJsonArray();
        click(&page, "reviews-filter-all");
        QTRY_VERIFY(visibleIn(&page, ReviewsPage::emptyKey));
        QCOMPARE(textIn(&page, "reviews-average"), QStringLiteral("—"));
        QVERIFY(!find<StarsRow>(&page, "reviews-average-stars")->isVisibleTo(&page));
        QCOMPARE(page.summary()->share(5), 0.0);
    }

    // A full page offers more; the button waits while the next page loads; a failed next page keeps
    // the list and the button; an error on an empty list shows the error, not the empty text.
    void showMoreAndFailures()
    {
        ReviewsRig t;
        t.items = QJsonArray();
        for (int i = 1; i <= 30; ++i)
            t.items.append(reviewJson(i));
        ReviewsPage& page = t.open();
        QVERIFY(t.shown(30));
        auto* more = find<QPushButton>(&page, ReviewsPage::moreKey);
        QVERIFY(more->isVisibleTo(&page));
        t.server().holdAll("GET", kReviewsRoute);
        click(&page, ReviewsPage::moreKey);
        QTRY_COMPARE(t.server().pending().size(), 1);
        QVERIFY(more->isVisibleTo(&page) && !more->isEnabled());
        QCOMPARE(t.server().pending().first()->request().query.queryItemValue("offset"), QStringLiteral("30"));
        t.server().pending().first()->respond(FakeResponse::error(503, "HTTP_503"));
        QTRY_VERIFY(visibleIn(&page, ReviewsPage::errorKey));
        QCOMPARE(textIn(&page, ReviewsPage::errorKey), QStringLiteral("An unexpected error occurred."));
        QCOMPARE(page.cards().size(), 30);
        QVERIFY(more->isEnabled());

        ReviewsRig empty;
        empty.server().on("GET", kReviewsRoute, FakeResponse::error(403, "FORBIDDEN"));
        ReviewsPage& refused = empty.open();
        QTRY_VERIFY(visibleIn(&refused, ReviewsPage::errorKey));
        QVERIFY(!visibleIn(&refused, ReviewsPage::emptyKey));
        QCOMPARE(textIn(&refused, ReviewsPage::errorKey), QStringLiteral("You are not allowed to do this."));
    }

    // The dialog stays open while the reply goes, keeps the text on a refusal, closes on success
    // with "Reply sent." and the card shows the reply in place; a blank reply sends nothing.
    void replyDialogKeepsTheTextUntilSent()
    {
        ReviewsRig t;
        ReviewsPage& page = t.open();
        QVERIFY(t.shown(4));
        ReviewCard* card = page.cards().first();
        const QString path = kReviewsPath + "/o1/reply";

        ReplyDialog* dialog = t.openReply("o1");
        QVERIFY(dialog && dialog->isVisible());
        QTest::keyClicks(dialog->findChild<QPlainTextEdit*>(ReplyDialog::textKey), "   ");
        click(dialog, ReplyDialog::saveKey);
        QTRY_VERIFY(!page.dialog());

        t.server().holdAll("POST", kReplyRoute);
        dialog = t.openReply("o1");
        QTest::keyClicks(dialog->findChild<QPlainTextEdit*>(ReplyDialog::textKey), "Merci beaucoup");
        click(dialog, ReplyDialog::saveKey);
        QTRY_COMPARE(t.server().pending().size(), 1);
        QVERIFY(dialog->isVisible());
        QVERIFY(!find<QPushButton>(dialog, ReplyDialog::saveKey)->isEnabled());
        t.server().pending().first()->respond(FakeResponse::error(500, "HTTP_500"));
        QTRY_VERIFY(visibleIn(dialog, ReplyDialog::errorKey));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->text(), QStringLiteral("Merci beaucoup"));

        t.server().on("POST", kReplyRoute, FakeResponse::json(QJsonObject{}));
        click(dialog, ReplyDialog::saveKey);
        QTRY_VERIFY(!page.dialog());
        QCOMPARE(Notice::lastText(), QStringLiteral("Reply sent."));
        QCOMPARE(t.server().count("POST", path), 2);
        QCOMPARE(t.server().requests("POST", path).last().object(), (QJsonObject{{"reply", "Merci beaucoup"}}));
        // The same card now shows the reply.
        QCOMPARE(page.cards().first(), card);
        QCOMPARE(textIn(card, "review-reply-text"), QStringLiteral("Merci beaucoup"));
        QCOMPARE(textIn(card, "review-reply-o1"), QStringLiteral("Edit reply"));
        QCOMPARE(textIn(&page, "reviews-filter-unanswered"), QStringLiteral("Unanswered (\u20662\u2069)"));
    }

    // Ten pages shown with "Show more": only the cards in and near sight are made, the first ones
    // showing the first reviews; turning the wheel down the page brings the others, each showing
    // its own review, down to the last one in sight.
    void longListMadeAsScrolled()
    {
        ReviewsRig t;
        static constexpr int total = 10 * ReviewsApi::pageSize;
        t.server().on("GET", kReviewsRoute, [&t](const RecordedRequest& r) {
            const int offset = r.query.queryItemValue("offset").toInt();
            QJsonArray items;
            for (int i = offset + 1; i <= std::min(total, offset + ReviewsApi::pageSize); ++i)
                items.append(reviewJson(i));
            return FakeResponse::json(QJsonObject{{"summary", t.summary}, {"items", items}});
        });
        ReviewsPage& page = t.open();
        QVERIFY(t.shown(ReviewsApi::pageSize));
        for (int held = 2 * ReviewsApi::pageSize; held <= total; held += ReviewsApi::pageSize) {
            click(&page, ReviewsPage::moreKey);
            QTRY_VERIFY(!t.controller.loading() && t.controller.items().size() == held);
        }
        drainPostedEvents();
        QVERIFY2(page.cards().size() <= 2 * LazyRows::batch, qPrintable(QString::number(page.cards().size())));
        auto* scroll = page.findChild<QScrollArea*>();
        QWidget* viewport = scroll->viewport();
        const auto inSight = [viewport](const QWidget* card) {
            const QRect at(card->mapTo(viewport, QPoint(0, 0)), card->size());
            return card->isVisibleTo(viewport) && viewport->rect().contains(at);
        };
        QCOMPARE(page.cards().first()->review().orderId, QStringLiteral("o1"));
        QVERIFY(inSight(page.cards().first()));

        const auto lastInSight = [&] { return page.cards().size() == total && inSight(page.cards().last()); };
        for (int notch = 0; notch < 5000 && !lastInSight(); ++notch) {
            turnWheel(viewport);
            drainPostedEvents();
        }
        QVERIFY(lastInSight());
        QCOMPARE(page.cards().last()->review().orderId, QStringLiteral("o%1").arg(total));
        for (qsizetype i = 0; i < page.cards().size(); ++i)
            QCOMPARE(page.cards().at(i)->review().orderId, t.controller.items().at(i).orderId);
    }

    // A reply changes its own card only: under "all" the card shows the reply where it stood; under
    // "unanswered" the card leaves, the others staying the same cards with the same reviews, and
    // the count follows.
    void aReplyChangesOnlyItsCard_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("all") << QStringLiteral("all") << false;
        QTest::newRow("unanswered") << QStringLiteral("unanswered") << true;
    }
    void aReplyChangesOnlyItsCard()
    {
        QFETCH(QString, filter);
        QFETCH(bool, leaves);
        ReviewsRig t;
        ReviewsPage& page = t.open();
        QVERIFY(t.shown(4));
        click(&page, "reviews-filter-" + filter);
        QTRY_VERIFY(!t.controller.loading());
        QCOMPARE(t.server().requests("GET", kReviewsPath).last().query.queryItemValue("filter"), filter);
        const QList<ReviewCard*> before = page.cards();
        QCOMPARE(before.size(), 4);

        ReplyDialog* dialog = t.openReply("o2");
        QTest::keyClicks(dialog->findChild<QPlainTextEdit*>(ReplyDialog::textKey), "Merci !");
        click(dialog, ReplyDialog::saveKey);
        QTRY_VERIFY(!page.dialog());

        QList<ReviewCard*> expected = before;
        if (leaves)
            expected.removeAt(1);
        QCOMPARE(page.cards(), expected);
        for (ReviewCard* card : page.cards())
            QCOMPARE(card->review().orderId, t.controller.items().at(page.cards().indexOf(card)).orderId);
        QCOMPARE(find<ReviewCard>(&page, "review-o2") != nullptr, !leaves);
        if (!leaves)
            QCOMPARE(textIn(before.at(1), "review-reply-text"), QStringLiteral("Merci !"));
        // Every card as tall as what it shows, the next one below it (the column keeps the sizes of
        // the cards that did not change).
        const auto laidOut = [&page] {
            int bottom = -1;
            for (ReviewCard* card : page.cards()) {
                const int top = card->mapTo(&page, QPoint(0, 0)).y();
                if (card->height() != card->heightForWidth(card->width()) || top <= bottom)
                    return false;
                bottom = top + card->height();
            }
            return true;
        };
        QTRY_VERIFY(laidOut());
        QCOMPARE(textIn(&page, "reviews-filter-unanswered"), QStringLiteral("Unanswered (\u20662\u2069)"));
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        ReviewsRig t{code, brightness};
        ReviewsPage& page = t.open();
        QVERIFY(t.shown(4));
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(saveScreen(&page, QStringLiteral("reviews_page_") + tag));
        ReplyDialog* dialog = t.openReply("o4");
        QVERIFY(dialog);
        QVERIFY(saveScreen(dialog, QStringLiteral("reviews_reply_") + tag));
    }
};

QTEST_MAIN(ReviewsPageTest)
#include "reviews_page_test.moc"
