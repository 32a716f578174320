// The invitation as the platform sends it (the welcome message absent, null or empty, the reward in
// its forms, counts that must be whole numbers), the editor's save rule, the QR image's file name,
// the colour texts and the poster to the byte.
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/loyalty/domain/invite_error.h"
#include "velmora_restaurant/loyalty/domain/invite_info.h"
#include "velmora_restaurant/loyalty/domain/invite_poster.h"
#include "velmora_restaurant/loyalty/domain/welcome_choice.h"
#include "velmora_restaurant/printing/domain/qr_sticker.h"

#include <QJsonDocument>
#include <QtTest>

using namespace velmora;

// Feeds literal JSON, typed texts and colours to the invitation's value types and functions and
// compares what comes back, with no server involved. Table tests come in pairs: the slot ending in
// _data adds typed columns and rows, and the slot of the same name runs once per row and fetches
// them by column name. Two helpers prepare the JSON, one parsing a text and one splicing extra
// members into a complete base object, so a test names just the member it varies. The metatype
// declarations let the two enums serve as column types. The tests share constants alone, so no
// order between them matters.
Q_DECLARE_METATYPE(velmora::InviteError)
Q_DECLARE_METATYPE(velmora::WelcomeChoice::Kind)

namespace {

// Text that is not valid JSON raises nothing here: the document comes out null and its object
// empty. A typo in a row therefore looks like missing members, and in a row that expects
// JsonReadError it would pass unnoticed, so check the literal when adding one.
QJsonObject parsed(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// Every member the info needs, without the outer braces (moc cannot read a raw string over lines).
const QString kBase = QStringLiteral("\"code\": \"AB12CD\", \"url\": \"https://velmora.app/i/AB12CD?src=qr\", "
                                     "\"displayUrl\": \"velmora.app/i/AB12CD\", \"welcomeDefaults\": "
                                     "{\"ar\": \"مرحبا\", \"fr\": \"Bienvenue\", \"en\": \"Welcome\"}");

// The argument lands behind the last member of kBase, inside the braces, so it must be empty or
// begin with a comma. For example , "reward": null becomes the fifth member of the object. Pass
// only members that kBase lacks, as a repeated key would leave the outcome to the parser.
InviteInfo info(const QString& more)
{
    return InviteInfo::fromJson(parsed(u'{' + kBase + more + u'}'));
}

// Must stay equal, text for text, to the welcomeDefaults in kBase: infoReads and editorOpensWith
// compare the two, and saveRule takes these as the defaults that typed texts are measured against.
const WelcomeTexts kDefaults{{"ar", "مرحبا"}, {"fr", "Bienvenue"}, {"en", "Welcome"}};

} // namespace

// QTest finds the private slots through the meta object, which is why the class needs Q_OBJECT and
// the moc include at the end. A slot with the _data ending is run as a table, not as a test.
class InviteRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // Besides the values this pins the mapping of names: url is read into link and displayUrl into
    // displayAddress. With no welcomeMessage and no reward in the object, the message is an empty
    // optional and the reward is 0.
    void infoReads()
    {
        const InviteInfo read = info({});
        QCOMPARE(read.code, QStringLiteral("AB12CD"));
        QCOMPARE(read.link, QStringLiteral("https://velmora.app/i/AB12CD?src=qr"));
        QCOMPARE(read.displayAddress, QStringLiteral("velmora.app/i/AB12CD"));
        QCOMPARE(read.welcomeDefaults, kDefaults);
        QVERIFY(!read.welcomeMessage);
        QCOMPARE(read.rewardMinor, 0);
    }

    // Null is no message (the defaults apply); {} is a saved message without texts.
    void welcomeMessageNullIsNotEmpty()
    {
        QVERIFY(!info(R"(, "welcomeMessage": null)").welcomeMessage);
        const InviteInfo empty = info(R"(, "welcomeMessage": {})");
        // QVERIFY leaves the slot when it fails, so the dereference on the next line is reached
        // only with a message present.
        QVERIFY(empty.welcomeMessage);
        QVERIFY(empty.welcomeMessage->isEmpty());
        // The parentheses around the braced value keep the macro from splitting it at its commas.
        // The same form is needed wherever a braced value stands in QCOMPARE.
        QCOMPARE(*info(R"(, "welcomeMessage": {"fr": "Salut"})").welcomeMessage, (WelcomeTexts{{"fr", "Salut"}}));
    }

    // Every way of having no amount reads as 0 instead of failing. A fraction is cut, not rounded:
    // 150.9 gives 150. The last row shows the unit, 50000 minor units for 500 DA, so 100 to the
    // dinar.
    void rewardForms_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<qint64>("reward");
        // A row must stream the exact type of its column. A bare 0 is an int and would not fit the
        // qint64 column, hence the casts.
        QTest::newRow("missing") << QString() << qint64(0);
        QTest::newRow("null") << R"(, "reward": null)" << qint64(0);
        QTest::newRow("without amount") << R"(, "reward": {})" << qint64(0);
        QTest::newRow("amount null") << R"(, "reward": {"amountMinor": null})" << qint64(0);
        QTest::newRow("truncated") << R"(, "reward": {"amountMinor": 150.9})" << qint64(150);
        QTest::newRow("500 DA") << R"(, "reward": {"amountMinor": 50000})" << qint64(50000);
    }
    void rewardForms()
    {
        QFETCH(QString, member);
        // QTEST fetches the expected column by its name and compares it, so only the input needs a
        // QFETCH.
        QTEST(info(member).rewardMinor, "reward");
    }

    // Rows spell out the whole object because info() can add a member to the base but cannot take
    // one away or change its type.
    void refusedShapes_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("no defaults") << R"({"code": "A", "url": "u", "displayUrl": "d"})";
        QTest::newRow("code a number") << R"({"code": 12, "url": "u", "displayUrl": "d", "welcomeDefaults": {}})";
        QTest::newRow("no url") << R"({"code": "A", "displayUrl": "d", "welcomeDefaults": {}})";
        QTest::newRow("default not a text")
            << R"({"code": "A", "url": "u", "displayUrl": "d", "welcomeDefaults": {"fr": 1}})";
        QTest::newRow("message a text")
            << R"({"code": "A", "url": "u", "displayUrl": "d", "welcomeDefaults": {}, "welcomeMessage": "hi"})";
        // A null inside the map fails the read, although a null in place of the whole map is
        // accepted and means no message.
        QTest::newRow("message value null")
            << R"({"code": "A", "url": "u", "displayUrl": "d", "welcomeDefaults": {}, "welcomeMessage": {"ar": null}})";
    }
    void refusedShapes()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, InviteInfo::fromJson(parsed(json)));
    }

    // Counts are read more strictly than the reward amount: 12.5 is refused here, where a reward
    // of 150.9 is cut to 150, and a missing or null count is an error instead of 0.
    void statsMustBeWholeNumbers_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("whole") << R"({"scanned": 12, "registered": 5, "ordered": 2})" << true;
        QTest::newRow("ordered missing") << R"({"scanned": 12, "registered": 5})" << false;
        QTest::newRow("ordered null") << R"({"scanned": 12, "registered": 5, "ordered": null})" << false;
        QTest::newRow("a text") << R"({"scanned": "12", "registered": 5, "ordered": 2})" << false;
        QTest::newRow("a fraction") << R"({"scanned": 12.5, "registered": 5, "ordered": 2})" << false;
    }
    void statsMustBeWholeNumbers()
    {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        if (reads) {
            // The braces fill scanned, registered and ordered in that order. The three numbers
            // differ, so two members read into each other's place would show.
            QCOMPARE(InviteStats::fromJson(parsed(json)), (InviteStats{12, 5, 2}));
        } else {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, InviteStats::fromJson(parsed(json)));
        }
    }

    // The code "X" stands for one without a meaning of its own, so those rows are decided by the
    // status: 400, 403 and 404 become forbidden, 409 and 500 generic. PLAN_FEATURE_LOCKED
    // overrides the plain 403, so it has to be looked at before the status settles the matter.
    void errorsMap_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<InviteError>("error");
        QTest::newRow("no answer") << 0 << "NETWORK" << InviteError::network;
        QTest::newRow("400") << 400 << "X" << InviteError::forbidden;
        QTest::newRow("403") << 403 << "X" << InviteError::forbidden;
        QTest::newRow("the plan locks the invitations") << 403 << "PLAN_FEATURE_LOCKED" << InviteError::planLocked;
        QTest::newRow("404") << 404 << "X" << InviteError::forbidden;
        QTest::newRow("409") << 409 << "X" << InviteError::generic;
        QTest::newRow("500") << 500 << "X" << InviteError::generic;
    }
    void errorsMap()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QTEST(mapInviteError(ApiException(status, code)), "error");
    }

    // The editor opens with the saved texts (empty where a language is missing), or the defaults
    // while nothing was ever saved.
    void editorOpensWith()
    {
        QCOMPARE(initialWelcome(info({})), kDefaults);
        QCOMPARE(initialWelcome(info(R"(, "welcomeMessage": {})")), (WelcomeTexts{{"ar", ""}, {"fr", ""}, {"en", ""}}));
        // A saved message is not topped up with the defaults. With only "Salut" saved, the Arabic
        // and English fields open empty, not with their default greetings, while all three keys
        // are still present for the editor.
        QCOMPARE(initialWelcome(info(R"(, "welcomeMessage": {"fr": "Salut"})")),
                 (WelcomeTexts{{"ar", ""}, {"fr", "Salut"}, {"en", ""}}));
    }

    // Texts are trimmed first, then judged. All three equal to the defaults means restoreDefaults,
    // nothing left means empty, and anything else is a message holding only the languages that
    // still have text. So " Salut " between two blanks is sent as {"fr": "Salut"}. The "sent"
    // column is compared for every kind, which is why the restoring rows carry the defaults there.
    void saveRule_data()
    {
        QTest::addColumn<WelcomeTexts>("typed");
        QTest::addColumn<WelcomeChoice::Kind>("kind");
        QTest::addColumn<WelcomeTexts>("sent");
        QTest::newRow("defaults unchanged") << kDefaults << WelcomeChoice::Kind::restoreDefaults << kDefaults;
        QTest::newRow("defaults with blanks around")
            << WelcomeTexts{{"ar", " مرحبا\n"}, {"fr", "Bienvenue "}, {"en", "\tWelcome"}}
            << WelcomeChoice::Kind::restoreDefaults << kDefaults;
        QTest::newRow("one character changed")
            << WelcomeTexts{{"ar", "مرحبا"}, {"fr", "Bienvenue!"}, {"en", "Welcome"}} << WelcomeChoice::Kind::message
            << WelcomeTexts{{"ar", "مرحبا"}, {"fr", "Bienvenue!"}, {"en", "Welcome"}};
        QTest::newRow("French only") << WelcomeTexts{{"ar", "  "}, {"fr", " Salut "}, {"en", ""}}
                                     << WelcomeChoice::Kind::message << WelcomeTexts{{"fr", "Salut"}};
        // Two texts match their defaults, but the English one was cleared, so this is not a return
        // to the defaults: the two are sent as a message and the blank language is left out of the
        // map.
        QTest::newRow("two defaults, one blank")
            << WelcomeTexts{{"ar", "مرحبا"}, {"fr", "Bienvenue"}, {"en", ""}} << WelcomeChoice::Kind::message
            << WelcomeTexts{{"ar", "مرحبا"}, {"fr", "Bienvenue"}};
        // Clearing everything has its own kind, so a caller can tell it from typing the defaults
        // back in.
        QTest::newRow("all blank") << WelcomeTexts{{"ar", " "}, {"fr", "\n"}, {"en", ""}} << WelcomeChoice::Kind::empty
                                   << WelcomeTexts{};
    }
    void saveRule()
    {
        QFETCH(WelcomeTexts, typed);
        QFETCH(WelcomeChoice::Kind, kind);
        const WelcomeChoice choice = chooseWelcome(typed, kDefaults);
        QCOMPARE(choice.kind, kind);
        QTEST(choice.message, "sent");
    }

    // Defaults that lack a language are never "all three unchanged".
    void defaultsMissingALanguageSendTheMap()
    {
        // "a" and "b" equal their defaults, but "c" has no default to be equal to, so the
        // comparison must cover all three languages and not just those the defaults contain.
        const WelcomeChoice choice =
            chooseWelcome(WelcomeTexts{{"ar", "a"}, {"fr", "b"}, {"en", "c"}}, WelcomeTexts{{"ar", "a"}, {"fr", "b"}});
        QCOMPARE(choice.kind, WelcomeChoice::Kind::message);
    }

    // In these rows ASCII letters, digits, the hyphen and the underscore survive and other
    // characters are dropped, not replaced: a/b\c, a line break, a tab and d:e join up to abcde.
    // Dots and slashes go too, so a code cannot lead the file into another folder.
    void fileNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "AB12CD"
                               << "velmora-invite-AB12CD.png";
        QTest::newRow("up a folder") << "../x"
                                     << "velmora-invite-x.png";
        QTest::newRow("separators and controls") << "a/b\\c\n\td:e"
                                                 << "velmora-invite-abcde.png";
        QTest::newRow("kept marks") << "VLM-7_x"
                                    << "velmora-invite-VLM-7_x.png";
        // With no character left the hyphen before the code goes as well, giving
        // velmora-invite.png and not velmora-invite-.png.
        QTest::newRow("nothing left") << "../"
                                      << "velmora-invite.png";
        // Arabic letters are not kept either, so such a code ends in the same name as an empty
        // one.
        QTest::newRow("not ASCII") << "كود"
                                   << "velmora-invite.png";
    }
    void fileNames()
    {
        QFETCH(QString, code);
        QTEST(inviteQrFileName(code), "name");
    }

    void hexColours()
    {
        QCOMPARE(hexColour(Qt::white), QStringLiteral("#ffffff"));
        QCOMPARE(hexColour(QColor(0xFD, 0xC2, 0x18)), QStringLiteral("#fdc218"));
        // The alpha of 0x10 leaves no trace in the text, and each channel keeps two digits: 0,
        // 0x0A and 0x0B give 000a0b.
        QCOMPARE(hexColour(QColor(0, 0x0A, 0x0B, 0x10)), QStringLiteral("#000a0b"));
    }

    // The whole page to the byte, the name escaped in the title and in its block alike.
    void posterToTheByte_data()
    {
        // The "loyal" column goes into the poster raw and "loyalEscaped" is what the page must
        // hold, with & as &amp;, < as &lt; and > as &gt;. The escaped form is written out by hand,
        // so the check does not depend on the escaping it verifies.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QString>("loyal");
        QTest::addColumn<QString>("loyalEscaped");
        QTest::newRow("ar") << "ar"
                            << "rtl" << QString::fromUtf8("امسح الرمز وسجّل في Velmora")
                            << QString::fromUtf8("وانضم إلى برنامج ولاء A & <B>")
                            << QString::fromUtf8("وانضم إلى برنامج ولاء A &amp; &lt;B&gt;");
        QTest::newRow("fr") << "fr"
                            << "ltr"
                            << "Scannez et inscrivez-vous sur Velmora"
                            << "et rejoignez le programme de fidélité de A & <B>"
                            << "et rejoignez le programme de fidélité de A &amp; &lt;B&gt;";
    }
    void posterToTheByte()
    {
        QFETCH(QString, language);
        QFETCH(QString, dir);
        QFETCH(QString, scan);
        QFETCH(QString, loyal);
        QFETCH(QString, loyalEscaped);
        // The ampersand and the quotes show that the link reaches the QR code unescaped, while the
        // printed address, which also has quotes, must come out with &quot;.
        const QString link = QStringLiteral("https://velmora.app/i/AB12CD?src=qr&x=\"1\"");
        // The members are filled by position and are mostly strings, so a swapped pair would still
        // compile. The expected page shows where the four colours go: the band, then text and
        // border, then the loyalty and brand lines, then the page background.
        const InvitePoster poster{"#fdc218", "#16254f", "#4c5b85", "#ffffff", language,
                                  "A & <B>", scan,      loyal,     link,      "velmora.app/i/\"AB12CD\""};
        // Any change to the page's markup or style, even one space, has to be repeated here. The
        // QR part is taken from qrSvg itself, so this pins its place, link and colours but not its
        // drawing. The scan text is inserted as it is, which works because neither row's text has
        // a character to escape.
        const QString expected =
            "<!doctype html><html lang=\"" + language + "\" dir=\"" + dir +
            "\"><head><meta charset=\"utf-8\"><title>A &amp; &lt;B&gt;</title><style>"
            "@page{size:A5;margin:8mm}body{margin:0;background:#ffffff;font-family:Cairo,Poppins,Arial,sans-serif;"
            "color:#16254f}.poster{box-sizing:border-box;width:100%;min-height:100vh;display:flex;flex-direction:"
            "column;align-items:center;justify-content:center;text-align:center;border:4px solid #16254f;"
            "border-radius:22px;padding:10mm;background:#ffffff}.band{background:#fdc218;border-radius:14px;"
            "padding:8px 22px;font-weight:800;font-size:18px;margin-bottom:14px}.name{font-size:30px;font-weight:800;"
            "margin-bottom:6px}.scan{font-size:20px;font-weight:700}.loyal{font-size:15px;color:#4c5b85;margin:4px 0 "
            "14px}.qr{width:66%;max-width:80mm}.qr svg{width:100%;height:auto;display:block}.url{margin-top:12px;"
            "font-size:20px;font-weight:800;direction:ltr;unicode-bidi:isolate}.brand{margin-top:6px;font-size:13px;"
            "color:#4c5b85;font-weight:700}</style></head><body><section class=\"poster\"><div class=\"band\">Velmora"
            "</div><div class=\"name\">A &amp; &lt;B&gt;</div><div class=\"scan\">" +
            scan + "</div><div class=\"loyal\">" + loyalEscaped + "</div><div class=\"qr\">" +
            qrSvg(link, "#ffffff", "#16254f") +
            "</div><div class=\"url\">velmora.app/i/&quot;AB12CD&quot;</div><div class=\"brand\">velmora</div>"
            "</section></body></html>";
        const QString html = invitePosterHtml(poster);
        QCOMPARE(html, expected);
        // This also covers the QR part, which the expected text borrows from qrSvg and so cannot
        // vouch for by itself.
        QVERIFY(!html.contains(QLatin1String("<script")));
    }
};

// The appless main creates no application object, so a test added here cannot rely on an event
// loop or on widgets.
QTEST_APPLESS_MAIN(InviteRecordsTest)
#include "invite_records_test.moc"
