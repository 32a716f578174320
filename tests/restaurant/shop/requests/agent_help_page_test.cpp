// The agent help page against the fake platform, with a fake URL launcher through the plug-in
// registry: who receives a request and how to reach them, sending, and the earlier requests.
#include "tests/restaurant/shop/requests/request_page_rig.h"
#include "tests/support/fake_url_launcher.h"
#include "tests/support/platform_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/test_registry.h"
#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/shop/data/help_api.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/l10n/help_texts.h"
#include "velmora_restaurant/shop/ui/agent_help_page.h"
#include "velmora_restaurant/shop/ui/support_contact_card.h"

#include <QComboBox>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Answers are registered under the route with its {org} placeholder, while recorded requests are
// counted and read under the real path for org_1.
const QString kPath = QStringLiteral("/organizations/org_1/help-requests");
const QString kRoute = QStringLiteral("/organizations/{org}/help-requests");

// The phone is stored with spaces on purpose: the card shows them, while the call link drops them,
// so "+213 555 12 34 56" becomes "tel:+213555123456".
const QJsonObject kAgentSupport{{"source", "AGENT"},
                                {"agentName", "Karim Benali"},
                                {"phone", "+213 555 12 34 56"},
                                {"whatsapp", "https://wa.me/213555123456"}};

// For the agent, null and an empty object mean different things: null is a restaurant without an
// agent, an empty object is an agent whose name is not known.
QJsonObject answer(const QJsonValue& support, const QJsonValue& agent = QJsonObject{{"name", "Karim Benali"}},
                   const QJsonArray& requests = {})
{
    return QJsonObject{{"agent", agent}, {"requests", requests}, {"support", support}};
}

// The page is a member of the base, and C++ destroys the members of a derived struct before those
// of its base. Without the reset in the destructor, the registry would be gone while the page
// still existed.
struct Rig : RequestPageRig<AgentHelpPage>
{
    TestRegistry registry;
    // The launcher was handed over in a unique_ptr, so this pointer only looks at it and must not
    // be deleted here. It has to be declared after the registry, which its initialiser uses.
    FakeUrlLauncher* launcher = registry.registerService(std::make_unique<FakeUrlLauncher>());

    explicit Rig(const QJsonObject& first = answer(kAgentSupport), const QString& code = QStringLiteral("en"),
                 VmBrightness brightness = VmBrightness::light)
        : RequestPageRig{kRoute, first, code, brightness}
    {
    }
    // The page goes before the launcher it was given.
    ~Rig() { page.reset(); }
    // Each call makes a new controller and gives it to the page, so a page never shares its load
    // state with another one.
    std::unique_ptr<AgentHelpPage> make()
    {
        return std::make_unique<AgentHelpPage>(std::make_unique<HelpController>(api.help(), QStringLiteral("org_1")),
                                               themed.locale);
    }
    // The send button appears once a load has succeeded, so it serves as the sign that the page is
    // ready. After a failed load it would not come, and this returns false when five seconds are
    // over.
    bool loaded()
    {
        show(make());
        return QTest::qWaitFor([this] { return shows(AgentHelpPage::sendKey); }, 5000);
    }
    QString text(const char* key) const { return textIn(page.get(), QString::fromLatin1(key)); }
    QPlainTextEdit* message() const { return page->findChild<QPlainTextEdit*>(AgentHelpPage::messageKey); }
    // The text of the shown "help-agent" line, the card's or the page's.
    QString agentLine() const
    {
        auto* line = find<QLabel>(page.get(), QString::fromLatin1(AgentHelpPage::agentKey));
        // A missing or hidden label gives an empty string, so text left in a hidden label cannot
        // pass for the line on screen.
        return line && line->isVisibleTo(page.get()) ? line->text() : QString();
    }
};

} // namespace

class AgentHelpPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the pages are built with the application's
    // fonts.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void textTableIsComplete() { verifyTextTable(HelpTexts::table()); }

    void whoReceivesTheRequest_data()
    {
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("card");
        QTest::addColumn<QString>("call");     // empty: no call button
        QTest::addColumn<QString>("whatsapp"); // empty: no WhatsApp button
        // The name is wrapped in isolates so that a name written in the other direction cannot
        // reorder the sentence around it. The expected text has to contain those marks too.
        QTest::newRow("agent") << answer(kAgentSupport) << "Your agent: " + isolate(u"Karim Benali") << true
                               << "tel:+213555123456"
                               << "https://wa.me/213555123456";
        // Each variant copies the agent's contact and changes only what its row is about. Here the
        // source decides: the line speaks of platform support although answer() still adds a named
        // agent.
        QJsonObject platform = kAgentSupport;
        platform["source"] = "PLATFORM";
        platform["whatsapp"] = "https://api.whatsapp.com/send?phone=21323456789";
        QTest::newRow("platform support, even with an agent")
            << answer(platform) << "You have no agent. Velmora support:" << true << "tel:+213555123456"
            << "https://api.whatsapp.com/send?phone=21323456789";
        // The host begins with the letters of a WhatsApp host but is a different one. The button
        // is left out, while the call button of the same contact stays.
        QJsonObject lookalike = kAgentSupport;
        lookalike["whatsapp"] = "https://wa.me.example.com/213555123456";
        QTest::newRow("a link that only looks like WhatsApp")
            << answer(lookalike) << "Your agent: " + isolate(u"Karim Benali") << true << "tel:+213555123456"
            << "";
        // The words after the digits make the number unfit for a call link. The card still shows
        // it as stored, and the WhatsApp button does not depend on it.
        QJsonObject notDialable = kAgentSupport;
        notDialable["phone"] = "0555 12 34 56 (after 14h)";
        QTest::newRow("a phone that cannot be dialled")
            << answer(notDialable) << "Your agent: " + isolate(u"Karim Benali") << true << ""
            << "https://wa.me/213555123456";
        // A phone of spaces counts as no phone, and the whole card goes with it, even the valid
        // WhatsApp link. The agent's name is still told.
        QJsonObject blank = kAgentSupport;
        blank["phone"] = "  ";
        QTest::newRow("agent with a blank phone")
            << answer(blank) << "Your agent: " + isolate(u"Karim Benali") << false << ""
            << "";
        // An agent without a name is still an agent: the line shows a dash instead of saying that
        // there is none.
        QTest::newRow("agent without a name")
            << answer(QJsonValue::Null, QJsonObject{}) << "Your agent: —" << false << ""
            << "";
        // The contact still carries an agent name, but with its phone blank and the agent null
        // that name is not used.
        QTest::newRow("no agent") << answer(blank, QJsonValue::Null) << "No agent: your request goes to Velmora admin."
                                  << false << ""
                                  << "";
    }
    void whoReceivesTheRequest()
    {
        QFETCH(QJsonObject, state);
        QFETCH(QString, line);
        QFETCH(bool, card);
        QFETCH(QString, call);
        QFETCH(QString, whatsapp);
        Rig rig{state};
        QVERIFY(rig.loaded());
        QCOMPARE(rig.agentLine(), line);
        QCOMPARE(rig.shows(SupportContactCard::cardKey), card);
        // The expected link does double duty: an empty string means that the button must not be
        // shown.
        QCOMPARE(rig.shows(SupportContactCard::callKey), !call.isEmpty());
        QCOMPARE(rig.shows(SupportContactCard::whatsappKey), !whatsapp.isEmpty());
        // The expected links are gathered in the order of the clicks. Comparing the whole list
        // then catches a wrong link, an extra launch, and a launch in rows without buttons.
        QList<QUrl> opened;
        if (!call.isEmpty()) {
            QTest::mouseClick(rig.button(SupportContactCard::callKey), Qt::LeftButton);
            opened.append(QUrl(call));
        }
        if (!whatsapp.isEmpty()) {
            QTest::mouseClick(rig.button(SupportContactCard::whatsappKey), Qt::LeftButton);
            opened.append(QUrl(whatsapp));
        }
        QCOMPARE(rig.launcher->launched, opened);
        if (card) {
            // The number is shown as stored, kept left to right.
            auto* phone = find<BidiText>(rig.page.get(), SupportContactCard::phoneKey);
            // The expected text is trimmed but keeps its inner spaces, then gets left-to-right
            // marks, so that the groups of digits keep their order on a right-to-left page.
            QCOMPARE(phone->text(), ltrIsolate(state.value("support").toObject().value("phone").toString().trimmed()));
        }
    }

    void aLinkThatCannotBeOpenedIsIgnored()
    {
        Rig rig;
        // The launcher now refuses, but it still records the attempt. That lets the test tell a
        // refused link from a click that never got there.
        rig.launcher->accepts = false;
        QVERIFY(rig.loaded());
        QTest::mouseClick(rig.button(SupportContactCard::callKey), Qt::LeftButton);
        QCOMPARE(rig.launcher->launched.size(), 1);
        QVERIFY(Notice::lastText().isEmpty());
    }

    void sendFollowsTheTrimmedMessage()
    {
        Rig rig;
        QVERIFY(rig.loaded());
        QPushButton* send = rig.button(AgentHelpPage::sendKey);
        QVERIFY(!send->isEnabled());
        // Only the trimmed text counts: "  ab \n" leaves two characters, too few, while " abc "
        // leaves three and is enough.
        rig.message()->setPlainText(QStringLiteral("  ab \n"));
        QVERIFY(!send->isEnabled());
        rig.message()->setPlainText(QStringLiteral(" abc "));
        QVERIFY(send->isEnabled());
        // Of 1200 characters the field keeps the first 1000 allowed, and the counter follows the
        // kept text, not what was put in.
        rig.message()->setPlainText(QString(1200, u'x'));
        QCOMPARE(rig.message()->toPlainText().size(), 1000);
        QCOMPARE(rig.text(AgentHelpPage::counterKey), QStringLiteral("1000/1000"));
    }

    // Scrolling the page over the topic leaves the topic as it was.
    void theWheelScrollsPastTheTopic()
    {
        Rig rig;
        QVERIFY(rig.loaded());
        auto* topic = rig.page->findChild<QComboBox*>(AgentHelpPage::topicKey);
        const QPointF at(topic->width() / 2.0, topic->height() / 2.0);
        // A delta of -120 is one notch downwards. A plain combo box may take that as a step from
        // entry 0 to entry 1, which would change the topic unnoticed while the user scrolls the
        // page.
        QWheelEvent wheel(at, topic->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(topic, &wheel);
        QCOMPARE(topic->currentIndex(), 0);
    }

    void tooManyOpenKeepsTheTypedMessage()
    {
        Rig rig;
        QVERIFY(rig.loaded());
        auto* topic = rig.page->findChild<QComboBox*>(AgentHelpPage::topicKey);
        QCOMPARE(topic->currentText(), QStringLiteral("Menu and items"));
        // Entry 3 is the topic sent as "BALANCE", as the request body at the end confirms. Moving
        // off the first entry shows that the choice is really sent.
        topic->setCurrentIndex(3);
        rig.message()->setPlainText(QStringLiteral("  Recharge du solde  "));

        rig.server().on("POST", kRoute, FakeResponse::error(429, "TOO_MANY_OPEN"));
        QTest::mouseClick(rig.button(AgentHelpPage::sendKey), Qt::LeftButton);
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Too many open requests. Wait until they are handled."));
        // The spaces around the text are still there: trimming is applied to what is sent, not to
        // what the user sees in the field.
        QCOMPARE(rig.message()->toPlainText(), QStringLiteral("  Recharge du solde  "));
        QVERIFY(rig.button(AgentHelpPage::sendKey)->isEnabled());
        // The one read is the page's first load, so a refused send does not read the list again.
        QCOMPARE(rig.server().count("GET", kPath), 1);

        // The second failure has a different notice, so waiting for it cannot be satisfied by the
        // one still remembered from the first.
        rig.server().on("POST", kRoute, FakeResponse::error(500, "HTTP_500"));
        QTest::mouseClick(rig.button(AgentHelpPage::sendKey), Qt::LeftButton);
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Could not send. Try again."));
        QCOMPARE(rig.message()->toPlainText(), QStringLiteral("  Recharge du solde  "));

        rig.server().on("POST", kRoute, FakeResponse::json(201, QJsonObject{{"id", "h9"}}));
        // The new list must be registered before the click, because a successful send reads the
        // list again, and that read is what brings "help-h9" onto the page.
        rig.server().on("GET", kRoute,
                        FakeResponse::json(answer(
                            kAgentSupport, QJsonObject{{"name", "Karim Benali"}},
                            {QJsonObject{{"id", "h9"}, {"topic", "BALANCE"}, {"message", "Recharge du solde"}}})));
        QTest::mouseClick(rig.button(AgentHelpPage::sendKey), Qt::LeftButton);
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Request sent."));
        QVERIFY(rig.message()->toPlainText().isEmpty());
        QTRY_VERIFY(rig.shows("help-h9"));
        // Three requests were sent in this test, so the last one is the successful one. Its
        // message has lost the outer spaces.
        QCOMPARE(rig.server().requests("POST", kPath).last().object(),
                 (QJsonObject{{"topic", "BALANCE"}, {"message", "Recharge du solde"}}));
        QVERIFY(!rig.shows(AgentHelpPage::emptyKey));
    }

    void theEarlierRequests()
    {
        // The time is made in local time, sent as UTC and shown in local time again, so the page
        // reads "07/03 09:05" in whatever time zone the test runs.
        const QDateTime created(QDate(2026, 3, 7), QTime(9, 5), Qt::LocalTime);
        const QJsonArray requests{
            QJsonObject{{"id", "h1"}, {"message", "Aide"}},
            QJsonObject{{"id", "h2"},
                        {"topic", "DOCUMENTS"},
                        {"message", "Registre"},
                        {"status", "RESOLVED"},
                        {"response", "Reçu"},
                        {"createdAt", created.toUTC().toString(Qt::ISODate)}},
        };
        Rig rig{answer(kAgentSupport, QJsonObject{{"name", "Karim Benali"}}, requests)};
        QVERIFY(rig.loaded());
        auto* open = rig.page->findChild<QWidget*>("help-h1");
        auto* handled = rig.page->findChild<QWidget*>("help-h2");
        // Both rows are checked before use, since findChild() returns null when nothing matches.
        QVERIFY(open && handled);
        QCOMPARE(open->findChild<BidiText*>("help-title")->text(), QStringLiteral("Other · "));
        QCOMPARE(textIn(open, "help-status"), QStringLiteral("Waiting"));
        QVERIFY(!open->findChild<QLabel*>("help-response"));
        QCOMPARE(handled->findChild<BidiText*>("help-title")->text(),
                 QStringLiteral("Documents · ") + ltrIsolate(u"07/03 09:05"));
        QCOMPARE(textIn(handled, "help-status"), QStringLiteral("Handled"));
        QCOMPARE(textIn(handled, "help-response"), QStringLiteral("↳ Reçu"));
        QVERIFY(!rig.shows(AgentHelpPage::emptyKey));
    }

    void aFailedLoadOffersTryAgain()
    {
        Rig rig;
        // The rig was built with a good answer, so the failure must replace it before the page is
        // made. loaded() is not used here, as it waits for a send button that a failed load does
        // not show.
        rig.server().on("GET", kRoute, FakeResponse::error(500, "HTTP_500"));
        rig.page = rig.make();
        rig.page->show();
        QTRY_VERIFY(rig.shows(AgentHelpPage::retryKey));
        QCOMPARE(rig.text(AgentHelpPage::failedKey), QStringLiteral("Could not load. Try again."));
        // The button is the shared Retry of every screen.
        QCOMPARE(rig.button(AgentHelpPage::retryKey)->text(), QStringLiteral("Retry"));
        rig.server().on("GET", kRoute, FakeResponse::json(answer(kAgentSupport)));
        QTest::mouseClick(rig.button(AgentHelpPage::retryKey), Qt::LeftButton);
        QTRY_VERIFY(rig.shows(AgentHelpPage::sendKey));
        // The answer after the retry has no requests, so the page must show its text for an empty
        // list beside the form.
        QVERIFY(rig.shows(AgentHelpPage::emptyKey));
    }

    // The rows supply the language code and the brightness that the test fetches, so one test
    // covers all the combinations they list.
    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // One request is French and open, the other Arabic with a response and a date, so each
        // picture shows both writing directions and both states.
        const QJsonArray requests{
            QJsonObject{{"id", "h2"}, {"topic", "BALANCE"}, {"message", "Comment recharger le solde ?"}},
            QJsonObject{{"id", "h1"},
                        {"topic", "MENU"},
                        {"message", "أضيفوا صور الأطباق الجديدة"},
                        {"status", "RESOLVED"},
                        {"response", "تم، الصور منشورة."},
                        {"createdAt", "2026-12-10T08:30:00Z"}},
        };
        Rig rig{answer(kAgentSupport, QJsonObject{{"name", "Karim Benali"}}, requests), code, brightness};
        QVERIFY(rig.loaded());
        // The page is given time to come to rest, so the picture does not catch it halfway through
        // a change.
        settle();
        // The row's tag is part of the picture's name, which keeps the rows from overwriting each
        // other's pictures.
        QVERIFY(
            saveScreen(rig.page.get(), QStringLiteral("agent-help-") + QString::fromLatin1(QTest::currentDataTag())));
    }
};

QTEST_MAIN(AgentHelpPageTest)
#include "agent_help_page_test.moc"
