/*
 * Checks the editable draft of a menu item along its whole path: a stored item is turned into text
 * fields, the fields are validated, and the JSON body for saving is built from them.
 * ItemDraft::fromItem does the first step, issues the second and buildPayload the third, which
 * throws when the draft is invalid. The helpers make a valid draft and ready rows, so that a test
 * changes only what it is about. The calls get the same fixed kNow, so results do not hang on the
 * clock, but the expected UTC times do depend on the time zone.
 */
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/menu/domain/item_draft.h"
#include "velmora_restaurant/menu/domain/item_payload.h"
#include "velmora_restaurant/menu/l10n/draft_issue_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace velmora;

// The change of a table row is itself a cell, so its function type must be known to the meta-type
// system. The Change alias below names this same type.
Q_DECLARE_METATYPE(std::function<void(ItemDraft&)>)

namespace {

using Change = std::function<void(ItemDraft&)>;

// Noon on a spring day, Paris time (the test runs with TZ=Europe/Paris).
const QDateTime kNow(QDate(2026, 3, 20), QTime(12, 0));

// A draft that passes every rule: one unnamed size at 750 DA.
ItemDraft valid()
{
    ItemDraft draft;
    draft.category = QStringLiteral("بيتزا");
    draft.nameAr = QStringLiteral("مارغريتا");
    // first() relies on a new draft already holding one size. Its name stays empty, which is
    // accepted as long as it is the only size.
    draft.sizes.first().price = QStringLiteral("750");
    return draft;
}

// min and max are text, as typed, so a row can pass "a" or an upper limit below the lower one. The
// options are named in French only, which is enough, and keep their default price.
DraftGroup group(const QString& name, QString min, QString max, int options)
{
    DraftGroup made;
    made.nameAr = name;
    made.min = std::move(min);
    made.max = std::move(max);
    for (int i = 0; i < options; ++i) {
        DraftOption option;
        option.nameFr = QStringLiteral("opt %1").arg(i);
        made.options.append(option);
    }
    return made;
}

// The quantity is text as well, which lets a row try "0" or a padded " 2 ".
DraftComponent component(const QString& name, const QString& qty = QStringLiteral("1"))
{
    DraftComponent made;
    made.nameAr = name;
    made.qty = qty;
    return made;
}

// Empty hours with some days make a valid window limited by days only; empty hours without days
// make one that is refused.
DraftWindow window(const QString& from, const QString& to, QSet<int> days = {})
{
    DraftWindow made;
    made.from = from;
    made.to = to;
    made.weekdays = std::move(days);
    return made;
}

// Bad JSON becomes an empty object without an error, so a typo in a literal only surfaces in a
// later comparison.
QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Goes through MenuItem::fromJson, so a test starts from an item as the program itself reads it.
MenuItem stored(const char* json)
{
    return MenuItem::fromJson(parse(json));
}

// Comparing the full sorted list of names also catches a key that should have been left out of a
// body.
QStringList keys(const QJsonObject& object)
{
    QStringList list = object.keys();
    list.sort();
    return list;
}

} // namespace

// The slots are independent: they build their own drafts and items and keep nothing in the object.
class ItemDraftTest : public QObject
{
    Q_OBJECT

private slots:
    // A row holds a change to the valid draft and the exact list of issues it must cause. Order
    // counts in that list, and an issue is listed once however many fields cause it.
    void issuesFollowTheRules_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("requireType");
        QTest::addColumn<QList<DraftIssue>>("expected");
        using I = DraftIssue;
        // requireType comes last so that it can be left out, but it is the second column: the
        // cells must be streamed in the order of the addColumn calls.
        const auto row = [](const char* name, Change change, QList<DraftIssue> expected, bool requireType = false) {
            QTest::newRow(name) << change << requireType << expected;
        };

        // Replaces the valid draft by a blank one. The blank draft has a size without a price, so
        // the issue is sizePrice and not sizeNeeded.
        row("a new draft", [](ItemDraft& d) { d = ItemDraft{}; }, {I::nameRequired, I::categoryRequired, I::sizePrice});
        // The same draft with a type required: the extra issue comes between the category and the
        // size.
        row(
            "a new draft with a catalogue", [](ItemDraft& d) { d = ItemDraft{}; },
            {I::nameRequired, I::categoryRequired, I::itemTypeRequired, I::sizePrice}, true);
        row("valid", [](ItemDraft&) {}, {});
        row(
            "typed and required", [](ItemDraft& d) { d.itemType = QStringLiteral("pizza"); }, {}, true);
        row("blank name and category", [](ItemDraft& d) { d.nameAr = d.category = QStringLiteral("  "); },
            {I::nameRequired, I::categoryRequired});
        row("no size", [](ItemDraft& d) { d.sizes.clear(); }, {I::sizeNeeded});
        // The sizes are all named and priced, so their number is the only thing wrong.
        row("eleven sizes",
            [](ItemDraft& d) {
                d.sizes.clear();
                for (int i = 0; i < 11; ++i) {
                    DraftSize size;
                    size.nameAr = QString::number(i);
                    size.price = QStringLiteral("100");
                    d.sizes.append(size);
                }
            },
            {I::tooMany});
        // A lone size may go unnamed, but here the unnamed first size and a second one named only
        // in French give a single sizeName.
        row("second size unnamed",
            [](ItemDraft& d) {
                DraftSize second;
                second.nameFr = QStringLiteral("Grande");
                second.price = QStringLiteral("900");
                d.sizes.append(second);
            },
            {I::sizeName});
        // Prices are read exactly, never rounded: whatever does not read is refused.
        for (const char* price :
             {"0", "", "12,345", "1.000,50", "1,000.50", "-5", "١٢٣", "7e2", "12.", "1234567890123"}) {
            // One or two decimals pass in the next list, but the three of "12,345" do not, so a
            // thousands separator is never taken for a decimal one. Arabic digits, exponents and a
            // separator with nothing after it are refused too.
            const QString text = QString::fromUtf8(price);
            // text is captured by value because the change runs later, when this loop and its
            // variables are gone.
            row(qPrintable(QStringLiteral("size price '%1'").arg(text)),
                [text](ItemDraft& d) { d.sizes.first().price = text; }, {I::sizePrice});
        }
        // Comma and dot both work as the decimal sign, and blanks may pad the number or group its
        // digits, as in " 10 000 ".
        for (const char* price : {"12,5", "750,50", "0.01", " 10 000 "}) {
            const QString text = QString::fromUtf8(price);
            row(qPrintable(QStringLiteral("size price '%1' is fine").arg(text)),
                [text](ItemDraft& d) { d.sizes.first().price = text; }, {});
        }
        // Two issues and no groupLimits: a minimum of 0 fits a group that has no options.
        row("group without a name or options", [](ItemDraft& d) { d.groups.append(group({}, "0", "1", 0)); },
            {I::groupName, I::groupOptions});
        row("group min above max", [](ItemDraft& d) { d.groups.append(group("g", "2", "1", 3)); }, {I::groupLimits});
        row("group max 21", [](ItemDraft& d) { d.groups.append(group("g", "0", "21", 3)); }, {I::groupLimits});
        row("group max 0", [](ItemDraft& d) { d.groups.append(group("g", "0", "0", 3)); }, {I::groupLimits});
        // Three required choices cannot be made from two options, although min and max agree with
        // each other.
        row("group min above options", [](ItemDraft& d) { d.groups.append(group("g", "3", "3", 2)); },
            {I::groupLimits});
        row("group limits not numbers", [](ItemDraft& d) { d.groups.append(group("g", "a", "1", 2)); },
            {I::groupLimits});
        // Clearing the French name leaves the option with no name at all, since group() sets no
        // other.
        row("option unnamed, price bad",
            [](ItemDraft& d) {
                d.groups.append(group("g", "0", "1", 1));
                d.groups[0].options[0].nameFr.clear();
                d.groups[0].options[0].price = QStringLiteral("1,234");
            },
            {I::optionName, I::optionPrice});
        // An option left at its default price passes, while a size with an empty price or 0 does
        // not.
        row("option free", [](ItemDraft& d) { d.groups.append(group("g", "0", "1", 1)); }, {});
        row("31 options", [](ItemDraft& d) { d.groups.append(group("g", "0", "1", 31)); }, {I::tooMany});
        row("21 groups",
            [](ItemDraft& d) {
                for (int i = 0; i < 21; ++i)
                    d.groups.append(group("g", "0", "1", 1));
            },
            {I::tooMany});
        // Three fields are over their limits, a category and a name of 121 letters and a
        // description of 1001, yet tooLong is reported once.
        row("long texts once",
            [](ItemDraft& d) {
                d.category = QString(121, u'x');
                d.nameEn = QString(121, u'x');
                d.descFr = QString(1001, u'x');
            },
            {I::tooLong});
        // 122 characters in all, but the two leading blanks do not count: the length is measured
        // on the trimmed text.
        row("120 letters and padding", [](ItemDraft& d) { d.nameFr = QStringLiteral("  ") + QString(120, u'x'); }, {});
        row("combo of one",
            [](ItemDraft& d) {
                d.isCombo = true;
                d.components = {component("a")};
            },
            {I::componentsNeeded});
        // Both quantities are out of range, 0 and 21, and give one componentQty; the missing name
        // of the second component is reported before it.
        row("combo quantities",
            [](ItemDraft& d) {
                d.isCombo = true;
                d.components = {component("a", "0"), component({}, "21")};
            },
            {I::componentName, I::componentQty});
        // Without isCombo the components are not looked at, so a nameless one with quantity 0 does
        // no harm.
        row("components ignored when not a combo", [](ItemDraft& d) { d.components = {component({}, "0")}; }, {});
        // 90 is the highest percentage accepted; the list below starts with 91, which is refused.
        row("permanent 90",
            [](ItemDraft& d) {
                d.discount.kind = DiscountKind::permanent;
                d.discount.percent = QStringLiteral("90");
            },
            {});
        for (const char* percent : {"91", "0", "", "5%"}) {
            const QString text = QString::fromLatin1(percent);
            row(qPrintable(QStringLiteral("percent '%1'").arg(text)),
                [text](ItemDraft& d) {
                    d.discount.kind = DiscountKind::permanent;
                    d.discount.percent = text;
                },
                {I::discountPercent});
        }
        // Both dates are missing, but they share one issue.
        row("timed without dates",
            [](ItemDraft& d) {
                d.discount.kind = DiscountKind::timed;
                d.discount.percent = QStringLiteral("10");
            },
            {I::discountDates});
        row("timed ending before it starts",
            [](ItemDraft& d) {
                // The braces fill kind, percent, from, until and windows, in that order.
                d.discount = {DiscountKind::timed, "10", kNow.addDays(3), kNow.addDays(2), {}};
            },
            {I::discountDates});
        // The dates are in the right order, but the end lies one second before kNow, so the
        // discount could never apply.
        row("timed already over",
            [](ItemDraft& d) {
                d.discount = {DiscountKind::timed, "10", kNow.addDays(-3), kNow.addSecs(-1), {}};
            },
            {I::discountDates});
        // A start in the past is accepted while the end is still ahead. Only the window is wrong:
        // its two hours are equal.
        row("timed with a bad window",
            [](ItemDraft& d) {
                d.discount = {DiscountKind::timed, "10", kNow.addDays(-1), kNow.addDays(2), {window("10:00", "10:00")}};
            },
            {I::windowTime});
        row("permanent ignores dates and windows",
            [](ItemDraft& d) {
                d.discount = {DiscountKind::permanent, "10", std::nullopt, std::nullopt, {window({}, {})}};
            },
            {});
        // With the kind none, even the percentage "x" is not read.
        row("no discount ignores everything",
            [](ItemDraft& d) {
                d.discount = {DiscountKind::none, "x", std::nullopt, std::nullopt, {window({}, {})}};
            },
            {});
        row("window with only a start", [](ItemDraft& d) { d.availability = {window("10:00", {})}; }, {I::windowTime});
        row("window at 24:00", [](ItemDraft& d) { d.availability = {window("22:00", "24:00")}; }, {I::windowTime});
        // An added window left blank is refused, not silently skipped.
        row("untouched window", [](ItemDraft& d) { d.availability = {window({}, {})}; }, {I::windowTime});
        // An end earlier than the start is valid and runs past midnight. The second window has no
        // hours, but its one day is enough.
        row("window across midnight, days only",
            [](ItemDraft& d) {
                d.availability = {window("22:00", "02:00"), window({}, {}, {2})};
            },
            {});
        // i % 7 keeps the days between 0 and 6, so the eleven windows are valid one by one and
        // only their number is refused.
        row("eleven windows",
            [](ItemDraft& d) {
                for (int i = 0; i < 11; ++i)
                    d.availability.append(window({}, {}, {i % 7}));
            },
            {I::tooMany});
    }

    void issuesFollowTheRules()
    {
        QFETCH(Change, change);
        QFETCH(bool, requireType);
        QFETCH(QList<DraftIssue>, expected);
        // A fresh draft for each row, so no change leaks into the next one.
        ItemDraft draft = valid();
        change(draft);
        QCOMPARE(draft.issues(requireType, kNow), expected);
    }

    // The loop counts from 0 to windowTime, so that must stay the last value of DraftIssue,
    // without gaps before it; an issue added after it would go unchecked.
    void everyIssueHasItsTextInThreeLanguages()
    {
        QSet<QString> seen;
        for (int i = 0; i <= int(DraftIssue::windowTime); ++i) {
            for (const char* language : {"ar", "fr", "en"}) {
                const QString text = issueText(QString::fromLatin1(language), DraftIssue(i));
                QVERIFY(!text.isEmpty());
                // seen spans all languages and issues, so a text left the same in two languages
                // fails as well as one used for two issues.
                QVERIFY2(!seen.contains(text), qPrintable(text));
                seen.insert(text);
            }
        }
        QCOMPARE(issueText(u"en", DraftIssue::sizePrice), "Each size price is a number above 0 (e.g. 750 or 750,50).");
        QCOMPARE(issueText(u"fr", DraftIssue::windowTime),
                 "Chaque plage demande deux heures valides et différentes, ou des jours.");
    }

    // Mixes regular values with odd ones: a number as a name, a string among the components, a
    // bare number among the windows. The odd ones must not make the reading fail.
    void readsAStoredItem()
    {
        const MenuItem item =
            stored(R"({"id": "i1", "category": "Pizzas", "categoryName": {"ar": "بيتزا", "en": "Pizzas"},
            "itemType": "pizza", "name": {"ar": "م", "fr": "M"}, "description": "وصف", "kind": "COMBO",
            "images": ["/a.png", "/b.png"],
            "sizes": [{"id": "s1", "priceMinor": 75050}, {"id": "x", "name": {"en": "L"}, "priceMinor": 90000}],
            "optionGroups": [{"id": "g1", "name": {"fr": "Sauce"}, "min": 1, "max": 2,
                              "options": [{"id": "o1", "name": {"fr": "Ail"}, "priceMinor": 0}]}],
            "components": [{"name": {"ar": "شوربة", "fr": 3}, "quantity": 2}, "odd", {"name": "flat"}],
            "discount": {"percent": 15.7, "mode": "TIMED", "from": "2026-03-01T23:00:00.000Z",
                         "until": "2026-04-01T22:00:00Z", "windows": [{"daily": {"from": "14:00", "to": "17:00"},
                         "weekdays": [2, "x", 4.9]}]},
            "availability": [{"weekdays": [5]}, 7]})");
        const ItemDraft draft = ItemDraft::fromItem(item, kNow);
        QCOMPARE(draft.category, "Pizzas");
        // The stored name has no French, so the field is empty and borrows nothing from the other
        // languages.
        QCOMPARE(draft.categoryFr, "");
        QCOMPARE(draft.categoryEn, "Pizzas");
        QCOMPARE(draft.itemType, "pizza");
        QCOMPARE(draft.nameFr, "M");
        // A plain string is taken as the Arabic text.
        QCOMPARE(draft.descAr, "وصف");
        QCOMPARE(draft.images, QStringList({"/a.png", "/b.png"}));
        QCOMPARE(draft.sizes.size(), 2);
        // Prices turn from minor units into text with a comma: 75050 becomes "750,50", while 90000
        // becomes "900" without decimals.
        QCOMPARE(draft.sizes[0].price, "750,50");
        QCOMPARE(draft.sizes[1].price, "900");
        QCOMPARE(draft.sizes[1].nameEn, "L");
        QCOMPARE(draft.groups[0].min, "1");
        QCOMPARE(draft.groups[0].options[0].price, "0");
        QVERIFY(draft.isCombo);
        // The string "odd" is not dropped: it becomes a row of its own, with the quantity set to
        // "1".
        QCOMPARE(draft.components.size(), 3);
        QCOMPARE(draft.components[0].nameFr, "3");
        QCOMPARE(draft.components[0].qty, "2");
        QCOMPARE(draft.components[1].qty, "1");
        // Unlike the item's description, a component's plain string name is not taken as Arabic;
        // the field stays empty.
        QCOMPARE(draft.components[2].nameAr, "");
        QCOMPARE(draft.discount.kind, DiscountKind::timed);
        // 15.7 loses its fraction and is not rounded up to 16.
        QCOMPARE(draft.discount.percent, "15");
        // 23:00 UTC on 1 March is midnight in Paris (winter); 22:00 UTC on 1 April is midnight in summer.
        QCOMPARE(draft.discount.from, QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
        QCOMPARE(draft.discount.until, QDateTime(QDate(2026, 4, 2), QTime(0, 0)));
        // From [2, "x", 4.9] the text is dropped and 4.9 is cut to 4.
        QCOMPARE(draft.discount.windows[0].weekdays, QSet<int>({2, 4}));
        QCOMPARE(draft.discount.windows[0].from, "14:00");
        // The bare 7 still gives a window, but an empty one.
        QCOMPARE(draft.availability.size(), 2);
        QCOMPARE(draft.availability[1].isEmpty(), true);
        // Every row has its own key.
        QSet<QString> uids{draft.sizes[0].uid,      draft.sizes[1].uid,
                           draft.groups[0].uid,     draft.groups[0].options[0].uid,
                           draft.components[0].uid, draft.availability[0].uid};
        QCOMPARE(uids.size(), 6);
    }

    void storedDiscounts_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("kind");
        // kNow is 11:00 UTC, as Paris is one hour ahead in March before the clocks change. This
        // discount ended at 10:00 UTC, an hour earlier, and is read as no discount at all.
        QTest::newRow("expired timed") << R"({"percent": 10, "mode": "TIMED", "until": "2026-03-20T10:00:00Z"})"
                                       << int(DiscountKind::none);
        // A timed discount with no end is dropped too; it does not become permanent.
        QTest::newRow("timed without until") << R"({"percent": 10, "mode": "TIMED"})" << int(DiscountKind::none);
        QTest::newRow("zero percent") << R"({"percent": 0})" << int(DiscountKind::none);
        QTest::newRow("no mode is permanent") << R"({"percent": 5})" << int(DiscountKind::permanent);
        QTest::newRow("running timed") << R"({"percent": 5, "mode": "TIMED", "until": "2026-03-21T00:00:00Z"})"
                                       << int(DiscountKind::timed);
    }

    void storedDiscounts()
    {
        QFETCH(QString, raw);
        QFETCH(int, kind);
        // The discount is set on an item already read, so only fromItem judges it.
        MenuItem item = stored(R"({"id": "i"})");
        item.discount = QJsonDocument::fromJson(raw.toUtf8()).object();
        QCOMPARE(int(ItemDraft::fromItem(item, kNow).discount.kind), kind);
    }

    // A percentage or mode of the wrong type throws, whereas an odd component or window is
    // tolerated.
    void aMalformedStoredDiscountFails()
    {
        MenuItem item = stored(R"({"id": "i"})");
        item.discount = parse(R"({"percent": "10"})");
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ItemDraft::fromItem(item, kNow));
        item.discount = parse(R"({"percent": 10, "mode": 1})");
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ItemDraft::fromItem(item, kNow));
    }

    // With no base item the body holds only what is filled in, plus optionGroups even when there
    // are none. The kind is not sent for a plain new item.
    void aNewPlainItem()
    {
        ItemDraft draft = valid();
        draft.nameFr = QStringLiteral("  Margherita ");
        const QJsonObject body = draft.buildPayload(std::nullopt, kNow);
        QCOMPARE(keys(body), QStringList({"category", "name", "optionGroups", "sizes"}));
        // The French name is trimmed, and the blank English one is left out, not sent as empty
        // text.
        QCOMPARE(body["name"].toObject(), parse(R"({"ar": "مارغريتا", "fr": "Margherita"})"));
        // The lone size gets the id s1 and no name; 750 becomes 75000 minor units.
        QCOMPARE(body["sizes"].toArray(), QJsonArray({parse(R"({"id": "s1", "priceMinor": 75000})")}));
    }

    void newRowsGetFreeIds()
    {
        // The stored ids leave a gap at s2, which the new size must fill.
        MenuItem base = stored(R"({"id": "i1", "category": "c", "position": 4,
            "sizes": [{"id": "s1", "priceMinor": 100}, {"id": "s3", "priceMinor": 100}]})");
        ItemDraft draft = ItemDraft::fromItem(base, kNow);
        draft.nameAr = QStringLiteral("n");
        // With more than one size each needs a name, and the stored ones have none; buildPayload
        // would throw without this.
        for (DraftSize& size : draft.sizes)
            size.nameAr = size.id.value();
        DraftSize added;
        added.nameAr = QStringLiteral("new");
        added.price = QStringLiteral("12,5");
        draft.sizes.append(added);
        draft.groups = {group("a", "0", "2", 2), group("b", "1", "1", 2)};
        // Takes o2 in the second group before any id is given out. The first group must then get
        // o1 and o3, and the last option o4.
        draft.groups[1].options[0].id = QStringLiteral("o2");
        QJsonObject body = draft.buildPayload(base, kNow);
        QStringList ids;
        for (const QJsonValue& size : body["sizes"].toArray())
            ids << size["id"].toString();
        QCOMPARE(ids, QStringList({"s1", "s3", "s2"}));
        // "12,5" means 12.50, so 1250 minor units.
        QCOMPARE(body["sizes"][2]["priceMinor"].toInteger(), 1250);
        QStringList groupIds, optionIds;
        for (const QJsonValue& g : body["optionGroups"].toArray()) {
            groupIds << g["id"].toString();
            for (const QJsonValue& o : g["options"].toArray())
                optionIds << o["id"].toString();
        }
        QCOMPARE(groupIds, QStringList({"g1", "g2"}));
        // Option ids are unique across the groups, taken ones skipped.
        QCOMPARE(optionIds, QStringList({"o1", "o3", "o2", "o4"}));
        QCOMPARE(body["optionGroups"][1]["min"].toInt(), 1);
        // The position comes from the base item, and an edit sends the kind even for a plain item.
        QCOMPARE(body["position"].toInt(), 4);
        QCOMPARE(body["kind"].toString(), "ITEM");

        // A removed size frees its id.
        draft.sizes.removeFirst();
        // Only the added size is left. It gets s1 although the base item still has that id,
        // because only ids in the draft count as taken. The s2 it was given before is not kept
        // either: buildPayload does not write ids back into the draft.
        draft.sizes.removeFirst();
        body = draft.buildPayload(base, kNow);
        QCOMPARE(body["sizes"][0]["id"].toString(), "s1");
    }

    void categoryTranslations_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("fr");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QJsonValue>("expected");
        // QJsonObject::value returns Undefined for a missing key, so this expects the key to be
        // absent, which is not the same as null.
        const QJsonValue none = QJsonValue(QJsonValue::Undefined);
        QTest::newRow("new, none") << false << "Pizzas"
                                   << ""
                                   << "" << none;
        // Once one translation is filled in, both are sent: the blank French as null and the
        // English trimmed.
        QTest::newRow("new, English only") << false << "Pizzas"
                                           << ""
                                           << " Pies " << QJsonValue(parse(R"({"fr": null, "en": "Pies"})"));
        QTest::newRow("edit, kept") << true << "Pizzas"
                                    << "Pizzas fr"
                                    << "Pizzas en" << QJsonValue(parse(R"({"fr": "Pizzas fr", "en": "Pizzas en"})"));
        // On an edit, blank fields are sent as null, which tells them apart from translations that
        // were not sent at all.
        QTest::newRow("edit, cleared") << true << "Pizzas"
                                       << ""
                                       << "" << QJsonValue(parse(R"({"fr": null, "en": null})"));
        // The category has changed but the translations are still those of the old one, so they
        // must not be attached to the new category.
        QTest::newRow("edit, moved") << true << "Tartes"
                                     << "Pizzas fr"
                                     << "Pizzas en" << none;
        // One changed translation is enough to send both, including the French one that is still
        // the same.
        QTest::newRow("edit, moved and translated")
            << true << "Tartes"
            << "Pizzas fr"
            << "Pies" << QJsonValue(parse(R"({"fr": "Pizzas fr", "en": "Pies"})"));
    }

    void categoryTranslations()
    {
        QFETCH(bool, edit);
        QFETCH(QString, category);
        QFETCH(QString, fr);
        QFETCH(QString, en);
        QFETCH(QJsonValue, expected);
        const MenuItem base = stored(R"({"id": "i1", "category": "Pizzas",
            "categoryName": {"ar": "بيتزا", "fr": "Pizzas fr", "en": "Pizzas en"}})");
        ItemDraft draft = valid();
        draft.category = category;
        draft.categoryFr = fr;
        draft.categoryEn = en;
        // Passing a base item makes this an edit; without it the same draft is built as a new
        // item.
        const QJsonObject body = draft.buildPayload(edit ? std::optional(base) : std::nullopt, kNow);
        QCOMPARE(body.value("categoryI18n"), expected);
    }

    void aComboWithADiscountAndWindows()
    {
        ItemDraft draft = valid();
        draft.isCombo = true;
        // The blanks around the name and the quantity must be gone from the body, where the
        // quantity is the number 2.
        draft.components = {component(" شوربة ", " 2 "), component("مشروب")};
        draft.components[1].nameEn = QStringLiteral("Drink");
        draft.groups = {group("Sauce", "0", "1", 1)};
        // From 28 March to 30 March included: the clocks go forward in Paris on 29 March.
        draft.discount = {DiscountKind::timed,
                          " 20 ",
                          QDateTime(QDate(2026, 3, 28), QTime(0, 0)),
                          QDateTime(QDate(2026, 3, 31), QTime(0, 0)),
                          {window("22:00", "02:00", {6, 0}), window({}, {}, {3})}};
        draft.availability = {window("06:00", "11:30")};
        const QJsonObject body = draft.buildPayload(std::nullopt, kNow);
        QCOMPARE(body["kind"].toString(), "COMBO");
        QCOMPARE(body["components"].toArray(),
                 QJsonArray({parse(R"({"name": {"ar": "شوربة"}, "quantity": 2})"),
                             parse(R"({"name": {"ar": "مشروب", "en": "Drink"}, "quantity": 1})")}));
        // Midnight on 28 March is one hour ahead of UTC, so 23:00 the day before; midnight on 31
        // March is two hours ahead, so 22:00. The days come out sorted as 0 and 6, and a window
        // without hours has no "daily" key.
        QCOMPARE(body["discount"].toObject(), parse(R"({"percent": 20, "mode": "TIMED",
            "from": "2026-03-27T23:00:00.000Z", "until": "2026-03-30T22:00:00.000Z",
            "windows": [{"daily": {"from": "22:00", "to": "02:00"}, "weekdays": [0, 6]}, {"weekdays": [3]}]})"));
        QCOMPARE(body["availability"].toArray(), QJsonArray({parse(R"({"daily": {"from": "06:00", "to": "11:30"}})")}));
        // The position belongs to an existing item, so a new one is sent without it.
        QVERIFY(!body.contains("position"));

        // Read back, the dates are the same local midnights.
        MenuItem back = stored(R"({"id": "x"})");
        back.discount = body["discount"].toObject();
        const ItemDraft reread = ItemDraft::fromItem(back, kNow);
        QCOMPARE(reread.discount.from, draft.discount.from);
        QCOMPARE(reread.discount.until, draft.discount.until);
    }

    void whatAnEditReplaces()
    {
        const MenuItem base = stored(R"({"id": "i1", "category": "c", "kind": "COMBO", "position": 2,
            "components": [{"name": {"ar": "a"}, "quantity": 1}, {"name": {"ar": "b"}, "quantity": 1}],
            "availability": [{"weekdays": [1]}], "discount": {"percent": 15, "mode": "PERMANENT"},
            "sizes": [{"id": "s1", "priceMinor": 100}]})");
        ItemDraft draft = ItemDraft::fromItem(base, kNow);
        // The base item has no name, and without one buildPayload would throw.
        draft.nameAr = QStringLiteral("n");
        draft.isCombo = false;
        draft.availability.clear();
        draft.discount.windows = {window("10:00", {})}; // not sent for a permanent discount
        QJsonObject body = draft.buildPayload(base, kNow);
        // The removed components and windows are left out of the body, not sent as null or as
        // empty lists. categoryI18n is there although no translation is stored, because this is an
        // edit.
        QCOMPARE(keys(body), QStringList({"category", "categoryI18n", "discount", "kind", "name", "optionGroups",
                                          "position", "sizes"}));
        QCOMPARE(body["kind"].toString(), "ITEM");
        QCOMPARE(body["discount"].toObject(), parse(R"({"percent": 15, "mode": "PERMANENT"})"));

        // Removing the discount also works by leaving its key out.
        draft.discount.kind = DiscountKind::none;
        body = draft.buildPayload(base, kNow);
        QVERIFY(!body.contains("discount"));
    }

    // buildPayload validates the draft itself, so a caller that skips issues() still cannot get a
    // body from an invalid one.
    void anInvalidDraftBuildsNothing()
    {
        ItemDraft draft = valid();
        draft.nameAr.clear();
        try {
            draft.buildPayload(std::nullopt, kNow);
            QFAIL("built");
        } catch (const DraftInvalid& e) {
            QCOMPARE(QString::fromUtf8(e.what()), "المسودة غير صالحة");
        }
        // The type is not part of that check.
        draft = valid();
        // A draft without a type still builds, with the key left out. Where a type is needed, the
        // caller has to ask for it through issues(true, ...).
        QVERIFY(!draft.buildPayload(std::nullopt, kNow).contains("itemType"));
    }
};

QTEST_GUILESS_MAIN(ItemDraftTest)
#include "item_draft_test.moc"
