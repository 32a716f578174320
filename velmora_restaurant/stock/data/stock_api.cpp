/*
 * Reads and writes a restaurant's materials stock, one coroutine for each endpoint. A read makes
 * its path, sends it through m_client and turns the JSON into domain types: getRecord for an
 * answer that is one record, getRecords for an "items" list, getObject where the caller handles
 * the answer itself. A plain write packs its arguments into a JSON body and waits, so the lack of
 * an exception is its only sign of success. Arguments are taken by value because they must live in
 * the coroutine while it is suspended; a reference could dangle by then.
 */
#include "velmora_restaurant/stock/data/stock_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/get_record.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/json/first_of_each_id.h"
#include "velmora_foundation/core/json/json_answer.h"
#include "velmora_restaurant/stock/domain/stock_json.h"

#include <QJsonValue>

namespace velmora {

namespace {

// "/organizations/{org}/stock/{resource}".
QString stockPath(const QString& org, const QString& resource)
{
    // The resource is joined as given, slashes included ("import/commit"), so an id must be
    // encoded before it gets here, as stockItemPath does.
    return organizationPath(org, QString(QStringLiteral("stock/") + resource));
}

// "/organizations/{org}/stock/{collection}/{id}{rest}", the id as one encoded segment.
QString stockItemPath(const QString& org, const char* collection, const QString& id, const char* rest = "")
{
    // `rest` brings its own leading slash: "materials", "m1" and "/waste" give
    // "stock/materials/m1/waste". Only the id is encoded; collection and rest are fixed texts of
    // this class.
    return stockPath(org,
                     QString::fromLatin1(collection) + QLatin1Char('/') + pathSegment(id) + QString::fromLatin1(rest));
}

// Works for any type with a toJson(). The order is kept, and an empty list gives an empty array,
// so the key it is stored under is still sent.
template <class T> QJsonArray jsonList(const QList<T>& records)
{
    QJsonArray list;
    for (const T& record : records)
        list.append(record.toJson());
    return list;
}

// Shared by preview and commit, so both send the same rows in the same shape.
QJsonObject importBody(StockKind defaultKind, const QJsonArray& rows)
{
    return {{QStringLiteral("defaultKind"), toCode(defaultKind)}, {QStringLiteral("rows"), rows}};
}

} // namespace

// A QCoro task starts running at the call and not at co_await, so a method has made its path and
// body before its caller gets the task back.
StockApi::StockApi(ApiClient& client) : m_client{client} {}

// Every call is a coroutine that makes its path inside: an id no path can hold (a scanned code, an id
// of the platform's) fails the call's task, to be told as any failure, instead of throwing at the call.

QCoro::Task<QJsonObject> StockApi::getObject(QString path, QString what, QMap<QString, QString> query)
{
    auto call = m_client.getJson(path, query);
    const QJsonValue answer = co_await std::move(call);
    // `what` is the name the answer goes by in a format error; it is never sent.
    co_return requireObject(answer, what);
}

// Defining the template in this source is enough because it is private and used only by the
// methods below; using it from another source would fail to link.
template <class T>
QCoro::Task<QList<T>> StockApi::getRecords(QString path, QString what, T (*read)(const QJsonObject&), qsizetype limit)
{
    QMap<QString, QString> query;
    // The one number serves twice. With 30, the query asks for limit=30 and mid(0, 30) drops a
    // 31st row. With the default -1, no limit is sent and mid(0, -1) keeps the whole list.
    if (limit >= 0)
        query.insert(QStringLiteral("limit"), QString::number(limit));
    auto call = getObject(path, what, query);
    const QJsonObject answer = co_await std::move(call);
    const QJsonValue items = answer.value(QStringLiteral("items"));
    // A missing key reads as undefined, which is no array either, so missing, null and wrongly
    // typed "items" all fail here. An empty list passes and gives an empty result.
    if (!items.isArray())
        throwAnswerFormatError(what, "\"items\" is not a list");
    // No more than asked for: the rows beyond are not read.
    co_return readRecords(what, read, requireObjects(items, what).mid(0, limit));
}

QCoro::Task<StockMaterialList> StockApi::materials(QString org)
{
    // A large restaurant's list is read, materials and all, off the window's thread: every minute.
    auto reading = getLongRecord(&m_client, stockPath(org, QStringLiteral("materials")),
                                 QStringLiteral("stock materials"), &StockMaterialList::fromJson);
    co_return co_await std::move(reading);
}

// The list is taken by value to take over ownership: move it in, since a copy the caller keeps
// would still have to be freed on the caller's side.
void StockApi::letGo(StockMaterialList list)
{
    // Worked out before the move, after which the list's size can no longer be relied on. It is an
    // estimate and not a measurement: 20000 materials count as 20480000 bytes.
    const qint64 bytes = list.items.size() * materialBytes;
    m_client.releaseOff(std::move(list), bytes);
}

QCoro::Task<StockOverview> StockApi::summary(QString org)
{
    // The whole answer is one record here, so getRecord gets the reader along with the path, and
    // one task covers both fetching and reading.
    auto reading = getRecord(&m_client, stockPath(org, QStringLiteral("summary")), QStringLiteral("stock summary"),
                             &StockOverview::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<StockSettings> StockApi::settings(QString org)
{
    auto reading = getRecord(&m_client, stockPath(org, QStringLiteral("settings")), QStringLiteral("stock settings"),
                             &StockSettings::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<> StockApi::putSettings(QString org, bool autoDisable, QString costMethod, qint64 coverDays,
                                    qint64 leadDays)
{
    // All four settings go out on every call; to change one, pass the current values of the other
    // three.
    const QJsonObject body{{QStringLiteral("autoDisable"), autoDisable},
                           {QStringLiteral("costMethod"), costMethod},
                           {QStringLiteral("coverDays"), coverDays},
                           {QStringLiteral("leadDays"), leadDays}};
    auto call = m_client.putJson(stockPath(org, QStringLiteral("settings")), body);
    co_await std::move(call);
}

QCoro::Task<> StockApi::createMaterial(QString org, QJsonObject fields)
{
    auto call = m_client.postJson(stockPath(org, QStringLiteral("materials")), QJsonValue(fields));
    co_await std::move(call);
}

QCoro::Task<> StockApi::updateMaterial(QString org, QString materialId, QJsonObject fields)
{
    // The id travels only in the path; it is not added to the fields.
    auto call = m_client.putJson(stockItemPath(org, "materials", materialId), fields);
    co_await std::move(call);
}

QCoro::Task<std::optional<StockMaterial>> StockApi::materialByBarcode(QString org, QString code)
{
    auto call = getObject(stockItemPath(org, "materials/barcode", code), QStringLiteral("material by barcode"));
    // Declared outside the try so that the handler covers the request alone; reading the material
    // happens after it.
    QJsonObject answer;
    try {
        answer = co_await std::move(call);
    } catch (const ApiException& e) {
        // Only a 404 means that no material has this code. Any other status is rethrown unchanged,
        // so a server error is not mistaken for an unknown barcode. A format error passes this
        // handler by, as it is not an ApiException.
        if (e.status() != 404)
            throw;
        co_return std::nullopt;
    }
    co_return readRecord("material by barcode", &StockMaterial::fromJson, answer);
}

QCoro::Task<QList<Movement>> StockApi::movements(QString org, QString materialId)
{
    // The answer is a bare array and not an object with "items", so getRecords cannot read it. The
    // limit is therefore sent and applied here by hand, with the same constant for both.
    auto call = m_client.getJson(stockItemPath(org, "materials", materialId, "/movements"),
                                 {{QStringLiteral("limit"), QString::number(movementsLimit)}});
    const QJsonValue answer = co_await std::move(call);
    // No more than asked for, whatever came.
    co_return readRecords(QStringLiteral("movements"), &Movement::fromJson,
                          requireObjects(answer, "movements").mid(0, movementsLimit));
}

QCoro::Task<> StockApi::waste(QString org, QString materialId, qint64 qty, QString reason, std::optional<QString> note)
{
    // Without a note the key stays in the body with a null value.
    const QJsonObject body{
        {QStringLiteral("qty"), qty}, {QStringLiteral("reason"), reason}, {QStringLiteral("note"), orNull(note)}};
    auto call = m_client.postJson(stockItemPath(org, "materials", materialId, "/waste"), QJsonValue(body));
    co_await std::move(call);
}

QCoro::Task<> StockApi::putRules(QString org, QString materialId, QList<ConsumeRule> rules)
{
    // Sends the material's rules as one list under one key. An empty list goes out as an empty
    // array and is not left out.
    const QJsonObject body{{QStringLiteral("rules"), jsonList(rules)}};
    auto call = m_client.putJson(stockItemPath(org, "materials", materialId, "/rules"), body);
    co_await std::move(call);
}

QCoro::Task<QList<ConsumeRule>> StockApi::rules(QString org)
{
    // Rules are returned as they came, with no filtering by material: putRules takes a list for a
    // single material, so several rules may belong to one.
    auto reading = getRecords(stockPath(org, QStringLiteral("rules")), QStringLiteral("consumption rules"),
                              &ConsumeRule::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<QList<RecipeItem>> StockApi::recipes(QString org)
{
    auto call = getRecords(stockPath(org, QStringLiteral("recipes")), QStringLiteral("recipes"), &RecipeItem::fromJson);
    QList<RecipeItem> recipes = co_await std::move(call);
    // Keeps the first recipe of each item and drops later ones, so rows for a, b, a come back as
    // a, b. putRecipe addresses a recipe by the same item id, so callers can treat it as a unique
    // key.
    co_return firstOfEachId(std::move(recipes), [](const RecipeItem& item) { return item.itemId; });
}

QCoro::Task<> StockApi::putRecipe(QString org, QString itemId, QList<RecipeLine> lines)
{
    const QJsonObject body{{QStringLiteral("lines"), jsonList(lines)}};
    auto call = m_client.putJson(stockItemPath(org, "recipes", itemId), body);
    co_await std::move(call);
}

QCoro::Task<QList<ComboInfo>> StockApi::combos(QString org)
{
    auto call = getRecords(stockPath(org, QStringLiteral("combos")), QStringLiteral("combos"), &ComboInfo::fromJson);
    QList<ComboInfo> combos = co_await std::move(call);
    // The combo's item id is the key, the same one putComboLinks puts in its path.
    co_return firstOfEachId(std::move(combos), [](const ComboInfo& combo) { return combo.itemId; });
}

QCoro::Task<> StockApi::putComboLinks(QString org, QString itemId, QList<ComboLinkRow> links)
{
    const QJsonObject body{{QStringLiteral("links"), jsonList(links)}};
    auto call = m_client.putJson(stockItemPath(org, "combos", itemId), body);
    co_await std::move(call);
}

QCoro::Task<QList<CountRow>> StockApi::counts(QString org)
{
    // Passing a limit here caps the list in both the request and the result; rules, recipes,
    // combos and suppliers pass none and take the full list.
    auto reading = getRecords(stockPath(org, QStringLiteral("counts")), QStringLiteral("stocktakes"),
                              &CountRow::fromJson, countsLimit);
    co_return co_await std::move(reading);
}

QCoro::Task<> StockApi::count(QString org, QList<CountLine> lines, std::optional<QString> note)
{
    // All counted lines travel in one request, posted to the path that counts() reads from.
    const QJsonObject body{{QStringLiteral("note"), orNull(note)}, {QStringLiteral("lines"), jsonList(lines)}};
    auto call = m_client.postJson(stockPath(org, QStringLiteral("counts")), QJsonValue(body));
    co_await std::move(call);
}

QCoro::Task<> StockApi::produce(QString org, QString materialId, qint64 qty, QList<ProductionInput> inputs)
{
    // The produced material's id goes in the body, unlike in waste(), so it needs no path
    // encoding. `inputs` are the materials used up, sent in the order given.
    const QJsonObject body{{QStringLiteral("materialId"), materialId},
                           {QStringLiteral("qty"), qty},
                           {QStringLiteral("inputs"), jsonList(inputs)}};
    auto call = m_client.postJson(stockPath(org, QStringLiteral("production")), QJsonValue(body));
    co_await std::move(call);
}

QCoro::Task<QList<Supplier>> StockApi::suppliers(QString org)
{
    auto call =
        getRecords(stockPath(org, QStringLiteral("suppliers")), QStringLiteral("suppliers"), &Supplier::fromJson);
    QList<Supplier> suppliers = co_await std::move(call);
    // Keyed by the supplier's own id, the one that statement() and payBy() take.
    co_return firstOfEachId(std::move(suppliers), [](const Supplier& supplier) { return supplier.id; });
}

QCoro::Task<> StockApi::createSupplier(QString org, QString name, std::optional<QString> note,
                                       std::optional<QString> phone)
{
    // The parameters come as note, then phone, both optional strings: swapping them at a call
    // would compile and store each in the other's field.
    const QJsonObject body{{QStringLiteral("name"), name},
                           {QStringLiteral("phone"), orNull(phone)},
                           {QStringLiteral("note"), orNull(note)}};
    auto call = m_client.postJson(stockPath(org, QStringLiteral("suppliers")), QJsonValue(body));
    co_await std::move(call);
}

QCoro::Task<SupplierStatement> StockApi::statement(QString org, QString supplierId)
{
    auto reading = getRecord(&m_client, stockItemPath(org, "suppliers", supplierId, "/statement"),
                             QStringLiteral("supplier statement"), &SupplierStatement::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<> StockApi::payBy(QString org, QString supplierId, qint64 amountMinor, QString date,
                              std::optional<QString> note, std::optional<QString> purchaseId)
{
    // The amount is passed on in minor units without conversion. A payment not tied to one
    // purchase sends a null purchaseId.
    const QJsonObject body{{QStringLiteral("amountMinor"), amountMinor},
                           {QStringLiteral("date"), date},
                           {QStringLiteral("note"), orNull(note)},
                           {QStringLiteral("purchaseId"), orNull(purchaseId)}};
    auto call = m_client.postJson(stockItemPath(org, "suppliers", supplierId, "/payments"), QJsonValue(body));
    co_await std::move(call);
}

QCoro::Task<Payables> StockApi::payables(QString org)
{
    auto reading = getRecord(&m_client, stockPath(org, QStringLiteral("payables")), QStringLiteral("payables"),
                             &Payables::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<QList<PurchaseRow>> StockApi::purchases(QString org)
{
    auto call = getRecords(stockPath(org, QStringLiteral("purchases")), QStringLiteral("purchases"),
                           &PurchaseRow::fromJson, purchasesLimit);
    // The cut to purchasesLimit comes before repeated ids are dropped, so 60 rows with two repeats
    // give 58 purchases. A result below the limit therefore does not prove that there are no older
    // ones.
    QList<PurchaseRow> purchases = co_await std::move(call);
    // Each purchase once.
    co_return firstOfEachId(std::move(purchases), [](const PurchaseRow& purchase) { return purchase.id; });
}

QCoro::Task<PurchaseDetail> StockApi::purchaseDetail(QString org, QString purchaseId)
{
    auto reading = getRecord(&m_client, stockItemPath(org, "purchases", purchaseId), QStringLiteral("purchase"),
                             &PurchaseDetail::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<> StockApi::createPurchase(QString org, QString date, std::optional<QString> dueDate,
                                       std::optional<QString> invoiceNo, QList<PurchaseLine> lines,
                                       std::optional<qint64> paidMinor, std::optional<QString> supplierId)
{
    // Absence is told in two ways in this body: supplier and invoice number are always present and
    // may be null, while the two fields below are added only when given. Keep the two apart when
    // adding a field.
    QJsonObject body{{QStringLiteral("supplierId"), orNull(supplierId)},
                     {QStringLiteral("date"), date},
                     {QStringLiteral("invoiceNo"), orNull(invoiceNo)},
                     {QStringLiteral("lines"), jsonList(lines)}};
    // Tests whether an amount was given and not its value, so a paid amount of 0 is still sent.
    if (paidMinor)
        body.insert(QStringLiteral("paidMinor"), *paidMinor);
    if (dueDate)
        body.insert(QStringLiteral("dueDate"), *dueDate);
    auto call = m_client.postJson(stockPath(org, QStringLiteral("purchases")), QJsonValue(body));
    co_await std::move(call);
}

QCoro::Task<Estimate> StockApi::estimate(QString org)
{
    auto reading = getRecord(&m_client, stockPath(org, QStringLiteral("estimate")), QStringLiteral("estimate"),
                             &Estimate::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<ReorderPlan> StockApi::reorder(QString org)
{
    auto reading = getRecord(&m_client, stockPath(org, QStringLiteral("reorder")), QStringLiteral("reorder plan"),
                             &ReorderPlan::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<QList<CostItem>> StockApi::costs(QString org)
{
    // parseCosts is a free function that makes the list out of the whole answer, so this list goes
    // through getRecord and not getRecords.
    auto reading = getRecord(&m_client, stockPath(org, QStringLiteral("costs")), QStringLiteral("costs"), &parseCosts);
    co_return co_await std::move(reading);
}

QCoro::Task<StockReport> StockApi::report(QString org, QString from, QString to)
{
    // The two dates go into the query as text, just as the caller wrote them; nothing here checks
    // their form or their order.
    auto reading = getRecord(&m_client, stockPath(org, QStringLiteral("reports")), QStringLiteral("stock report"),
                             &StockReport::fromJson, {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}});
    co_return co_await std::move(reading);
}

QCoro::Task<ImportPreview> StockApi::importPreview(QString org, StockKind defaultKind, QJsonArray rows)
{
    auto call =
        m_client.postJson(stockPath(org, QStringLiteral("import/preview")), QJsonValue(importBody(defaultKind, rows)));
    // A post's answer arrives as an object already, so it goes to the reader without
    // requireObject.
    const QJsonObject answer = co_await std::move(call);
    co_return readRecord("import preview", &ImportPreview::fromJson, answer);
}

QCoro::Task<ImportSummary> StockApi::importCommit(QString org, StockKind defaultKind, QJsonArray rows)
{
    // The rows are sent again in full; nothing is carried over from importPreview, so the caller
    // must pass the same rows to commit what was previewed.
    auto call =
        m_client.postJson(stockPath(org, QStringLiteral("import/commit")), QJsonValue(importBody(defaultKind, rows)));
    const QJsonObject answer = co_await std::move(call);
    const QJsonValue summary = answer.value(QStringLiteral("summary"));
    // An absent summary is accepted and read as an empty object. Any other type is refused here,
    // because toObject() would quietly turn a list or a number into an empty object too.
    if (!summary.isObject() && !JsonRecordReader::isAbsent(summary))
        throwAnswerFormatError("import", "\"summary\" is not an object");
    co_return readRecord("import", &ImportSummary::fromJson, summary.toObject());
}

QCoro::Task<LegacyOverview> StockApi::legacy(QString org)
{
    auto reading = getRecord(&m_client, stockPath(org, QStringLiteral("legacy")), QStringLiteral("legacy stock"),
                             &LegacyOverview::fromJson);
    co_return co_await std::move(reading);
}

QCoro::Task<LegacyMigrated> StockApi::migrateLegacy(QString org)
{
    // The null names no items, which stands for all of them. Unlike the plain writes, this post
    // has an answer that is read and handed back.
    const QJsonObject body{{QStringLiteral("itemIds"), QJsonValue(QJsonValue::Null)}};
    auto call = m_client.postJson(stockPath(org, QStringLiteral("legacy/migrate")), QJsonValue(body));
    const QJsonObject answer = co_await std::move(call);
    co_return readRecord("legacy move", &LegacyMigrated::fromJson, answer);
}

} // namespace velmora
