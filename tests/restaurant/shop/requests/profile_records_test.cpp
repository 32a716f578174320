// The records of the restaurant's details and their change requests, and which typed values make
// a request: what changed against the values in force, and the lengths the platform takes.
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/shop/domain/profile_changes.h"
#include "velmora_restaurant/shop/domain/profile_requests_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace velmora;

namespace {

// All values but the English name are set, so the rows can add a missing value as well as change
// or empty an existing one.
const ProfileValues kProfileRecordsCurrent{QStringLiteral("دار البهجة"), QStringLiteral("Dar El Bahdja"), std::nullopt,
                                           QStringLiteral("12 Rue Didouche Mourad"),
                                           QStringLiteral("+213 21 63 45 90")};

// The form as the dialog opens it: prefilled with the values in force.
ProfileForm prefilled(const ProfileValues& values = kProfileRecordsCurrent)
{
    // A missing value becomes an empty text, because a form field cannot be absent. Comparing must
    // therefore treat an empty field and a missing value as equal, or an untouched form would
    // count as a change.
    return ProfileForm{values.displayName, values.displayNameFr.value_or(QString()),
                       values.displayNameEn.value_or(QString()), values.address.value_or(QString()),
                       values.phone.value_or(QString())};
}

using FormEdit = std::function<void(ProfileForm&)>;

// One character outside the basic plane: two UTF-16 code units.
const QString kWide = QString::fromUcs4(U"\U0001E900");

// Broken JSON comes back as an empty object, which is a valid empty state here. A slip in a row
// that should fail would thus show up as a missing exception.
QJsonObject profileRecordsParse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

// QtTest keeps the column's values through Qt's meta-type system, so the function type has to be
// declared to it. The macro specialises a Qt template and must stand outside any namespace.
Q_DECLARE_METATYPE(FormEdit)

class ProfileRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row edits a form that starts out equal to the values in force, and names the exact body
    // to send. Lengths are tried on both sides of a limit, as with names of 1, 2, 80 and 81.
    void changesAgainstTheValuesInForce_data()
    {
        QTest::addColumn<FormEdit>("edit");
        QTest::addColumn<QVariant>("body"); // invalid: refused, nothing is sent
        // The FormEdit parameter turns each lambda into the one type the column holds. Streamed
        // directly, each lambda would have a type of its own and not match the column.
        const auto row = [](const char* name, FormEdit edit, const QVariant& body) {
            QTest::newRow(name) << edit << body;
        };
        const QVariant refused;
        const auto sends = [](const QJsonObject& body) { return QVariant(body); };
        row(
            "nothing changed", [](ProfileForm&) {}, refused);
        // Values are trimmed before they are compared, so added spaces are no change.
        row(
            "only surrounding spaces", [](ProfileForm& f) { f.displayName = "  " + f.displayName + " "; }, refused);
        row(
            "French name", [](ProfileForm& f) { f.displayNameFr = " Dar El Bahdja Alger "; },
            sends({{"displayNameFr", "Dar El Bahdja Alger"}}));
        row(
            "English name added", [](ProfileForm& f) { f.displayNameEn = "House of Joy"; },
            sends({{"displayNameEn", "House of Joy"}}));
        // An emptied French name is a change of its own: the empty text is sent to remove the
        // name. Address and phone behave differently, as the next rows show.
        row(
            "French name emptied", [](ProfileForm& f) { f.displayNameFr.clear(); }, sends({{"displayNameFr", ""}}));
        // An emptied address or phone means "leave it as it is", so neither is in the body. The
        // new Arabic name is there to make a request go out at all, so that the body can be seen.
        row(
            "address and phone emptied are kept",
            [](ProfileForm& f) {
                f.address = "  ";
                f.phone.clear();
                f.displayName = "دار البهجة الجديدة";
            },
            sends({{"displayName", "دار البهجة الجديدة"}}));
        // With the emptied phone left out no change remains, so there is nothing to send.
        row(
            "phone emptied alone", [](ProfileForm& f) { f.phone.clear(); }, refused);
        // The Arabic name is required. Unlike the French one, it cannot be removed by emptying its
        // field.
        row(
            "Arabic name emptied", [](ProfileForm& f) { f.displayName.clear(); }, refused);
        row(
            "name of 1", [](ProfileForm& f) { f.displayName = "د"; }, refused);
        row(
            "name of 2", [](ProfileForm& f) { f.displayName = "دا"; }, sends({{"displayName", "دا"}}));
        row(
            "name of 80", [](ProfileForm& f) { f.displayName = QString(80, u'ب'); },
            sends({{"displayName", QString(80, u'ب')}}));
        row(
            "name of 81", [](ProfileForm& f) { f.displayName = QString(81, u'ب'); }, refused);
        // Counted in UTF-16 code units: a character outside the basic plane counts twice.
        row(
            "one wide character is 2", [](ProfileForm& f) { f.displayName = kWide; }, sends({{"displayName", kWide}}));
        row(
            "40 wide characters are 80", [](ProfileForm& f) { f.displayName = kWide.repeated(40); },
            sends({{"displayName", kWide.repeated(40)}}));
        // Counting characters would accept this name, as 41 is under 80. Counted in code units it
        // is 41 × 2 = 82 and too long.
        row(
            "41 wide characters are 82", [](ProfileForm& f) { f.displayName = kWide.repeated(41); }, refused);
        // Four letters are one short of the least an address needs; "Blida" in the next row has
        // exactly five.
        row(
            "address of 4", [](ProfileForm& f) { f.address = "Oran"; }, refused);
        row(
            "address of 5", [](ProfileForm& f) { f.address = "Blida"; }, sends({{"address", "Blida"}}));
        row(
            "address of 200", [](ProfileForm& f) { f.address = QString(200, u'a'); },
            sends({{"address", QString(200, u'a')}}));
        row(
            "address of 201", [](ProfileForm& f) { f.address = QString(201, u'a'); }, refused);
        // A phone needs six characters: "05551" has five, "055512" has six.
        row(
            "phone of 5", [](ProfileForm& f) { f.phone = "05551"; }, refused);
        row(
            "phone of 6", [](ProfileForm& f) { f.phone = "055512"; }, sends({{"phone", "055512"}}));
        // The name may be missing, but once given it has the same upper limit as the Arabic one.
        row(
            "English name of 81", [](ProfileForm& f) { f.displayNameEn = QString(81, u'e'); }, refused);
    }
    void changesAgainstTheValuesInForce()
    {
        QFETCH(FormEdit, edit);
        QFETCH(QVariant, body);
        ProfileForm form = prefilled();
        edit(form);
        const std::optional<ProfileChanges> changes = ProfileChanges::fromForm(kProfileRecordsCurrent, form);
        // A refused form gives no changes object at all, not an empty one, which matches the
        // invalid QVariant of its row.
        QCOMPARE(changes.has_value(), body.isValid());
        // The whole body is compared, so a member sent without having changed fails the row too.
        if (changes)
            QCOMPARE(changes->toJson(), body.toJsonObject());
    }

    // A stored name over the limit blocks every request until the field is shortened, even when
    // that name is not what the user changes.
    void aStoredNameOverTheLimitBlocksEveryRequest()
    {
        // The French name is stored with 81 letters, one over the limit, and the prefilled form
        // takes it over.
        ProfileValues current = kProfileRecordsCurrent;
        current.displayNameFr = QString(81, u'f');
        ProfileForm form = prefilled(current);
        // Only the phone is edited and its new value is fine. The form is still refused, because
        // lengths are checked on all that the form holds and not just on what differs.
        form.phone = "0555 12 34 56";
        QVERIFY(!ProfileChanges::fromForm(current, form));
        form.displayNameFr = QString(80, u'f');
        const std::optional<ProfileChanges> changes = ProfileChanges::fromForm(current, form);
        QVERIFY(changes);
        // Shortening the name to 80 letters is itself a change, so it goes out along with the
        // phone.
        QCOMPARE(changes->toJson(), (QJsonObject{{"displayNameFr", QString(80, u'f')}, {"phone", "0555 12 34 56"}}));
    }

    void readingTheRequests_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("pending");     // empty: none
        QTest::addColumn<QString>("lastDecided"); // empty: none
        QTest::newRow("pending and an earlier decision")
            << QByteArray(
                   R"({"pending":"b","requests":[{"id":"b","status":"PENDING"},{"id":"a","status":"APPROVED"}]})")
            << "b"
            << "a";
        // The pending id has to match a request in the list; one that points nowhere counts as
        // none.
        QTest::newRow("a pending id no request has")
            << QByteArray(R"({"pending":"zz","requests":[{"id":"a","status":"REJECTED"}]})") << ""
            << "a";
        // The unknown status gives no pending request here because the answer names no pending id.
        // The status alone does not make one.
        QTest::newRow("an unknown status is pending, never the last decision")
            << QByteArray(R"({"requests":[{"id":"x","status":"ESCALATED"},{"id":"y","status":"REJECTED"}]})") << ""
            << "y";
        // Request d has no status and is passed over just like the cancelled c, so the search goes
        // on to e.
        QTest::newRow("cancelled ones are passed over")
            << QByteArray(R"({"requests":[{"id":"c","status":"CANCELLED"},{"id":"d"},{"id":"e","status":"APPROVED"}]})")
            << ""
            << "e";
        QTest::newRow("nothing at all") << QByteArray("{}") << ""
                                        << "";
    }
    void readingTheRequests()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, pending);
        QFETCH(QString, lastDecided);
        const ProfileRequestsState state = ProfileRequestsState::fromJson(profileRecordsParse(json.constData()));
        // No request is compared as a null QString, which equals the empty text in the row.
        QCOMPARE(state.pending() ? state.pending()->id : QString(), pending);
        QCOMPARE(state.lastDecided() ? state.lastDecided()->id : QString(), lastDecided);
    }

    void readingTheValuesAndChanges()
    {
        // The French name is null, while the English name and the address are left out altogether.
        // Both ways have to read as no value.
        const ProfileRequestsState state = ProfileRequestsState::fromJson(profileRecordsParse(R"({
            "current": {"displayName": "نكهات وهران", "displayNameFr": null, "phone": "041 33 22 11"},
            "requests": [{"id": "r1", "status": "REJECTED", "reviewReason": null,
                          "changes": {"address": "Bd Front de Mer", "phone": 41, "displayNameEn": null},
                          "previous": {"address": "Oran"}, "createdAt": "2026-12-01T10:00:00Z"}]})"));
        // The fields are, in order, the Arabic, French and English names, the address and the
        // phone.
        QCOMPARE(state.current, (ProfileValues{"نكهات وهران", std::nullopt, std::nullopt, std::nullopt,
                                               QStringLiteral("041 33 22 11")}));
        // Members of "changes" that are not texts are dropped.
        QCOMPARE(state.requests.value(0).changes, (QMap<QString, QString>{{"address", "Bd Front de Mer"}}));
        // value(0) gives a default request when the list is empty, so a failed read shows up as a
        // failed check and not as an access past the end.
        QVERIFY(!state.requests.value(0).reviewReason);
        QCOMPARE(ProfileRequestsState::fromJson({}).current, ProfileValues{});
    }

    // Types are strict here, unlike inside "changes": a number among the values in force fails the
    // answer, while a number among the requested changes is only dropped.
    void answersOfTheWrongShapeFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("a name that is a number") << QByteArray(R"({"current":{"displayName":5}})");
        QTest::newRow("current that is a list") << QByteArray(R"({"current":[]})");
        // The id is the one member a request cannot do without; the rows above show a missing
        // status being accepted.
        QTest::newRow("a request without id") << QByteArray(R"({"requests":[{"status":"APPROVED"}]})");
        QTest::newRow("a status that is a number") << QByteArray(R"({"requests":[{"id":"a","status":1}]})");
        QTest::newRow("a reason that is an object") << QByteArray(R"({"requests":[{"id":"a","reviewReason":{}}]})");
        QTest::newRow("a request that is a text") << QByteArray(R"({"requests":["a"]})");
        // The type is checked even though the answer has no requests the id could match.
        QTest::newRow("a pending id that is a number") << QByteArray(R"({"pending":3})");
    }
    void answersOfTheWrongShapeFail()
    {
        QFETCH(QByteArray, json);
        // One wrong member makes the whole read fail, so no half-filled state comes out of it.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ProfileRequestsState::fromJson(profileRecordsParse(json.constData())));
    }
};

// Reading and comparing records needs no application object or event loop, so none is created.
QTEST_APPLESS_MAIN(ProfileRecordsTest)
#include "profile_records_test.moc"
