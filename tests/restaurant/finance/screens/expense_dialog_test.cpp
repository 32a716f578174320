// The expense dialog as its user meets it, on the real client against the fake platform: what an
// amount field accepts, the repetition and its end, the photo's choice, removal, upload and
// download, a create whose photo fails, the delete, and the dialog's pictures.
#include "tests/restaurant/finance/screens/ink_span.h"
#include "tests/restaurant/finance/screens/screens_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/date_picker_dialog.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/state/expense_editor.h"
#include "velmora_restaurant/finance/ui/expense_dialog.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// Written in the form writes() gives, method, space, path, so that it can stand in the expected
// lists beside the other writes.
const QString kCreate = QStringLiteral("POST /organizations/r1/finance/expenses");

Expense rentWithPhoto()
{
    // Parsed from listedExpense's JSON rather than filled in by hand, so the dialog edits an
    // expense that came through Expense::fromJson.
    return Expense::fromJson(listedExpense("e1", "RENT", 150000, 1, true));
}

// The screens rig plus one dialog. Tests drive the dialog by widget key and then read what reached
// the fake server.
struct DialogRig : ScreensRig
{
    // Owned by the derived rig, so it is destroyed before the base members it was opened on: the
    // finance controller, the locale and the clock.
    std::unique_ptr<ExpenseDialog> dialog;

    using ScreensRig::ScreensRig;

    // Without an expense the dialog creates one; with an expense it edits that one. The reference
    // holds until the next open() or the end of the rig, as both destroy the dialog.
    ExpenseDialog& open(std::optional<Expense> existing = std::nullopt)
    {
        dialog = std::make_unique<ExpenseDialog>(finance, std::move(existing), &themed.locale, clock);
        dialog->show();
        return *dialog;
    }
    void type(const QString& key, const QString& text) const
    {
        // The key must name a line edit of the open dialog. The field is cleared first, so the
        // text replaces what an edited expense or an earlier call left there; an empty text just
        // leaves the field cleared.
        auto* field = find<QLineEdit>(dialog.get(), key);
        field->clear();
        QTest::keyClicks(field, text);
    }
    QString error() const
    {
        // An empty result means that no error is shown. isVisibleTo asks whether the label is
        // hidden inside the dialog, so a label that still holds an old text but is hidden does not
        // count as an error.
        auto* label = find<QLabel>(dialog.get(), "fin-expense-error");
        return label && label->isVisibleTo(dialog.get()) ? label->text() : QString();
    }
    // A file the image picker answers with, named `name`.
    void nextPhoto(QTemporaryDir& dir, const QString& name, const QByteArray& bytes = "\xFF\xD8\xFFphoto")
    {
        // In the default bytes the "p" of "photo" is not a hexadecimal digit, so it ends the
        // escape before it and the text follows the three bytes intact. A failed QVERIFY here
        // marks the test as failed but returns from this helper alone.
        const QString path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Set after the close, so the bytes are on disk before the picker can hand the path over.
        // The answer serves one pick: call this again before the next one, and before the change
        // that makes the dialog show its pick button.
        FileDialogs::setNextFileName(path);
    }
    // Picks a day in the date picker the dialog opened.
    void pickDay(QDate day) const
    {
        // The picker may appear after the click that asked for it, so it is waited for before it
        // is used. The day is selected on the calendar and then confirmed with OK, as a user would
        // do it.
        QTRY_VERIFY(openDialog<DatePickerDialog>());
        DatePickerDialog* picker = openDialog<DatePickerDialog>();
        picker->calendar()->setSelectedDate(day);
        QTest::mouseClick(picker->findChild<QPushButton*>(DatePickerDialog::okKey), Qt::LeftButton);
    }
};

} // namespace

// QtTest runs the private slots in turn, and a slot ending in _data gives the rows of the test it
// is named after. Tests build their own rig, so recorded requests do not pass from one to the
// next; the static hooks of FileDialogs and Notice do, hence init and cleanup.
class ExpenseDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test, so that the texts measured and pictured below are drawn
    // with the loaded fonts.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    void init()
    {
        // Runs before each row. A notice left by an earlier test would break a check such as the
        // empty Notice::lastText() after a good download, and a leftover file answer would feed
        // the wrong pick.
        FileDialogs::resetTestHooks();
        Notice::resetTestHooks();
    }
    void cleanup() { FileDialogs::resetTestHooks(); }

    void amountIsReadAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        // Zero can mark a refusal because the amount zero is itself refused, so it is never an
        // expected value.
        QTest::addColumn<qint64>("minor"); // 0: refused
        // 1500,5 is 1500.5 dinars, times 100 makes 150050. Reading the digit after the comma as
        // single centimes would give 150005.
        QTest::newRow("one decimal is tens of centimes") << "1500,5" << qint64(150050);
        QTest::newRow("point as separator") << "1500.50" << qint64(150050);
        QTest::newRow("space between groups") << "1 500" << qint64(150000);
        // The limit is inclusive: 1000000 becomes 100000000 minor units and passes, while the next
        // row is one unit more, 100000001, and is refused.
        QTest::newRow("exactly one million") << "1000000" << qint64(100000000);
        QTest::newRow("a centime above one million") << "1000000.01" << qint64(0);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("negative") << "-150" << qint64(0);
        QTest::newRow("letters") << "mille" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
    }
    void amountIsReadAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, minor);
        DialogRig t;
        ExpenseDialog& dialog = t.open();
        // The other fields stay as the dialog opened them, so the body checked at the end also
        // shows the defaults of a new expense.
        t.type("fin-expense-amount", typed);
        click(&dialog, "fin-expense-save");
        if (minor == 0) {
            QCOMPARE(t.error(), QString("Enter a valid amount in dinars (e.g. 1500 or 1500.50)."));
            QVERIFY(dialog.isVisible());
            // Counts requests of every method: a refused amount is stopped in the dialog, and
            // opening the dialog sends nothing either.
            QCOMPARE(t.server.requests().size(), 0);
            return;
        }
        // The dialog closes after the server's answer, which comes through the event loop, so this
        // waits instead of checking at once.
        QTRY_VERIFY(!dialog.isVisible());
        // value(0) gives an empty request when none was recorded, so a missing create shows up as
        // a failed comparison and not as a read past the end of the list.
        const QJsonObject body = t.server.requests("POST", "/organizations/r1/finance/expenses").value(0).object();
        QCOMPARE(body.value("amountMinor").toInteger(), minor);
        // A new expense: rent, today in Algiers, once.
        QCOMPARE(body.value("category").toString(), QString("RENT"));
        // A fixed day can be expected because the dialog takes its today from the rig's clock, not
        // from the machine's.
        QCOMPARE(body.value("spentOn").toString(), QString("2025-03-01"));
        QCOMPARE(body.value("recurrence").toString(), QString("NONE"));
    }

    // An end chosen for a weekly expense goes once "Once" is chosen, and does not come back.
    void onceSendsNoEnd()
    {
        DialogRig t;
        ExpenseDialog& dialog = t.open();
        QVERIFY(!visibleIn(&dialog, "fin-expense-until"));
        click(&dialog, "fin-expense-repeat-WEEKLY");
        QVERIFY(visibleIn(&dialog, "fin-expense-until"));
        // The button's text has more before the end date, so its ending is compared rather than
        // the whole.
        QVERIFY(textIn(&dialog, "fin-expense-until").endsWith("No end"));
        click(&dialog, "fin-expense-until");
        t.pickDay(QDate(2025, 6, 30));
        // The date is drawn inside left-to-right isolates, which keep its order in Arabic text;
        // the expected text needs the same invisible marks to match.
        QTRY_VERIFY(textIn(&dialog, "fin-expense-until").contains(ltrIsolate(u"30/06/2025")));
        QVERIFY(visibleIn(&dialog, "fin-expense-until-clear"));

        click(&dialog, "fin-expense-repeat-NONE");
        QVERIFY(!visibleIn(&dialog, "fin-expense-until"));
        // Going back to weekly tells a dropped end from one that was merely hidden: the text must
        // say "No end" again, not 30/06/2025.
        click(&dialog, "fin-expense-repeat-WEEKLY");
        QVERIFY(textIn(&dialog, "fin-expense-until").endsWith("No end"));
        click(&dialog, "fin-expense-repeat-NONE");
        t.type("fin-expense-amount", "900");
        click(&dialog, "fin-expense-save");
        QTRY_VERIFY(!dialog.isVisible());
        const QJsonObject body = t.server.requests("POST", "/organizations/r1/finance/expenses").value(0).object();
        QCOMPARE(body.value("recurrence").toString(), QString("NONE"));
        // isNull is false for a missing key, which reads as undefined, so the body must carry
        // recurrenceUntil with an explicit null.
        QVERIFY(body.value("recurrenceUntil").isNull());
    }
    // Enter in the amount saves nothing: the expense goes when Save is pressed, as then typed.
    void enterInTheAmountSavesNothing()
    {
        DialogRig t;
        ExpenseDialog& dialog = t.open();
        t.type("fin-expense-amount", "900");
        // Return in a dialog can press its default button. If it did so here, a create for 90000
        // would be sent, and either the count of one or the amount of 95000 below would fail.
        QTest::keyClick(find<QLineEdit>(&dialog, "fin-expense-amount"), Qt::Key_Return);
        t.type("fin-expense-amount", "950");
        click(&dialog, "fin-expense-save");
        QTRY_VERIFY(!dialog.isVisible());
        const QList<RecordedRequest> posted = t.server.requests("POST", "/organizations/r1/finance/expenses");
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().object().value("amountMinor").toInteger(), 95000);
    }
    void weeklyKeepsItsEnd()
    {
        DialogRig t;
        ExpenseDialog& dialog = t.open();
        click(&dialog, "fin-expense-repeat-WEEKLY");
        click(&dialog, "fin-expense-until");
        t.pickDay(QDate(2025, 6, 30));
        QTRY_VERIFY(textIn(&dialog, "fin-expense-until").contains(ltrIsolate(u"30/06/2025")));
        t.type("fin-expense-amount", "900");
        click(&dialog, "fin-expense-save");
        QTRY_VERIFY(!dialog.isVisible());
        const QJsonObject body = t.server.requests("POST", "/organizations/r1/finance/expenses").value(0).object();
        // The end picked as 30/06/2025 travels as the ISO date 2025-06-30, next to the recurrence
        // it belongs to.
        QCOMPARE(body.value("recurrence").toString(), QString("WEEKLY"));
        QCOMPARE(body.value("recurrenceUntil").toString(), QString("2025-06-30"));
    }

    // "Remove" then a new photo: the new photo replaces the old one, nothing is removed.
    void newPhotoAfterRemoveUploadsOnly()
    {
        // Declared before the rig, so the folder outlives the dialog that may still refer to a
        // file in it.
        QTemporaryDir dir;
        DialogRig t;
        ExpenseDialog& dialog = t.open(rentWithPhoto());
        QVERIFY(visibleIn(&dialog, "fin-expense-attach-open"));
        // The answer is set before "Remove" is pressed: that press refreshes the dialog, and the
        // pick button shows when a file can be picked.
        t.nextPhoto(dir, "facture.jpg");
        click(&dialog, "fin-expense-attach-remove");
        QVERIFY(!visibleIn(&dialog, "fin-expense-attach-remove"));
        QVERIFY(!visibleIn(&dialog, "fin-expense-attach-open"));
        click(&dialog, "fin-expense-attach");
        QTRY_COMPARE(textIn(&dialog, "fin-expense-attach-chosen"), QString("Will upload: facture.jpg"));
        click(&dialog, "fin-expense-save");
        QTRY_VERIFY(!dialog.isVisible());
        // The list has no DELETE: choosing a new photo cancels the pending removal. The update
        // comes first, then the upload.
        QCOMPARE(t.writes(), QStringList({"PATCH /organizations/r1/finance/expenses/e1",
                                          "POST /organizations/r1/finance/expenses/e1/attachment"}));
    }

    // A photo the platform would refuse is neither read nor kept: the dialog says why at once, and
    // the photo chosen before stays.
    void aRefusedPhotoIsToldAndNotKept_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("told");
        // The head is the same as an accepted photo's, so the size alone, 209715200 bytes, is the
        // reason for the refusal.
        QTest::newRow("200 MB") << qint64(200) * 1024 * 1024 << QByteArray("\xFF\xD8\xFF")
                                << "Photo is larger than 5 MB";
        // Size 0 leaves the file at its 8 written bytes, well under the limit. It is still named
        // big.jpg, so the refusal comes from the content and not from the extension.
        QTest::newRow("not a picture") << qint64(0) << QByteArray("%PDF-1.7") << "Accepted formats: JPEG, PNG or WEBP";
    }
    void aRefusedPhotoIsToldAndNotKept()
    {
        QFETCH(qint64, size);
        QFETCH(QByteArray, head);
        QFETCH(QString, told);
        QTemporaryDir dir;
        DialogRig t;
        ExpenseDialog& dialog = t.open();
        t.nextPhoto(dir, "facture.jpg");
        dialog.editor().setCategory("OTHER"); // shows the pick button, now that a file can be picked
        click(&dialog, "fin-expense-attach");
        QTRY_COMPARE(textIn(&dialog, "fin-expense-attach-chosen"), QString("Will upload: facture.jpg"));
        t.nextPhoto(dir, "big.jpg", head);
        // resize lengthens the file behind its head without writing 200 MB from memory.
        if (size > 0)
            QVERIFY(QFile::resize(dir.filePath("big.jpg"), size));
        // Another change of category, for the same reason as the first: the earlier answer was
        // used up, and the new one needs the button shown again.
        dialog.editor().setCategory("RENT");
        click(&dialog, "fin-expense-attach");
        QTRY_COMPARE(Notice::lastText(), told);
        QCOMPARE(textIn(&dialog, "fin-expense-attach-chosen"), QString("Will upload: facture.jpg"));
        // The notice stands above Save and Cancel: the user can still press them while it shows.
        auto* bar = dialog.findChild<QWidget*>("fin-expense-notice");
        QVERIFY(bar);
        for (const char* key : {"fin-expense-save", "fin-expense-cancel"}) {
            auto* button = find<QPushButton>(&dialog, key);
            QVERIFY(button);
            // The buttons may sit in nested widgets, so their corners are mapped to the dialog.
            // The bar's geometry is in its parent's coordinates, so the comparison relies on the
            // bar being a direct child of the dialog.
            const QRect place(button->mapTo(&dialog, QPoint()), button->size());
            QVERIFY2(!bar->geometry().intersects(place), key);
        }
    }

    // "Remove" then Save: the update, then the removal, each followed by its reload.
    void removeThenSaveUpdatesRemovesAndReloadsTwice()
    {
        DialogRig t;
        ExpenseDialog& dialog = t.open(rentWithPhoto());
        click(&dialog, "fin-expense-attach-remove");
        click(&dialog, "fin-expense-save");
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(t.writes(), QStringList({"PATCH /organizations/r1/finance/expenses/e1",
                                          "DELETE /organizations/r1/finance/expenses/e1/attachment"}));
        // One reload after the PATCH and one after the DELETE makes two.
        QCOMPARE(t.listLoads(), 2);
    }

    // The update succeeds and the removal then fails. The dialog must stay open with Save enabled,
    // so that the user can try again.
    void failedRemovalKeepsTheDialogOpen()
    {
        DialogRig t;
        t.server.on("DELETE", kPhotoRoute, FakeResponse::error(500, "BOOM"));
        ExpenseDialog& dialog = t.open(rentWithPhoto());
        click(&dialog, "fin-expense-attach-remove");
        click(&dialog, "fin-expense-save");
        QTRY_COMPARE(t.error(), QString("Could not save. Check your connection and retry."));
        QVERIFY(dialog.isVisible());
        QVERIFY(find<QPushButton>(&dialog, "fin-expense-save")->isEnabled());
    }

    // The photo's name goes to the platform with its quote and line break encoded.
    void photoNameIsEncodedInTheUpload()
    {
        QTemporaryDir dir;
        DialogRig t;
        ExpenseDialog& dialog = t.open();
        // The name holds a quote, a carriage return and a line feed, so the test needs a file
        // system that allows them, as Linux ones do.
        t.nextPhoto(dir, "a\"b\r\n.jpg");
        t.type("fin-expense-amount", "2500");
        dialog.editor().setCategory("OTHER"); // shows the pick button, now that a file can be picked
        click(&dialog, "fin-expense-attach");
        QTRY_VERIFY(dialog.editor().chosenPhoto().has_value());
        click(&dialog, "fin-expense-save");
        QTRY_VERIFY(!dialog.isVisible());
        const QList<RecordedRequest> uploads =
            t.server.requests("POST", "/organizations/r1/finance/expenses/e-new/attachment");
        QCOMPARE(uploads.size(), 1);
        // The quote becomes %22 and the line break %0D%0A. Sent raw, the quote would end the
        // filename value early and the line break would end its header line.
        QVERIFY(uploads.first().body.contains("filename=\"a%22b%0D%0A.jpg\""));
        QVERIFY(uploads.first().body.contains("\xFF\xD8\xFFphoto"));
    }

    // A create whose photo fails leaves one expense, now edited: Save sends the update and the
    // photo again, never a second create.
    void photoFailingAfterCreateTurnsIntoItsEdit()
    {
        QTemporaryDir dir;
        DialogRig t;
        // The first upload fails with 500 and the second succeeds, so the two presses of Save
        // below meet different answers.
        t.server.onSequence("POST", kPhotoRoute,
                            {FakeResponse::error(500, "STORAGE"), FakeResponse::json(QJsonObject{})});
        ExpenseDialog& dialog = t.open();
        t.nextPhoto(dir, "ticket.png");
        dialog.editor().setCategory("SALARIES");
        click(&dialog, "fin-expense-attach");
        QTRY_VERIFY(dialog.editor().chosenPhoto().has_value());
        t.type("fin-expense-amount", "45000");
        click(&dialog, "fin-expense-save");
        QTRY_COMPARE(t.error(), QString("Expense saved, but the photo was not uploaded. Press Save to retry."));
        QVERIFY(dialog.isVisible());
        // The title and the Delete button show that the dialog has moved from creating to editing,
        // and the chosen photo is kept for the retry.
        QCOMPARE(textIn(&dialog, "fin-expense-title"), QString("Edit expense"));
        QVERIFY(visibleIn(&dialog, "fin-expense-delete"));
        QCOMPARE(textIn(&dialog, "fin-expense-attach-chosen"), QString("Will upload: ticket.png"));

        // Save is disabled while a write runs, and a click on a disabled button does nothing, so
        // the second press waits for it.
        QTRY_VERIFY(find<QPushButton>(&dialog, "fin-expense-save")->isEnabled());
        click(&dialog, "fin-expense-save");
        QTRY_VERIFY(!dialog.isVisible());
        // The first Save makes the first two writes, the create and the failed upload; the second
        // makes the last two, on the id e-new that the create returned.
        QCOMPARE(t.writes(), QStringList({kCreate, "POST /organizations/r1/finance/expenses/e-new/attachment",
                                          "PATCH /organizations/r1/finance/expenses/e-new",
                                          "POST /organizations/r1/finance/expenses/e-new/attachment"}));
    }

    // A create the platform does not name and that the listing cannot tell apart: the expense is
    // stored without its photo, and the dialog closes saying so rather than offer a Save that
    // would store it twice.
    void unnamedCreateIsNotASilentSuccess()
    {
        QTemporaryDir dir;
        DialogRig t;
        // With no id the create's answer names no expense, so there is no path to which the photo
        // could be uploaded.
        t.createdId.clear();
        ExpenseDialog& dialog = t.open();
        t.nextPhoto(dir, "ticket.png");
        dialog.editor().setCategory("OTHER");
        click(&dialog, "fin-expense-attach");
        QTRY_VERIFY(dialog.editor().chosenPhoto().has_value());
        t.type("fin-expense-amount", "300");
        click(&dialog, "fin-expense-save");
        QTRY_VERIFY(!dialog.isVisible());
        // This is the key of a text, like the e_bad_amount looked up further down, not the
        // translated text itself.
        QCOMPARE(dialog.closingNotice(), QString("e_photo_not_attached"));
        QCOMPARE(t.writes(), QStringList({kCreate}));
    }

    // Save and Delete wait while a write runs, and come back when it ends.
    void writesDisableSaveAndDelete()
    {
        DialogRig t;
        // The PATCH is received but its answer is held back, which keeps the write running for as
        // long as the checks need.
        t.server.holdAll("PATCH", kExpenseRoute);
        ExpenseDialog& dialog = t.open(rentWithPhoto());
        click(&dialog, "fin-expense-save");
        // Waiting for the held request makes sure that the write has begun before the buttons are
        // checked.
        QTRY_COMPARE(t.server.pending().size(), 1);
        QVERIFY(!find<QPushButton>(&dialog, "fin-expense-save")->isEnabled());
        QVERIFY(!find<QPushButton>(&dialog, "fin-expense-delete")->isEnabled());
        // A failure is answered on purpose: a success would close the dialog, and the buttons
        // could not be seen coming back.
        t.server.pending().first()->respond(FakeResponse::error(500, "BOOM"));
        QTRY_VERIFY(find<QPushButton>(&dialog, "fin-expense-save")->isEnabled());
        QVERIFY(find<QPushButton>(&dialog, "fin-expense-delete")->isEnabled());
        QCOMPARE(t.error(), QString("Could not save. Check your connection and retry."));
    }

    void deleteAsksFirst()
    {
        DialogRig t;
        ExpenseDialog& dialog = t.open(rentWithPhoto());
        click(&dialog, "fin-expense-delete");
        QTRY_VERIFY(openDialog(QStringLiteral("fin-expense-delete-ask")));
        QDialog* ask = openDialog(QStringLiteral("fin-expense-delete-ask"));
        QCOMPARE(textIn(ask, "fin-confirm-cancel"), QString("Cancel"));
        click(ask, "fin-expense-delete-yes");
        QTRY_VERIFY(!dialog.isVisible());
        // One write, sent after the confirmation: the expense is deleted as a whole, with no
        // separate removal of its photo.
        QCOMPARE(t.writes(), QStringList({"DELETE /organizations/r1/finance/expenses/e1"}));
    }

    // The photo is saved under a name that carries only the safe part of its id; a cancelled save
    // says nothing, a failed write says so.
    void downloadSavesUnderASafeName()
    {
        QTemporaryDir dir;
        DialogRig t;
        Expense odd = rentWithPhoto();
        // The id holds dots, a slash and a quote, which must neither steer the saved file into
        // another folder nor break the request's path.
        odd.id = QStringLiteral("../e1\"x");
        ExpenseDialog& dialog = t.open(odd);

        FileDialogs::setNextFileName(dir.filePath("photo.bin"));
        click(&dialog, "fin-expense-attach-open");
        QTRY_COMPARE(readAll(dir.filePath("photo.bin")), QByteArray("JPEG-BYTES"));
        // From ../e1"x the letters and the digit remain, which gives expense-e1x.bin. The file
        // itself goes where the picker answered, photo.bin.
        QCOMPARE(FileDialogs::lastRequest()->suggestedName, QString("expense-e1x.bin"));
        QCOMPARE(Notice::lastText(), QString());

        FileDialogs::setNextCancel();
        click(&dialog, "fin-expense-attach-open");
        // A cancelled save leaves nothing to see, so the test waits until the cancel has been
        // taken up. Setting the next answer sooner would overwrite it.
        QTRY_VERIFY(!FileDialogs::hasNextAnswer());
        // The folders in this path do not exist, so the file cannot be opened for writing.
        FileDialogs::setNextFileName(dir.filePath("no/such/folder/photo.bin"));
        click(&dialog, "fin-expense-attach-open");
        QTRY_COMPARE(Notice::lastText(), QString("The file could not be saved."));
        int fetched = 0;
        for (const RecordedRequest& request : t.server.requests())
            fetched += request.method == "GET" && request.encodedPath.endsWith("/expenses/..%2Fe1%22x/attachment");
        // The saved, the cancelled and the failed attempt each fetched the photo. In the path the
        // slash is %2F and the quote %22, which keeps the whole id in one segment.
        QCOMPARE(fetched, 3);
    }

    // The finance screen going (another restaurant) closes the dialog: nothing there could be saved.
    void dialogClosesWithItsFinanceScreen()
    {
        DialogRig t;
        // A controller of its own, since the rig's could not be destroyed apart from the rig. The
        // dialog is likewise built by hand rather than through open().
        auto screen = std::make_unique<FinanceController>(t.api, "r1", t.clock);
        ExpenseDialog dialog(*screen, rentWithPhoto(), &t.themed.locale, t.clock);
        dialog.show();
        screen.reset();
        // The dialog outlives its controller here and must close itself without touching it again;
        // the closing may take a turn of the event loop.
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The date field's calendar sits beside its text, first in the reading direction, both in the
    // middle of the wide field.
    void dateFieldKeepsItsIconBesideTheText_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("ar") << "ar";
        QTest::newRow("fr") << "fr";
    }
    void dateFieldKeepsItsIconBesideTheText()
    {
        QFETCH(QString, code);
        DialogRig t(code);
        ExpenseDialog& dialog = t.open();
        // Positions are measured below, so the layouts must have reached their final sizes first.
        settleLayouts(&dialog);
        auto* date = find<QPushButton>(&dialog, "fin-expense-date");
        const std::optional<IconAndLabel> drawn = iconAndLabel(date, IconName::calendar);
        QVERIFY(drawn);
        // The icon's left edge lies past the label's right edge in Arabic, where reading starts at
        // the right. In French this must be false, and the positive gap checked next then places
        // the icon on the left.
        QCOMPARE(drawn->icon.first > drawn->label.second, code == u"ar");
        QVERIFY2(drawn->gap() > 0 && drawn->gap() <= 24, qPrintable(QString::number(drawn->gap())));
        // Icon and label are centred as one group, within 6 pixels: in a field 400 wide, their
        // middle may lie from 194 to 206.
        QVERIFY2(std::abs(drawn->middle() - date->width() / 2) <= 6, qPrintable(QString::number(drawn->middle())));
    }

    // On a 768-pixel screen, too short for the whole form (Arabic, a weekly expense with its photo),
    // the dialog stays inside the screen, its form scrolls, and the error that appears under the
    // form is shown whole wherever the form is scrolled to.
    void errorShowsWholeOnAShortScreen()
    {
        DialogRig t("ar");
        const Expense weekly = Expense::fromJson(listedExpense(
            "e2", "UTILITIES", 420050, 4, true, "WEEKLY", QStringLiteral("2025-12-31"), QStringLiteral("Sonelgaz")));
        ExpenseDialog& dialog = t.open(weekly);
        auto* area = dialog.findChild<QScrollArea*>();
        // Zero is refused, which brings up the error without any request.
        t.type("fin-expense-amount", "0");
        click(&dialog, "fin-expense-save");
        QCOMPARE(t.error(), RpStrings::of(u"ar")(u"e_bad_amount"));
        const QRect room = dialog.screen()->availableGeometry();
        // The test means nothing on a taller screen, so it fails here if the platform it runs on
        // offers another height.
        QCOMPARE(room.height(), 768);
        QTRY_VERIFY(room.contains(dialog.frameGeometry()));
        const auto* error = find<QLabel>(&dialog, "fin-expense-error");
        // The visible region equals the label's own rectangle when no parent clips it and nothing
        // covers it.
        QTRY_COMPARE(error->visibleRegion(), QRegion(error->rect()));
        // A wrapped text can be cut inside its own label even when the label is fully visible, so
        // the height must also suffice for the text at this width.
        QVERIFY(error->height() >= error->heightForWidth(error->width()));
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        // Scrolled to the top, the form would push out of view an error placed at its end; the
        // label stays whole because it stands outside the scrolled part.
        area->verticalScrollBar()->setValue(0);
        QCOMPARE(error->visibleRegion(), QRegion(error->rect()));
    }

    void screens_data() { addScreenRows(); }
    // Takes three pictures per row of language and brightness: a new expense, an edited one with
    // its photo, and a refused amount. The blocks end each rig before the next one opens.
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        QTemporaryDir dir;
        {
            DialogRig t(code, brightness);
            ExpenseDialog& dialog = t.open();
            // The row's tag is part of the name, so one language and brightness does not overwrite
            // another's picture.
            QVERIFY(saveScreen(&dialog, QStringLiteral("finance-expense-new-%1").arg(QTest::currentDataTag())));
        }
        {
            DialogRig t(code, brightness);
            Expense weekly = Expense::fromJson(listedExpense("e2", "UTILITIES", 420050, 4, true, "WEEKLY",
                                                             QStringLiteral("2025-12-31"), QStringLiteral("Sonelgaz")));
            ExpenseDialog& dialog = t.open(weekly);
            // Makes sure that the photo's controls are there before the picture meant to show them
            // is taken.
            QVERIFY(visibleIn(&dialog, "fin-expense-attach-remove"));
            QVERIFY(saveScreen(&dialog, QStringLiteral("finance-expense-attachment-%1").arg(QTest::currentDataTag())));
        }
        {
            DialogRig t(code, brightness);
            ExpenseDialog& dialog = t.open();
            t.type("fin-expense-amount", "0");
            click(&dialog, "fin-expense-save");
            QCOMPARE(t.error(), RpStrings::of(code)(u"e_bad_amount"));
            QVERIFY(saveScreen(&dialog, QStringLiteral("finance-expense-error-%1").arg(QTest::currentDataTag())));
        }
    }
};

// Supplies main() with the application object that widgets need. The .moc include has to come
// after the class, because Q_OBJECT is used in a source file here and the generated code needs the
// full definition.
QTEST_MAIN(ExpenseDialogTest)
#include "expense_dialog_test.moc"
