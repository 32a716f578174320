// The staff records as the platform sends them, the errors its refusals become, the member form's
// own check, and the staff texts in three languages.
#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/team/domain/staff_error.h"
#include "velmora_restaurant/team/domain/staff_form_check.h"
#include "velmora_restaurant/team/domain/staff_member.h"
#include "velmora_restaurant/team/l10n/staff_texts.h"

#include <QJsonDocument>
#include <QtTest>

using namespace velmora;

// Checks four pieces of the staff domain: reading a StaffMember from JSON, turning an ApiException
// into a StaffError, checking the member form, and looking up texts by language. All but the texts
// are driven by tables, with a slot ending in _data supplying rows to the slot of the same name.
// The pieces meet in the result types: StaffRole and StaffError values are also keys for the
// texts, and a StaffFormCheck is turned into the lines shown for it.
Q_DECLARE_METATYPE(velmora::StaffError)
Q_DECLARE_METATYPE(velmora::StaffRole)

namespace {

// Text that does not parse gives an empty object, which fromJson refuses for its missing userId. A
// row's JSON must therefore be well formed to test what its name says.
QJsonObject objectOf(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class StaffRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // The defaults are an empty phone, no name, the waiter role, a PIN that is set and a PIN that
    // is not locked. Only userId has none.
    void membersReadWithTheirDefaults_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<std::optional<QString>>("fullName");
        QTest::addColumn<StaffRole>("role");
        QTest::addColumn<bool>("hasPin");
        QTest::addColumn<bool>("pinLocked");
        QTest::addColumn<QString>("displayName");
        const std::optional<QString> none;
        QTest::newRow("only the id") << R"({"userId": "u1"})"
                                     << "" << none << StaffRole::waiter << true << false << "";
        QTest::newRow("nulls") << R"({"userId": "u1", "phone": null, "fullName": null, "role": null,
                                      "hasPin": null, "pinLocked": null})"
                               << "" << none << StaffRole::waiter << true << false << "";
        // Each value differs from its default, so a key that was ignored would make this row fail.
        QTest::newRow("everything") << R"({"userId": "u1", "phone": "+213661", "fullName": "Amina", "role": "OWNER",
                                           "hasPin": false, "pinLocked": true})"
                                    << "+213661" << std::optional<QString>("Amina") << StaffRole::owner << false << true
                                    << "Amina";
        // Role names match by exact case: "manager" is as unknown as "CHEF" below, and both fall
        // back to waiter, not to an error.
        QTest::newRow("a role in lower case") << R"({"userId": "u1", "role": "manager"})"
                                              << "" << none << StaffRole::waiter << true << false << "";
        QTest::newRow("an unknown role") << R"({"userId": "u1", "role": "CHEF"})"
                                         << "" << none << StaffRole::waiter << true << false << "";
        QTest::newRow("kitchen") << R"({"userId": "u1", "role": "KITCHEN"})"
                                 << "" << none << StaffRole::kitchen << true << false << "";
        // Blanks count as no name only for displayName(); fullName itself keeps the three spaces
        // as sent.
        QTest::newRow("a blank name shows the phone")
            << R"({"userId": "u1", "phone": "0555", "fullName": "   "})"
            << "0555" << std::optional<QString>("   ") << StaffRole::waiter << true << false << "0555";
        // Trimming serves only to decide whether the name is blank: " Ali " is shown with its
        // spaces.
        QTest::newRow("a name keeps its blanks")
            << R"({"userId": "u1", "phone": "0555", "fullName": " Ali "})"
            << "0555" << std::optional<QString>(" Ali ") << StaffRole::waiter << true << false << " Ali ";
    }
    void membersReadWithTheirDefaults()
    {
        QFETCH(QString, json);
        // The bytes from toUtf8() are a temporary that lives until the end of this full
        // expression. Keeping the constData() pointer in a variable for a later statement would
        // leave it dangling.
        const StaffMember member = StaffMember::fromJson(objectOf(json.toUtf8().constData()));
        QCOMPARE(member.userId, QStringLiteral("u1"));
        QTEST(member.phone, "phone");
        QTEST(member.fullName, "fullName");
        QTEST(member.role, "role");
        QTEST(member.hasPin, "hasPin");
        QTEST(member.pinLocked, "pinLocked");
        QTEST(member.displayName(), "displayName");
    }

    // Flags and texts of another type are not defaulted: the member cannot be read.
    void membersOfAnotherShapeCannotBeRead_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("no id") << R"({"phone": "0555"})";
        QTest::newRow("a number for the id") << R"({"userId": 7})";
        QTest::newRow("a number for the phone") << R"({"userId": "u1", "phone": 555})";
        QTest::newRow("a text for hasPin") << R"({"userId": "u1", "hasPin": "true"})";
        // 0 is not accepted as false, and the text "true" above is not accepted as true.
        QTest::newRow("a number for pinLocked") << R"({"userId": "u1", "pinLocked": 0})";
        // Only a text can fall back to waiter; a role of another type throws.
        QTest::newRow("a number for the role") << R"({"userId": "u1", "role": 1})";
    }
    void membersOfAnotherShapeCannotBeRead()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, StaffMember::fromJson(objectOf(json.toUtf8().constData())));
    }

    // The rows fix an order of decision: status 0 first, then the known codes, then 403 and 404 as
    // forbidden, and generic for the rest.
    void refusalsBecomeStaffErrors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<StaffError>("error");
        // With status 0 the code is not consulted, otherwise this row would give pinWrong.
        QTest::newRow("no answer, whatever the code") << 0 << "PIN_WRONG" << StaffError::network;
        QTest::newRow("no answer") << 0 << "NETWORK" << StaffError::network;
        QTest::newRow("already") << 409 << "ALREADY_MEMBER" << StaffError::already;
        QTest::newRow("phone") << 400 << "INVALID_PHONE" << StaffError::phone;
        QTest::newRow("weak") << 400 << "WEAK_PIN" << StaffError::pin;
        QTest::newRow("format") << 400 << "INVALID_PIN" << StaffError::pinFormat;
        QTest::newRow("role") << 403 << "CANNOT_MANAGE_ROLE" << StaffError::role;
        QTest::newRow("owner") << 403 << "CANNOT_EDIT_OWNER" << StaffError::role;
        // The code wins over the status: a 404 alone would give forbidden.
        QTest::newRow("wrong PIN on a 404") << 404 << "PIN_WRONG" << StaffError::pinWrong;
        QTest::newRow("locked") << 423 << "PIN_LOCKED" << StaffError::pinLocked;
        QTest::newRow("codes are exact") << 400 << "pin_wrong" << StaffError::generic;
        QTest::newRow("404 with another code") << 404 << "NOT_FOUND" << StaffError::forbidden;
        QTest::newRow("403") << 403 << "FORBIDDEN" << StaffError::forbidden;
        QTest::newRow("the plan locks the staff") << 403 << "PLAN_FEATURE_LOCKED" << StaffError::planLocked;
        // The counterpart of the 404 row: forbidden comes from the status, so the NOT_FOUND code
        // on a 400 stays generic.
        QTest::newRow("400 with another code") << 400 << "NOT_FOUND" << StaffError::generic;
        QTest::newRow("500") << 500 << "HTTP_500" << StaffError::generic;
    }
    void refusalsBecomeStaffErrors()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QTEST(mapStaffError(ApiException(status, code)), "error");
    }

    // The rows sit on both sides of each limit, counted after trimming: a name needs 2 characters
    // ("A" fails, "ab" passes) and a phone needs 6 ("05551" fails, "055512" passes).
    void theFormChecksLengthsAfterTrimming_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("phone");
        QTest::addColumn<bool>("nameTooShort");
        QTest::addColumn<bool>("phoneTooShort");
        QTest::newRow("one letter") << "A" << std::optional<QString>("0555123456") << true << false;
        QTest::newRow("two letters in blanks") << "  ab  " << std::optional<QString>("0555123456") << false << false;
        QTest::newRow("five-character phone") << "Ali" << std::optional<QString>("05551") << false << true;
        QTest::newRow("six after trimming") << "Ali" << std::optional<QString>(" 055512 ") << false << false;
        QTest::newRow("blank phone and name") << "   " << std::optional<QString>("      ") << true << true;
        // A phone that is absent is not checked at all, unlike the blank one above, which is too
        // short.
        QTest::newRow("editing has no phone") << "Ali" << std::optional<QString>() << false << false;
    }
    void theFormChecksLengthsAfterTrimming()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, phone);
        QFETCH(bool, nameTooShort);
        QFETCH(bool, phoneTooShort);
        const StaffFormCheck check = StaffFormCheck::of(name, phone);
        QCOMPARE(check.nameTooShort, nameTooShort);
        QCOMPARE(check.phoneTooShort, phoneTooShort);
        QCOMPARE(check.passes(), !nameTooShort && !phoneTooShort);
        // The text is empty exactly when the check passes, so it can stand for the result.
        QCOMPARE(staffFormCheckText(u"en", check).isEmpty(), check.passes());
        // One line for each value at fault.
        const int faults = int(nameTooShort) + int(phoneTooShort);
        // Lines are joined by a newline with none at the end: two faults give one newline, one
        // fault gives none. qMax keeps the expected count at 0 when there is no fault, where
        // faults - 1 would be -1.
        QCOMPARE(staffFormCheckText(u"fr", check).count(u'\n'), qMax(0, faults - 1));
    }

    void textsExistInThreeLanguages()
    {
        test::verifyTextTable(StaffTexts::table());
        QCOMPARE(label(StaffRole::manager, u"fr"), QStringLiteral("Gérant"));
        QCOMPARE(label(StaffRole::owner, u"ar"), QStringLiteral("المالك"));
        QCOMPARE(staffErrorText(u"en", StaffError::pinWrong), QStringLiteral("Wrong code"));
        QCOMPARE(staffErrorText(u"en", StaffError::network),
                 QStringLiteral("Cannot reach the server. Make sure it is running."));
        // Asking for the text of none gives the generic error and not an empty text, so a caller
        // has to test for none before showing anything.
        QCOMPARE(staffErrorText(u"fr", StaffError::none), staffErrorText(u"fr", StaffError::generic));
        QCOMPARE(staffErrorText(u"en", StaffError::forbidden), QStringLiteral("Owner and manager only"));
    }
};

// Runs the slots under a QCoreApplication, without a GUI, so tests added here cannot create
// widgets. The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(StaffRecordsTest)
#include "staff_records_test.moc"
