/*
 * Answers the routes of a restaurant's account with the platform: a statement for a period, the
 * list of payment proofs, and the upload of a new proof. The statement is computed afresh on each
 * request from the order store's orders and fines, plus the opening balances and payments held
 * here. An accepted upload is stored as PENDING and starts a timer; when it fires, the proof turns
 * CONFIRMED and a payment is recorded, which is how an upload reaches the balance. Proofs and
 * payments are thus separate records, and only payments count as money.
 */
#include "tools/standin/standin_account.h"

#include "tools/standin/standin_images.h"
#include "tools/standin/standin_orders.h"

#include <QTextStream>
#include <QTimer>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// The proofs route offers this list and the upload checks against it, so the two cannot disagree.
// The match is exact, including upper case.
const QStringList kMethods{QStringLiteral("CCP"), QStringLiteral("BARIDIMOB")};

// Converts to local time before taking the day, so an order placed at 23:30 UTC counts for the
// next day on a machine one hour ahead. Text that does not parse gives an invalid day.
QDate localDay(const QJsonValue& iso)
{
    return QDateTime::fromString(iso.toString(), Qt::ISODateWithMs).toLocalTime().date();
}

// Both ends count, so a period with the same from and to covers that one day. An invalid day is in
// no period.
bool within(QDate day, QDate from, QDate to)
{
    return day.isValid() && day >= from && day <= to;
}

// The picture kinds the platform takes, told by their first bytes.
bool isAcceptedPicture(const QByteArray& bytes)
{
    const bool jpeg = bytes.startsWith("\xFF\xD8\xFF");
    const bool png = bytes.startsWith("\x89PNG\r\n\x1A\n");
    // A WEBP file is a RIFF container: bytes 4 to 7 hold its length, which varies, so only the
    // marks on either side of it are compared.
    const bool webp = bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
    return jpeg || png || webp;
}

} // namespace

StandinAccount::StandinAccount(StandinOrders& orders, QObject* parent) : QObject{parent}, m_orders{orders} {}

// Must run once only: the payment is appended, so a second run would credit it twice, while the
// opening balance and the proofs would just be overwritten. The demo starts at -650000 + 300000 =
// -350000, before commissions and fines.
void StandinAccount::seed()
{
    const QDate today = QDate::currentDate();
    const QStringList demos = m_orders.restaurantIds();
    const QString algiers = demos.value(0);
    // The Algiers demo owes a little from before; one transfer was credited, one refused.
    m_openingMinor.insert(algiers, -650000);
    m_payments[algiers].append({today.addDays(-12), 300000});
    // Newest first, as uploads are prepended later. The confirmed proof here credits nothing by
    // itself; its money is the payment added above.
    m_proofs[algiers] = QJsonArray{QJsonObject{{"id", "pp_seed_2"},
                                               {"method", "BARIDIMOB"},
                                               {"amountMinor", 150000},
                                               {"paidOn", today.addDays(-5).toString(Qt::ISODate)},
                                               {"status", "REJECTED"},
                                               {"rejectReason", "Receipt unreadable"}},
                                   QJsonObject{{"id", "pp_seed_1"},
                                               {"method", "CCP"},
                                               {"amountMinor", 300000},
                                               {"confirmedAmountMinor", 300000},
                                               {"paidOn", today.addDays(-13).toString(Qt::ISODate)},
                                               {"status", "CONFIRMED"}}};
    // The others are new on the platform and owe nothing yet.
}

// Registers handlers that keep `this`, so this object must outlive their use by the platform.
// `userOf` turns the authorization header into a user id, empty when nobody is signed in.
void StandinAccount::install(test::FakePlatform& platform, UserOf userOf)
{
    seed();
    // The per-restaurant routes share their checks.
    const auto guarded = [this, userOf](const RecordedRequest& r,
                                        const std::function<FakeResponse(const QString&)>& answer) {
        // Identity is settled before access: 401 without a user, 403 for a restaurant the user may
        // not use. The route's own work runs only after both, and before this call returns, which
        // is why the routes can hand in `r` by reference.
        const QString user = userOf(r.header("authorization"));
        if (user.isEmpty())
            return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
        const QString org = r.params.value("org");
        if (!m_orders.mayUse(user, org))
            return FakeResponse::error(403, "FORBIDDEN", "Not a restaurant of yours");
        return answer(org);
    };
    platform.on("GET", "/organizations/{org}/account-statement", [this, guarded](const RecordedRequest& r) {
        return guarded(r, [this, &r](const QString& org) {
            const QDate from = QDate::fromString(r.query.queryItemValue("from"), Qt::ISODate);
            const QDate to = QDate::fromString(r.query.queryItemValue("to"), Qt::ISODate);
            // A missing or malformed day parses as invalid and is refused here too, so the
            // statement can rely on an ordered period.
            if (!from.isValid() || !to.isValid() || to < from)
                return FakeResponse::error(400, "VALIDATION", "from and to must be days, from first");
            return FakeResponse::json(statement(org, from, to));
        });
    });
    platform.on("GET", "/organizations/{org}/payment-proofs", [this, guarded](const RecordedRequest& r) {
        return guarded(r, [this](const QString& org) {
            const QJsonObject account{{"methods", QJsonArray::fromStringList(kMethods)},
                                      {"accountNumber", "00799999 0012345678 91"},
                                      {"accountHolder", "SARL Velmora Services"}};
            return FakeResponse::json(QJsonObject{{"account", account}, {"proofs", m_proofs.value(org)}});
        });
    });
    platform.on("POST", "/organizations/{org}/payment-proofs", [this, guarded](const RecordedRequest& r) {
        return guarded(r, [this, &r](const QString& org) { return submit(org, r); });
    });
}

// Keeps two sets of sums: those of the period, for the lists and their totals, and those of all
// time, for the balance. The balance is therefore the same whichever period is asked for.
QJsonObject StandinAccount::statement(const QString& restaurantId, QDate from, QDate to) const
{
    qint64 allCharges = 0;
    QJsonArray commissions;
    qint64 commissionsTotal = 0;
    for (const QJsonObject& order : m_orders.orders(restaurantId)) {
        if (order.value("status").toString() != u"COMPLETED")
            continue;
        const qint64 total = order.value("totalMinor").toInteger();
        // Whole-number division drops the fraction for each order: a total of 1990 gives 9950 /
        // 100 = 99. Two such orders cost 198, not the 199 that 5% of their sum would give.
        const qint64 commission = total * commissionPercent / 100;
        // Added before the period check, since an order outside the period still weighs on the
        // balance.
        allCharges += commission;
        const QDate day = localDay(order.value("placedAt"));
        if (!within(day, from, to))
            continue;
        commissionsTotal += commission;
        commissions.append(QJsonObject{{"number", order.value("number")},
                                       {"at", order.value("placedAt")},
                                       {"orderMinor", total},
                                       {"commissionMinor", commission}});
    }
    QJsonArray penalties;
    qint64 penaltiesTotal = 0;
    for (const QJsonValue& value : m_orders.fines(restaurantId)) {
        const QJsonObject fine = value.toObject();
        const bool waived = fine.value("waived").toBool();
        const qint64 amount = fine.value("amountMinor").toInteger();
        if (!waived)
            allCharges += amount;
        if (!within(localDay(fine.value("createdAt")), from, to))
            continue;
        if (!waived)
            penaltiesTotal += amount;
        // A waived fine stays in the list with its amount and its flag, but adds to neither the
        // period's total nor the balance.
        penalties.append(QJsonObject{{"number", fine.value("orderNumber")},
                                     {"at", fine.value("createdAt")},
                                     {"amountMinor", amount},
                                     {"waived", waived},
                                     {"kind", fine.value("kind")}});
    }
    qint64 paidInPeriod = 0;
    qint64 allPaid = 0;
    for (const Payment& payment : m_payments.value(restaurantId)) {
        allPaid += payment.amountMinor;
        if (within(payment.day, from, to))
            paidInPeriod += payment.amountMinor;
    }
    // Positive means credit, negative means debt.
    const qint64 balance = m_openingMinor.value(restaurantId) + allPaid - allCharges;
    // With a limit of 2000000 and a margin of 500000, the status is LOW_BALANCE from -1500000 down
    // and BLOCKED from -2000000 down. The deeper debt is tested first because it meets both
    // conditions.
    const QString status = balance <= -maxDebtMinor                       ? QStringLiteral("BLOCKED")
                           : balance <= -(maxDebtMinor - warnMarginMinor) ? QStringLiteral("LOW_BALANCE")
                                                                          : QStringLiteral("OK");
    return QJsonObject{{"commissions", QJsonObject{{"items", commissions}, {"totalMinor", commissionsTotal}}},
                       {"penalties", QJsonObject{{"items", penalties}, {"totalMinor", penaltiesTotal}}},
                       {"dueMinor", commissionsTotal + penaltiesTotal},
                       {"paidMinor", paidInPeriod},
                       {"pointsConvertedMinor", 0},
                       {"balanceMinor", balance},
                       {"maxDebtMinor", maxDebtMinor},
                       {"warnMarginMinor", warnMarginMinor},
                       {"status", status}};
}

// Checks run in a fixed order (method, amount, day, file, number under review) and the first
// failure decides the answer. Nothing is stored until they have passed, so a refused upload leaves
// no trace and uses up no id.
FakeResponse StandinAccount::submit(const QString& restaurantId, const RecordedRequest& r)
{
    QHash<QString, QString> fields;
    MultipartFile file;
    int files = 0;
    for (const MultipartPart& part : multipartParts(r.header("content-type"), r.body)) {
        if (part.filename) {
            ++files;
            // A later file replaces an earlier one, but the count goes on, so an upload with
            // several files is refused below instead of one being picked.
            file = {*part.filename, part.bytes};
        } else {
            fields.insert(part.name, QString::fromUtf8(part.bytes));
        }
    }
    const QString method = fields.value("method");
    if (!kMethods.contains(method))
        return FakeResponse::error(400, "PAYMENT_METHOD_DISABLED", "This method is not accepted");
    bool number = false;
    // The flag is what tells a missing or non-numeric field from a number; fractions such as
    // "12.5" fail as well.
    const qint64 amount = fields.value("amountMinor").toLongLong(&number);
    if (!number || amount <= 0)
        return FakeResponse::error(400, "VALIDATION", "amountMinor must be a positive whole number");
    const QDate paidOn = QDate::fromString(fields.value("paidOn"), Qt::ISODate);
    const QDate today = QDate::currentDate();
    if (!paidOn.isValid())
        return FakeResponse::error(400, "VALIDATION", "paidOn must be a day");
    if (paidOn > today)
        return FakeResponse::error(400, "PAID_ON_FUTURE", "The transfer date is in the future");
    // A transfer made exactly 90 days ago still passes; 91 days is too old.
    if (paidOn < today.addDays(-90))
        return FakeResponse::error(400, "PAID_ON_TOO_OLD", "Transfers older than 90 days go through support");
    if (files != 1)
        return FakeResponse::error(400, "UNSUPPORTED_FILE", "Send one receipt picture");
    if (file.bytes.size() > maxFileBytes)
        return FakeResponse::error(413, "FILE_TOO_LARGE", "Pictures are limited to 5 MB");
    if (!isAcceptedPicture(file.bytes))
        return FakeResponse::error(415, "UNSUPPORTED_FILE", "The receipt must be a JPEG, PNG or WEBP picture");
    int pending = 0;
    for (const QJsonValue& proof : m_proofs.value(restaurantId)) {
        const QString status = proof.toObject().value("status").toString();
        // Whatever is not settled counts as under review, so a confirmation or a refusal frees a
        // place. With five waiting, the sixth upload gets 409.
        if (status != u"CONFIRMED" && status != u"REJECTED")
            ++pending;
    }
    if (pending >= maxPending)
        return FakeResponse::error(409, "TOO_MANY_PENDING", "Five proofs are under review");

    const QString id = QStringLiteral("pp_%1").arg(m_nextProof++);
    QJsonObject proof{{"id", id},
                      {"method", method},
                      {"amountMinor", amount},
                      {"paidOn", paidOn.toString(Qt::ISODate)},
                      {"status", "PENDING"}};
    const QString note = fields.value("note");
    if (!note.isEmpty())
        proof.insert("note", note);
    m_proofs[restaurantId].prepend(proof);
    QTextStream(stdout) << "standin: payment proof " << id << " of " << amount << " by " << method << " (\""
                        << file.filename << "\", " << file.bytes.size() << " bytes), confirmed in "
                        << m_confirmMs / 1000 << " s" << Qt::endl;
    // The proof is found again by its id because newer uploads shift its position in the list. The
    // delay is read now, so changing it later affects only later proofs. With `this` as context,
    // the call is dropped if the object is destroyed first.
    QTimer::singleShot(m_confirmMs, this, [this, restaurantId, id] { confirm(restaurantId, id); });
    return FakeResponse::json(201, proof);
}

// Settles one proof and credits it; an id that is not in the list changes nothing.
void StandinAccount::confirm(const QString& restaurantId, const QString& proofId)
{
    QJsonArray& proofs = m_proofs[restaurantId];
    for (qsizetype i = 0; i < proofs.size(); ++i) {
        QJsonObject proof = proofs.at(i).toObject();
        if (proof.value("id").toString() != proofId)
            continue;
        proof.insert("status", "CONFIRMED");
        proof.insert("confirmedAmountMinor", proof.value("amountMinor"));
        // `proof` is a copy, so the change counts only once it is written back.
        proofs.replace(i, proof);
        // The payment takes the day of confirmation, not the transfer's `paidOn`: a transfer of
        // last month confirmed today appears as paid in a statement that covers today. The amount
        // credited is the one declared in the upload.
        m_payments[restaurantId].append({QDate::currentDate(), proof.value("amountMinor").toInteger()});
        QTextStream(stdout) << "standin: payment proof " << proofId << " confirmed" << Qt::endl;
        return;
    }
}

} // namespace velmora::standin
