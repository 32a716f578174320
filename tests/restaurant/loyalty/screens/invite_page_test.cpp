// The invite page as its user meets it: progress, the failure with or without "Try again", the code
// card (the QR image of the full link, the pill, copy and share to the clipboard, the PNG through
// the file hook, print and download in a test run), the counts and the reward, the welcome editor
// with its save rule, its refusal in place and a failed save that keeps what was typed, the poster
// read back from its rendering, and the screens in Arabic and French, light and dark.
#include "tests/foundation/qr/qr_reading.h"
#include "tests/restaurant/loyalty/screens/invite_screen_rig.h"
#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/qr_view.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/loyalty/domain/invite_poster.h"
#include "velmora_restaurant/loyalty/ui/invite_code_card.h"
#include "velmora_restaurant/loyalty/ui/invite_reward_card.h"
#include "velmora_restaurant/loyalty/ui/invite_stats_row.h"
#include "velmora_restaurant/loyalty/ui/welcome_editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kPoster = QStringLiteral("velmora-invite-AB12CD.png");

QString compactBody(const RecordedRequest& request)
{
    return QString::fromUtf8(QJsonDocument(request.object()).toJson(QJsonDocument::Compact));
}

// The poster as a browser would lay it out, roughly: Qt's rich text knows neither flex boxes nor
// inline SVG, so the QR code is drawn from its SVG and handed to the document as an image. The QR
// image alone comes back in `qr`.
QImage posterPicture(const QString& html, QImage* qr)
{
    const qsizetype from = html.indexOf(QLatin1String("<svg"));
    const qsizetype to = html.indexOf(QLatin1String("</svg>")) + 6;
    QSvgRenderer svg(html.mid(from, to - from).toUtf8());
    QImage code(480, 480, QImage::Format_RGB32);
    code.fill(Qt::white);
    {
        QPainter painter(&code);
        svg.render(&painter);
    }
    *qr = code;
    QString page = html;
    page.replace(from, to - from, QStringLiteral("<img src=\"qr.png\" width=\"300\" height=\"300\">"));
    QTextDocument document;
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("qr.png")), code);
    document.setDefaultStyleSheet(QStringLiteral("div{text-align:center}"));
    document.setHtml(page);
    // A5 at 96 dots per inch, less the margins.
    document.setTextWidth(500);
    QImage picture(560, 794, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.translate(30, 40);
    document.drawContents(&painter);
    return picture;
}

} // namespace

class InvitePageTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    void init()
    {
        Notice::resetTestHooks();
        FileDialogs::resetTestHooks();
        QGuiApplication::clipboard()->clear();
    }

    // Progress alone while the first load runs; no way to try again without access; "Try again"
    // after any other failure, which loads the page.
    void placeholderStates()
    {
        InviteScreenRig t;
        t.server().holdAll("GET", kInviteRoute);
        InvitePage& page = t.open();
        auto refreshing = start(t.controller.refresh());
        QTRY_COMPARE(t.server().pending().size(), 1);
        QVERIFY(visibleIn(&page, InvitePage::spinnerKey));
        QVERIFY(!visibleIn(&page, InvitePage::failureKey));
        QVERIFY(!visibleIn(&page, InvitePage::retryKey));
        QVERIFY(!visibleIn(&page, InviteCodeCard::key));
        t.server().pending().first()->respond(FakeResponse::error(403, "FORBIDDEN"));
        VM_AWAIT(refreshing);
        QCOMPARE(textIn(&page, InvitePage::failureKey), QStringLiteral("You do not have access to this page."));
        QVERIFY(!visibleIn(&page, InvitePage::retryKey));
        QVERIFY(!visibleIn(&page, InvitePage::spinnerKey));

        t.server().on("GET", kInviteRoute, FakeResponse::error(500, "DOWN"));
        auto again = start(t.controller.refresh());
        VM_AWAIT(again);
        QCOMPARE(textIn(&page, InvitePage::failureKey), QStringLiteral("Could not load the invite code."));
        QVERIFY(visibleIn(&page, InvitePage::retryKey));
        t.server().on("GET", kInviteRoute, FakeResponse::json(inviteJson()));
        click(&page, InvitePage::retryKey);
        QTRY_VERIFY(visibleIn(&page, InviteCodeCard::key));
        QVERIFY(!visibleIn(&page, InvitePage::failureKey));
    }

    void rewardAndCounts_data()
    {
        QTest::addColumn<qint64>("reward");
        QTest::newRow("none") << qint64(0);
        QTest::newRow("500 DA") << qint64(50000);
    }
    void rewardAndCounts()
    {
        QFETCH(qint64, reward);
        InviteScreenRig t{"en", VmBrightness::light, inviteJson(reward)};
        QVERIFY(t.loaded(QSize(900, 700)));
        InvitePage& page = *t.page;
        QCOMPARE(page.codeCard()->qrView()->text(), kInviteLink);
        QCOMPARE(page.codeCard()->qrView()->size(), QSize(160, 160));
        QCOMPARE(textIn(&page, "invite-scanned-value"), QStringLiteral("\u20661284\u2069"));
        QCOMPARE(textIn(&page, "invite-ordered-value"), QStringLiteral("\u206697\u2069"));
        QCOMPARE(visibleIn(&page, InviteRewardCard::textKey), reward == 0);
        QCOMPARE(visibleIn(&page, InviteRewardCard::amountKey), reward > 0);
        if (reward > 0)
            QCOMPARE(textIn(&page, InviteRewardCard::amountKey), QStringLiteral("\u2066500\u2069\u00A0DA"));
        // Nothing cut at the narrowest window the home is used at.
        settleLayouts(&page);
        QCOMPARE(cutTexts(&page), QStringList());
    }

    void countsWithoutStatsShowADash()
    {
        ThemedScreen themed;
        InviteStatsRow row;
        row.display(std::nullopt, QStringLiteral("ar"));
        for (const char* key : InviteStatsRow::tileKeys)
            QCOMPARE(textIn(&row, QString::fromLatin1(key) + "-value"), QStringLiteral("—"));
    }

    // Copy and share both put the full link on the clipboard, never the display address.
    void copyAndShareUseTheClipboard()
    {
        InviteScreenRig t{"fr"};
        QVERIFY(t.loaded());
        click(t.page.get(), InviteCodeCard::copyKey);
        QCOMPARE(QGuiApplication::clipboard()->text(), kInviteLink);
        QCOMPARE(Notice::lastText(), QStringLiteral("Lien copié"));
        QGuiApplication::clipboard()->clear();
        Notice::resetTestHooks();
        click(t.page.get(), InviteCodeCard::shareKey);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), kInviteLink);
        QCOMPARE(Notice::lastText(), QStringLiteral("Lien copié"));
        QCOMPARE(find<QWidget>(t.page.get(), InviteCodeCard::copyKey)->accessibleName(),
                 QStringLiteral("Copier le lien"));
    }

    // In a test run without a file answer queued, download and print only say they are not offered.
    void testRunOffersNoFiles()
    {
        InviteScreenRig t;
        QVERIFY(t.loaded());
        click(t.page.get(), InviteCodeCard::downloadKey);
        QTRY_COMPARE(Notice::lastText(),
                     QStringLiteral("Printing and download are available in the web version only for now."));
        Notice::resetTestHooks();
        click(t.page.get(), InviteCodeCard::printKey);
        QTRY_COMPARE(Notice::lastText(),
                     QStringLiteral("Printing and download are available in the web version only for now."));
        QVERIFY(!FileDialogs::lastRequest());
    }

    // The QR image saved as a 640 × 640 PNG that reads back as the link; a cancelled dialog says
    // nothing.
    void downloadSavesTheQrImage()
    {
        InviteScreenRig t;
        QVERIFY(t.loaded());
        const QString path = m_folder.filePath(kPoster);
        FileDialogs::setNextFileName(path);
        click(t.page.get(), InviteCodeCard::downloadKey);
        QTRY_VERIFY(QFile::exists(path));
        QCOMPARE(FileDialogs::lastRequest()->suggestedName, kPoster);
        QImage saved;
        QTRY_VERIFY(saved.load(path) && !saved.isNull());
        QCOMPARE(saved.size(), QSize(640, 640));
        const QrReading reading = readQr(saved, false);
        QVERIFY(reading.valid);
        QCOMPARE(reading.text, kInviteLink);
        QVERIFY(Notice::lastText().isEmpty());

        FileDialogs::setNextCancel();
        click(t.page.get(), InviteCodeCard::downloadKey);
        QTRY_VERIFY(!FileDialogs::hasNextAnswer());
        QCoreApplication::processEvents();
        QVERIFY(Notice::lastText().isEmpty());
    }

    void aCodeWithSeparatorsGivesAPlainFileName()
    {
        InviteScreenRig t{"en", VmBrightness::light, inviteJson(0, QJsonValue(), QStringLiteral("../x"))};
        QVERIFY(t.loaded());
        FileDialogs::setNextCancel();
        click(t.page.get(), InviteCodeCard::downloadKey);
        QTRY_VERIFY(FileDialogs::lastRequest().has_value());
        QCOMPARE(FileDialogs::lastRequest()->suggestedName, QStringLiteral("velmora-invite-x.png"));
    }

    // The print page cannot open in a test run: said in the invite page's words.
    void aPosterThatCannotOpenSaysSo()
    {
        InviteScreenRig t;
        QVERIFY(t.loaded());
        FileDialogs::setNextCancel();
        click(t.page.get(), InviteCodeCard::printKey);
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("The browser blocked the print window; allow pop-ups."));
    }

    // The poster's QR code, rendered, reads back as the link in both directions of writing.
    void posterRendersItsCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("ar") << "ar";
        QTest::newRow("fr") << "fr";
    }
    void posterRendersItsCode()
    {
        QFETCH(QString, code);
        InvitePoster poster{"#fdc218",
                            "#16254f",
                            "#4c5b85",
                            "#ffffff",
                            code,
                            "A & <B>",
                            code == u"ar" ? QString::fromUtf8("امسح الرمز وسجّل في Velmora")
                                          : QStringLiteral("Scannez et inscrivez-vous sur Velmora"),
                            code == u"ar" ? QString::fromUtf8("وانضم إلى برنامج ولاء A & <B>")
                                          : QStringLiteral("et rejoignez le programme de fidélité de A & <B>"),
                            kInviteLink,
                            "velmora.app/i/AB12CD"};
        QImage qr;
        const QImage picture = posterPicture(invitePosterHtml(poster), &qr);
        const QrReading reading = readQr(qr, false);
        QVERIFY(reading.valid);
        QCOMPARE(reading.text, kInviteLink);
        QVERIFY(saveScreen(picture, QStringLiteral("invite_poster_") + code));
    }

    // No message: the defaults; an empty message: three empty fields.
    void editorOpensWith()
    {
        for (const bool empty : {false, true}) {
            InviteScreenRig t{"en", VmBrightness::light,
                              inviteJson(0, empty ? QJsonValue(QJsonObject{}) : QJsonValue())};
            QVERIFY(t.loaded());
            click(t.page.get(), InvitePage::editKey);
            WelcomeEditor* editor = nullptr;
            QTRY_VERIFY((editor = openDialog<WelcomeEditor>(WelcomeEditor::key)));
            QCOMPARE(editor->field("fr")->toPlainText(), empty ? QString() : QStringLiteral("Bienvenue sur Velmora !"));
            QCOMPARE(editor->field("en")->toPlainText(), empty ? QString() : QStringLiteral("Welcome to Velmora!"));
            QCOMPARE(editor->field("ar")->layoutDirection(), Qt::RightToLeft);
            QCOMPARE(editor->field("fr")->layoutDirection(), Qt::LeftToRight);
            editor->reject();
            QTRY_VERIFY(!openDialog<WelcomeEditor>(WelcomeEditor::key));
        }
    }

    void editorSaves_data()
    {
        QTest::addColumn<QString>("frenchTyped");
        QTest::addColumn<bool>("clearOthers");
        QTest::addColumn<QString>("body");
        QTest::newRow("defaults unchanged") << QString() << false << R"({"message":null})";
        QTest::newRow("one character more")
            << "!" << false
            << QString::fromUtf8(R"({"message":{"ar":"مرحباً بك في Velmora!","en":"Welcome to Velmora!",)"
                                 R"("fr":"Bienvenue sur Velmora !!"}})");
        QTest::newRow("French only") << "!" << true << R"({"message":{"fr":"Bienvenue sur Velmora !!"}})";
    }
    void editorSaves()
    {
        QFETCH(QString, frenchTyped);
        QFETCH(bool, clearOthers);
        QFETCH(QString, body);
        InviteScreenRig t;
        QVERIFY(t.loaded());
        t.server().on("PUT", kWelcomeRoute, FakeResponse::json(inviteJson(0, QJsonObject{{"fr", "x"}})));
        click(t.page.get(), InvitePage::editKey);
        WelcomeEditor* editor = nullptr;
        QTRY_VERIFY((editor = openDialog<WelcomeEditor>(WelcomeEditor::key)));
        if (clearOthers) {
            editor->field("ar")->clear();
            editor->field("en")->setPlainText("   ");
        }
        editor->field("fr")->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor->field("fr"), frenchTyped);
        click(editor, WelcomeEditor::saveKey);
        QTRY_VERIFY(!openDialog<WelcomeEditor>(WelcomeEditor::key));
        QCOMPARE(compactBody(t.server().requests("PUT", kWelcomePath).last()), body);
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Welcome message saved"));
        QVERIFY(t.controller.info()->welcomeMessage);
    }

    // All blank: refused in place, the help text under each field, nothing sent. A refused save keeps
    // the editor with what was typed and says why; the next save closes it.
    void editorKeepsWhatWasTyped()
    {
        InviteScreenRig t;
        QVERIFY(t.loaded());
        click(t.page.get(), InvitePage::editKey);
        WelcomeEditor* editor = nullptr;
        QTRY_VERIFY((editor = openDialog<WelcomeEditor>(WelcomeEditor::key)));
        for (const char* language : {"ar", "fr", "en"})
            editor->field(language)->setPlainText(" \n");
        click(editor, WelcomeEditor::saveKey);
        for (const char* language : {"ar", "fr", "en"})
            QVERIFY(visibleIn(editor, QStringLiteral("invite-welcome-%1-error").arg(language)));
        QVERIFY(editor->isVisible());
        // With its three error lines the editor and its window's title bar still fit the screen: the
        // fields scroll, the row of buttons stays in sight.
        settleLayouts(editor);
        const int screenHeight = editor->screen()->availableGeometry().height();
        QVERIFY2(editor->height() + 40 <= screenHeight,
                 qPrintable(QStringLiteral("%1 on %2").arg(editor->height()).arg(screenHeight)));
        QCOMPARE(cutTexts(editor), QStringList());

        t.server().on("PUT", kWelcomeRoute, FakeResponse::error(500, "DOWN"));
        editor->field("en")->setPlainText("Welcome, friend!");
        click(editor, WelcomeEditor::saveKey);
        QTRY_VERIFY(visibleIn(editor, WelcomeEditor::errorKey));
        QCOMPARE(textIn(editor, WelcomeEditor::errorKey), QStringLiteral("Could not save, please try again."));
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->field("en")->toPlainText(), QStringLiteral("Welcome, friend!"));
        QCOMPARE(t.server().count("PUT", kWelcomePath), 1);
        QCOMPARE(compactBody(t.server().requests("PUT", kWelcomePath).last()),
                 QStringLiteral(R"({"message":{"en":"Welcome, friend!"}})"));

        t.server().on("PUT", kWelcomeRoute, FakeResponse::json(inviteJson()));
        click(editor, WelcomeEditor::restoreKey);
        QTRY_VERIFY(!openDialog<WelcomeEditor>(WelcomeEditor::key));
        QCOMPARE(compactBody(t.server().requests("PUT", kWelcomePath).last()), QStringLiteral(R"({"message":null})"));
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        for (const qint64 reward : {qint64(0), qint64(50000)}) {
            InviteScreenRig t{code, brightness, inviteJson(reward)};
            QVERIFY(t.loaded());
            QVERIFY(saveScreen(t.page.get(), QStringLiteral("invite_page_reward%1_").arg(reward / 100) + tag));
            if (reward > 0)
                continue;
            t.server().on("PUT", kWelcomeRoute, FakeResponse::error(500, "DOWN"));
            click(t.page.get(), InvitePage::editKey);
            WelcomeEditor* editor = nullptr;
            QTRY_VERIFY((editor = openDialog<WelcomeEditor>(WelcomeEditor::key)));
            editor->field("fr")->setPlainText(QStringLiteral("Bienvenue chez A & <B> !"));
            click(editor, WelcomeEditor::saveKey);
            QTRY_VERIFY(visibleIn(editor, WelcomeEditor::errorKey));
            QVERIFY(saveScreen(editor, QStringLiteral("invite_welcome_editor_") + tag));
            editor->reject();
        }
        InviteScreenRig failed{code, brightness};
        failed.server().on("GET", kInviteRoute, FakeResponse::error(500, "DOWN"));
        QVERIFY(!failed.loaded());
        QVERIFY(visibleIn(failed.page.get(), InvitePage::retryKey));
        QVERIFY(saveScreen(failed.page.get(), QStringLiteral("invite_page_error_") + tag));
    }
};

QTEST_MAIN(InvitePageTest)
#include "invite_page_test.moc"
