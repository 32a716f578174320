/*
 * Works the item editor page as a user would, through key events, clicks and picker dialogs, and
 * checks both what the page shows and the JSON the fake platform receives. The Editor fixture owns
 * the theme, the menu rig, the clock and the navigator; open() pushes a page over a base view, and
 * the other helpers find widgets in it by key. Saved items go into a list and back into the menu,
 * so a test can save, reopen and compare. A successful save closes the page, which the tests see
 * as a null page pointer.
 */
#include "tests/restaurant/menu/menu_rig.h"
#include "tests/support/manual_clock.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/date_picker_dialog.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/time_picker_dialog.h"
#include "velmora_restaurant/menu/state/item_edit_controller.h"
#include "velmora_restaurant/menu/ui/item_edit_screen.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimeEdit>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Unlike plain placeholder bytes, this is PNG data made from a colour, so the page has a picture
// to work with.
QCoro::Task<UploadImageChoice> itemEditScreenPickDish()
{
    co_return UploadImageChoice{PickedImage{QStringLiteral("dish.png"), pngBytes(QColor(40, 160, 90))},
                                ImageError::none};
}

// The editor pushed over a base view, against a fake platform that keeps what it is sent.
struct Editor
{
    // Members are destroyed in reverse order. The navigator, which holds the page, therefore goes
    // before the clock, the menu and the locale that the page refers to; keep it declared after
    // them.
    ThemedScreen themed;
    MenuRig rig{QJsonArray{}};
    ManualClock clock{QDateTime(QDate(2026, 3, 20), QTime(11, 0), Qt::UTC)};
    std::unique_ptr<Navigator> navigator;
    // Becomes null when the page is deleted, so a test can wait for the editor to close without
    // touching a dead widget.
    QPointer<ItemEditScreen> page;
    // Each save is appended, creations and updates alike, so first() is the earliest save and not
    // the latest state of an item.
    QJsonArray stored;

    explicit Editor(const QString& language = "en", VmBrightness brightness = VmBrightness::light)
        : themed(language, brightness)
    {
        // The id is the same for each creation, so a test that creates two items would get "itm-1"
        // twice.
        rig.server.on("POST", "/organizations/{id}/menu/items",
                      [this](const RecordedRequest& request) { return keep(request.object(), "itm-1"); });
        rig.server.on("PUT", "/organizations/{id}/menu/items/{item}", [this](const RecordedRequest& request) {
            return keep(request.object(), request.params.value("item"));
        });
        // The address comes from the rig's photo(), the same call the tests use for the expected
        // value.
        rig.server.on("POST", "/organizations/{id}/images",
                      FakeResponse::json(201, QJsonObject{{"id", "img"}, {"url", rig.photo("dish.png")}}));
    }

    // Stores the item with its id and answers with the same object, so the menu ends up holding
    // what the editor sent. Updates get status 201 too.
    FakeResponse keep(QJsonObject item, const QString& id)
    {
        item.insert("id", id);
        stored.append(item);
        return FakeResponse::json(201, item);
    }

    // Opens a page in a new navigator, replacing the one of an earlier call together with its
    // page. The menu is not loaded here: a test that edits an item from the platform must load the
    // menu first.
    ItemEditScreen& open(std::optional<QString> itemId = std::nullopt, QSize size = {1366, 768})
    {
        navigator = std::make_unique<Navigator>(new QWidget);
        navigator->resize(size);
        navigator->show();
        page = new ItemEditScreen(rig.menu.itemEditor(std::move(itemId), clock), &themed.locale, clock);
        // Pushes from the view on top, or from the navigator itself when it reports none.
        Navigator::push(navigator->top() ? navigator->top() : navigator.get(), page);
        // The QtTest checks return from the function they are in, which does not compile where a
        // value is returned, so each sits in a lambda. A failure is then recorded but leaves only
        // the lambda, and the helper goes on.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(navigator.get())); }();
        // Tests read the type list right after open(), so it has to be filled by now.
        [&] { QTRY_VERIFY(!rig.menu.itemTypes().isEmpty()); }();
        return *page;
    }

    // Finds a widget of the page by key, as type W. A missing one fails the test with its key in
    // the message, and null is still returned.
    template <class W = QWidget> W* at(const QString& key) const
    {
        W* found = find<W>(page.data(), key);
        [&] { QVERIFY2(found, qPrintable(key)); }();
        return found;
    }
    // Asks whether the widget is visible, so one that exists but is hidden counts as not shown.
    bool shows(const QString& key) const { return visibleIn(page.data(), key); }
    void click(const QString& key) const { at<QAbstractButton>(key)->click(); }
    // Types `text` into the field as keys would, Arabic letters included, over what it held.
    void type(const QString& key, const QString& text) const
    {
        QWidget* field = at(key);
        // Selecting the old text makes the first key replace it. Only line edits are handled so;
        // in a multi-line field the text is added at the cursor.
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->selectAll();
        typeInto(field, text);
    }
    static void typeInto(QWidget* field, const QString& text)
    {
        // Each character is sent as a press and a release with no key code, only its text, which
        // works for letters that no key stands for. The events go straight to the widget, so it
        // needs no focus, and the field's own input limits still apply, as they would not with a
        // direct assignment.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &release);
        }
    }
    // Reads what the user sees: the content of an input field, or the caption for other widgets,
    // such as the date buttons.
    QString text(const QString& key) const
    {
        QWidget* field = at(key);
        if (auto* line = qobject_cast<QLineEdit*>(field))
            return line->text();
        if (auto* lines = qobject_cast<QPlainTextEdit*>(field))
            return lines->toPlainText();
        return textIn(page.data(), key);
    }
    // The heading of the list is a label as well, so the result has one line more than there are
    // issues.
    QStringList issueLines() const
    {
        QStringList lines;
        for (QLabel* label : at(ItemEditScreen::issuesKey)->findChildren<QLabel*>())
            lines.append(label->text());
        return lines;
    }

    // Answers the date picker that the button `key` opens with `day`; its text then changes.
    void pickDay(const QString& key, QDate day) const
    {
        // Kept to notice the change at the end. The chosen day must therefore differ from the one
        // already shown, or the last wait runs out and fails.
        const QString before = text(key);
        click(key);
        DatePickerDialog* dialog = nullptr;
        // The dialog opens after the click has returned, so it is looked up until it appears; the
        // lambda sets the outer pointer.
        [&] { QTRY_VERIFY((dialog = openDialog<DatePickerDialog>(DatePickerDialog::key))); }();
        dialog->calendar()->setSelectedDate(day);
        find<QAbstractButton>(dialog, DatePickerDialog::okKey)->click();
        [&] { QTRY_VERIFY(!openDialog<DatePickerDialog>(DatePickerDialog::key)); }();
        // The choice reaches the button once the picker's answer is taken.
        [&] { QTRY_VERIFY(text(key) != before); }();
    }
    // Works like pickDay(), with the same condition that the new time changes the button's text.
    void pickTime(const QString& key, QTime time) const
    {
        const QString before = text(key);
        click(key);
        TimePickerDialog* dialog = nullptr;
        [&] { QTRY_VERIFY((dialog = openDialog<TimePickerDialog>(TimePickerDialog::key))); }();
        find<QTimeEdit>(dialog, TimePickerDialog::editKey)->setTime(time);
        find<QAbstractButton>(dialog, TimePickerDialog::okKey)->click();
        [&] { QTRY_VERIFY(!openDialog<TimePickerDialog>(TimePickerDialog::key)); }();
        // The choice reaches the button once the picker's answer is taken.
        [&] { QTRY_VERIFY(text(key) != before); }();
    }

    // A combo of two components with an option group, a discount over two days and a breakfast
    // window, typed as a user would.
    void fillCombo() const
    {
        // "Formules" suggests no item type and none is chosen below, so a test that wants the save
        // to pass must choose one itself.
        type("item-category", "Formules");
        type("item-category-fr", "Formules du midi");
        type("item-name-ar", "وجبة الغداء");
        type("item-name-fr", "Formule midi");
        type("item-desc-en", "Soup and a main");
        // Turning the switch on gives the combo two component rows, which is why rows 0 and 1 can
        // be filled without adding any.
        click("item-combo-switch");
        type("component-name-ar-0", "شوربة");
        type("component-name-fr-1", "Tajine");
        type("component-qty-1", "2");
        // The comma is a decimal mark: 1200,50 is later sent as 120050 hundredths.
        type("size-price-0", "1200,50");
        click("add-group");
        type("group-name-0-fr", "Boisson");
        type("group-min-0", "1");
        type("option-name-0-0-en", "Soda");
        // A new group already has its first option, so one click is enough to reach option 1.
        click("add-option-0");
        type("option-name-0-1-en", "Juice");
        type("option-price-0-1", "50");
        // The percent and day fields belong to this kind of discount, so it is chosen before they
        // are filled.
        click("discount-kind-timed");
        type("discount-percent", "15");
        pickDay("discount-from", QDate(2026, 3, 28));
        pickDay("discount-until", QDate(2026, 3, 31));
        click("awin-add");
        pickTime("awin-from-0", QTime(7, 5));
        pickTime("awin-to-0", QTime(11, 30));
        // The key names window 0 and weekday 5; the 5 is the value that is saved.
        click("awin-day-0-5");
    }
};

} // namespace

class ItemEditScreenTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. The notices are read through
    // static functions, so a text left by an earlier test could otherwise be taken for this one's.
    void init() { Notice::resetTestHooks(); }

    void aNewItemListsWhatToFix()
    {
        Editor e;
        // The menu screen's last load failed: its error is not the editor's.
        e.rig.server.on("GET", "/organizations/{id}/menu/manage", FakeResponse::error(500, "BOOM"));
        auto loading = start(e.rig.menu.load());
        VM_AWAIT(loading);
        // The types are loaded separately, since the menu load fails by design here.
        auto types = start(e.rig.menu.loadItemTypes());
        VM_AWAIT(types);
        // The editor shares this controller, so the error is really present when the page opens
        // and must still not be shown.
        QCOMPARE(e.rig.menu.error(), MenuError::load);
        ItemEditScreen& page = e.open();
        QCOMPARE(page.title(), "New item");
        // Size cards are keyed by the uid of the size, not by its row number.
        QVERIFY(e.shows("size-card/" + page.controller().draft().sizes.first().uid));
        QVERIFY(!e.shows("group-name-0-ar"));
        QVERIFY(e.at<QAbstractButton>("item-combo-switch")->isEnabled());
        QVERIFY(e.at<QAbstractButton>("discount-kind-none")->isChecked());
        QVERIFY(!e.shows("discount-percent") && !e.shows("draft-issues") && !e.shows("save-error"));
        // In a test run the desktop picker cannot open: the strip says so and offers nothing.
        QVERIFY(e.shows("item-image-unavailable"));

        e.click("save-item");
        QVERIFY(e.shows("draft-issues"));
        QCOMPARE(e.issueLines(), QStringList({"Fix the following before saving:",
                                              "• Enter the item name in Arabic; French and English are optional.",
                                              "• Enter the category.", "• Choose the item type",
                                              "• Each size price is a number above 0 (e.g. 750 or 750,50)."}));
        // Correcting the draft leaves the list until the next press.
        e.type("item-category", "Pizza");
        // The heading and four issues make five lines, although the category is now filled in.
        QCOMPARE(e.issueLines().size(), 5);
        QVERIFY(e.rig.sent("POST", "/menu/items").isEmpty());
    }

    void theTypeFollowsTheCategoryUntilChosen()
    {
        Editor e;
        e.open();
        auto* types = e.at<QComboBox>("item-type");
        QCOMPARE(types->count(), 2);
        // The index -1 means that nothing is selected: no type is preset for a new item.
        QCOMPARE(types->currentIndex(), -1);
        e.type("item-category", "Pizzas du chef");
        QCOMPARE(types->currentData().toString(), "pizza");
        e.type("item-category", "Soupes");
        // "Soupes" matches no type, so the suggestion made for the previous category is withdrawn.
        QCOMPARE(types->currentIndex(), -1);
        types->setCurrentIndex(1);
        // A combo box emits activated only for a user's choice, not for setCurrentIndex(), so the
        // test emits it to count as one.
        emit types->activated(1);
        e.type("item-category", "Pizza");
        // The category would suggest "pizza", but the type chosen by hand stays.
        QCOMPARE(types->currentData().toString(), "other");
    }

    void typingSurvivesEveryRedraw()
    {
        Editor e;
        ItemEditScreen& page = e.open();
        // A widget only has keyboard focus in the active window, and the focus is part of what is
        // checked.
        QApplication::setActiveWindow(e.navigator.get());
        // A new item starts with one size, so two clicks give the three rows filled below.
        e.click("add-size");
        e.click("add-size");
        e.type("size-name-0-fr", "Petite");
        e.type("size-name-1-fr", "Moyenne");
        e.type("size-name-2-fr", "Grande");
        auto* field = e.at<QLineEdit>("size-name-1-fr");
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // The cursor stands after "Moy", so the X typed after the redraw gives "MoyXenne" only if
        // the cursor was kept.
        field->setCursorPosition(3);
        // A new row redraws the list: the field keeps its text, focus and cursor.
        e.click("add-size");
        // The very same widget must still be in the row. One built anew with equal text would lose
        // the focus and the cursor.
        QCOMPARE(e.at<QLineEdit>("size-name-1-fr"), field);
        QVERIFY(field->hasFocus());
        QCOMPARE(field->cursorPosition(), 3);
        Editor::typeInto(field, "X");
        QCOMPARE(page.controller().draft().sizes[1].nameFr, "MoyXenne");

        // Removing the first size moves the others up with their own texts.
        e.click("remove-size-0");
        QTRY_COMPARE(e.text("size-name-0-fr"), "MoyXenne");
        QCOMPARE(e.text("size-name-1-fr"), "Grande");
        QCOMPARE(e.text("size-name-2-fr"), "");
        // The widget moved up together with its size, instead of the texts being copied between
        // fixed rows.
        QCOMPARE(e.at<QLineEdit>("size-name-0-fr"), field);

        // The add buttons stop at their limits, each list on its own.
        for (int i = 0; i < 8; ++i)
            e.click("add-size");
        QVERIFY(!e.at<QAbstractButton>("add-size")->isEnabled());
        e.click("add-group");
        e.click("add-group");
        // The group begins with one option, so 29 clicks ask for 30 in all.
        for (int i = 1; i < 30; ++i)
            e.click("add-option-0");
        QVERIFY(!e.at<QAbstractButton>("add-option-0")->isEnabled());
        QVERIFY(e.at<QAbstractButton>("add-option-1")->isEnabled());
        // Prices take digits and a decimal mark only; limits two digits.
        e.type("size-price-0", "-1a2,5€");
        QCOMPARE(e.text("size-price-0"), "12,5");
        // The x is dropped, and the 3 is refused because two digits are already there.
        e.type("group-max-0", "1x23");
        QCOMPARE(e.text("group-max-0"), "12");
    }

    void aComboWithADiscountIsSavedAndReopened()
    {
        Editor e;
        e.open();
        e.fillCombo();
        QCOMPARE(e.text("discount-from"), "From day: " + ltrIsolate(u"28/03/2026"));
        QCOMPARE(e.text("discount-until"), "Until day (included): " + ltrIsolate(u"31/03/2026"));
        QCOMPARE(e.text("awin-from-0"), "From: " + ltrIsolate(u"07:05"));
        // fillCombo() leaves the type open; index 1 is "other", which the reopened page has to
        // show again.
        e.at<QComboBox>("item-type")->setCurrentIndex(1);
        emit e.at<QComboBox>("item-type")->activated(1);
        e.click("save-item");
        // The page closes only after the platform's answer, so the notice and the stored item are
        // read after this wait.
        QTRY_VERIFY(!e.page);
        QCOMPARE(Notice::lastText(), "Saved.");
        QCOMPARE(Notice::lastKey(), "item-saved");

        const QJsonObject sent = e.stored.first().toObject();
        QCOMPARE(sent["kind"].toString(), "COMBO");
        QCOMPARE(sent["components"][1]["quantity"].toInt(), 2);
        // The second option's price of 50 is sent as 5000 hundredths.
        QCOMPARE(sent["optionGroups"][0]["options"][1]["priceMinor"].toInteger(), 5000);
        QCOMPARE(sent["sizes"][0]["priceMinor"].toInteger(), 120050);
        QCOMPARE(sent["discount"]["percent"].toInt(), 15);
        QCOMPARE(sent["availability"][0]["weekdays"].toArray(), QJsonArray{5});

        // Opened again, every value is where it was typed.
        e.open("itm-1");
        QCOMPARE(e.page->title(), "Edit item");
        QCOMPARE(e.text("item-category"), "Formules");
        QCOMPARE(e.text("item-name-fr"), "Formule midi");
        QCOMPARE(e.text("item-desc-en"), "Soup and a main");
        QVERIFY(e.at<QAbstractButton>("item-combo-switch")->isChecked());
        // The switch still shows the combo but is locked, so an existing item cannot change its
        // kind.
        QVERIFY(!e.at<QAbstractButton>("item-combo-switch")->isEnabled());
        QCOMPARE(e.text("component-name-ar-0"), "شوربة");
        QCOMPARE(e.text("component-name-fr-1"), "Tajine");
        QCOMPARE(e.text("component-qty-1"), "2");
        // The price makes the full round trip, from "1200,50" to 120050 and back to the same text
        // with its comma.
        QCOMPARE(e.text("size-price-0"), "1200,50");
        QCOMPARE(e.text("group-name-0-fr"), "Boisson");
        QCOMPARE(e.text("group-min-0"), "1");
        QCOMPARE(e.text("option-name-0-1-en"), "Juice");
        QCOMPARE(e.text("option-price-0-1"), "50");
        QVERIFY(e.at<QAbstractButton>("discount-kind-timed")->isChecked());
        QCOMPARE(e.text("discount-percent"), "15");
        QCOMPARE(e.text("discount-from"), "From day: " + ltrIsolate(u"28/03/2026"));
        QCOMPARE(e.text("discount-until"), "Until day (included): " + ltrIsolate(u"31/03/2026"));
        QCOMPARE(e.text("awin-to-0"), "To: " + ltrIsolate(u"11:30"));
        QVERIFY(e.at<QAbstractButton>("awin-day-0-5")->isChecked());
        QCOMPARE(e.at<QComboBox>("item-type")->currentData().toString(), "other");
    }

    void anUnreadableDiscountIsToldAndTheItemSaves()
    {
        Editor e;
        // The rig starts with an empty menu, so the item is placed on the platform and then loaded
        // before the page opens.
        e.rig.setItems(
            QJsonArray{menuItemJson("p1", "Pizzas", "Margherita", {{"discount", QJsonObject{{"percent", "ten"}}}})});
        auto loading = start(e.rig.menu.load());
        VM_AWAIT(loading);
        e.open("p1");
        QVERIFY(e.shows("discount-unreadable"));
        QCOMPARE(e.text("discount-unreadable"), "This item's saved discount could not be read and will not be kept. "
                                                "Enter the discount again if needed.");
        // The discount section falls back to none instead of showing part of what could not be
        // read.
        QVERIFY(e.at<QAbstractButton>("discount-kind-none")->isChecked());
        e.type("item-name-fr", "Margherita");
        e.click("save-item");
        QTRY_VERIFY(!e.page);
        QCOMPARE(e.stored.first()["name"]["fr"].toString(), "Margherita");
        // Saving without entering a discount again drops it from the item, as the message
        // announced.
        QVERIFY(!e.stored.first().toObject().contains("discount"));
    }

    void aRefusedSaveKeepsWhatWasTyped()
    {
        Editor e;
        // Registered after the fixture's own route, so this refusal takes its place and nothing is
        // stored.
        e.rig.server.on("POST", "/organizations/{id}/menu/items",
                        FakeResponse::error(400, "VALIDATION_ERROR", "Name already used"));
        ItemEditScreen& page = e.open();
        e.fillCombo();
        e.at<QComboBox>("item-type")->setCurrentIndex(0);
        emit e.at<QComboBox>("item-type")->activated(0);
        e.click("save-item");
        // Checked right after the click: the button and the fields are locked while the answer is
        // awaited, so neither a second save nor an edit can slip in.
        QVERIFY(!e.at<QAbstractButton>("save-item")->isEnabled());
        QVERIFY(!e.at<QLineEdit>("item-name-fr")->isEnabled());
        QTRY_VERIFY(e.shows("save-error"));
        QCOMPARE(e.text("save-error"), "The server rejected this item: Name already used");
        // The page is still there, since only a successful save closes it.
        QVERIFY(e.page);
        QVERIFY(e.at<QAbstractButton>("save-item")->isEnabled());
        QCOMPARE(e.text("item-name-fr"), "Formule midi");
        QCOMPARE(e.text("option-name-0-1-en"), "Juice");
        QCOMPARE(e.text("discount-percent"), "15");
        // The draft behind the page is whole as well, not just the text in the fields.
        QCOMPARE(page.controller().draft().components.size(), 2);
    }

    void aPhotoStillUploadingGoesWithTheSave()
    {
        Editor e;
        // Set before the page opens, so the strip offers the add tile instead of the message that
        // no photo can be picked.
        e.rig.menu.setPickImage(&itemEditScreenPickDish);
        e.rig.server.holdAll("POST", "/organizations/{id}/images");
        e.open();
        // "Pizza" brings its type along by suggestion, so these three fields complete the draft.
        e.type("item-category", "Pizza");
        e.type("item-name-ar", "مارغريتا");
        e.type("size-price-0", "750");
        QVERIFY(!e.shows("item-image-unavailable"));
        e.click("item-image-add");
        // The upload has reached the server and is held there, so the save below is pressed while
        // it runs.
        QTRY_COMPARE(e.rig.server.pending().size(), 1);
        e.click("save-item");
        QVERIFY(!e.at<QAbstractButton>("save-item")->isEnabled());
        e.rig.server.pending().first()->respond(
            FakeResponse::json(201, QJsonObject{{"id", "img"}, {"url", e.rig.photo("dish.png")}}));
        QTRY_VERIFY(!e.page);
        // The stored item names the photo although its address was not known when save was
        // pressed.
        QCOMPARE(e.stored.first()["images"].toArray(), QJsonArray{e.rig.photo("dish.png")});
    }

    // Once an upload is over, taken or refused, the add tile is a button again and takes the next
    // photo. A refusal is said under the strip of that editor, not in the next one opened.
    void thePhotoButtonComesBackAfterEachUpload_data()
    {
        // Each row runs the test below once, with the platform accepting the photo or refusing it.
        QTest::addColumn<bool>("taken");
        QTest::newRow("taken") << true;
        QTest::newRow("refused") << false;
    }
    void thePhotoButtonComesBackAfterEachUpload()
    {
        QFETCH(bool, taken);
        Editor e;
        e.rig.menu.setPickImage(&itemEditScreenPickDish);
        if (!taken)
            e.rig.server.on("POST", "/organizations/{id}/images", FakeResponse::error(413, "PAYLOAD_TOO_LARGE"));
        e.open();
        auto* add = e.at<QAbstractButton>("item-image-add");
        // The second round is the real check: its request can only be counted if the button took a
        // click again after the first upload.
        for (int upload = 1; upload <= 2; ++upload) {
            QTRY_VERIFY(add->isEnabled());
            // A mouse event is used instead of the click() helper, so the tile has to react to
            // real input.
            QTest::mouseClick(add, Qt::LeftButton);
            QTRY_COMPARE(e.rig.sent("POST", "/images").size(), upload);
            QTRY_VERIFY(add->isEnabled());
            // A taken photo adds one image in each round; a refused one leaves the draft with
            // none.
            QCOMPARE(e.page->controller().draft().images.size(), taken ? upload : 0);
            QCOMPARE(e.shows("item-image-error"), !taken);
        }
        if (!taken)
            QCOMPARE(textIn(e.page, "item-image-error"), QStringLiteral("Photo is larger than 5 MB"));

        // A new page over the same menu: the refusal from the previous page must not carry over.
        e.open();
        QVERIFY(!e.shows("item-image-error"));
        QVERIFY(e.at<QAbstractButton>("item-image-add")->isEnabled());
    }

    // addScreenRows() supplies the language code and brightness columns fetched below, and each
    // row saves three pictures.
    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // Language and brightness go into the file name, for example "en-dark", so the rows do not
        // overwrite each other's pictures.
        const QString suffix = code + (brightness == VmBrightness::dark ? "-dark" : "-light");
        Editor e(code, brightness);
        e.open();
        QVERIFY(saveScreen(e.navigator.get(), "item-editor-new-" + suffix));
        // Set only after the first picture, which shows the new page without a photo picker.
        e.rig.menu.setPickImage(&itemEditScreenPickDish);
        e.fillCombo();
        e.click("item-image-add");
        // The uploaded photo must be in the draft before the pictures of the filled page are
        // taken.
        QTRY_COMPARE(e.page->controller().draft().images.size(), 1);
        e.click("save-item"); // no type chosen: the list of what to fix shows
        QVERIFY(e.shows("draft-issues"));
        auto* scroll = e.page->findChild<QScrollArea*>();
        QVERIFY(scroll);
        // Scrolled to where the field lies once the list of what to fix has taken its room.
        settleLayouts(e.navigator.get());
        scroll->ensureWidgetVisible(e.at("discount-percent"));
        QVERIFY(saveScreen(e.navigator.get(), "item-editor-combo-" + suffix));
        // The whole page at once, for a look at every section.
        e.navigator->resize(1366, scroll->widget()->sizeHint().height() + 80);
        QVERIFY(saveScreen(e.navigator.get(), "item-editor-combo-full-" + suffix));
    }
};

// The page is made of widgets, so this test needs a full QApplication. The moc include follows
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ItemEditScreenTest)
#include "item_edit_screen_test.moc"
