/*
 * Pins down which capabilities a list of role codes grants, and how single codes are parsed. A
 * helper flattens a set of permissions into a string of twelve digits, so a data row can state the
 * whole expected set and one comparison shows which digit differs. The other checks cover the
 * roles kept after parsing, equality between sets, and the round trip from a role to its code and
 * back.
 */
#include "velmora_foundation/core/restaurant/permissions.h"

#include <QTest>

using namespace velmora;

namespace {
// The capabilities in a fixed order, one letter each (1 granted, 0 refused):
// manage manageStaff viewReports editMenu controlShop usePos viewFinance viewStock markTableReady
// completeOrder useKitchen isOwner
QString capabilities(const Permissions& p)
{
    // The digits follow the order of the list below, so inserting or moving a capability shifts
    // the expected string of every row.
    QString out;
    for (bool granted :
         {p.manage(), p.manageStaff(), p.viewReports(), p.editMenu(), p.controlShop(), p.usePos(), p.viewFinance(),
          p.viewStock(), p.markTableReady(), p.completeOrder(), p.useKitchen(), p.isOwner()})
        out += granted ? u'1' : u'0';
    return out;
}
} // namespace

class PermissionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void capabilitiesPerRoleList_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("owner") << QStringList{"OWNER"} << "111111111111";
        QTest::newRow("manager") << QStringList{"MANAGER"} << "111111111110";
        QTest::newRow("cashier") << QStringList{"CASHIER"} << "000111111110";
        QTest::newRow("waiter") << QStringList{"WAITER"} << "000000000110";
        QTest::newRow("kitchen") << QStringList{"KITCHEN"} << "000000011010";
        QTest::newRow("manager and cashier") << QStringList{"MANAGER", "CASHIER"} << "111111111110";
        // Several roles grant the union of their rights: 000000000110 for the waiter and
        // 000000011010 for the kitchen give 000000011110.
        QTest::newRow("waiter and kitchen") << QStringList{"WAITER", "KITCHEN"} << "000000011110";
        QTest::newRow("duplicates") << QStringList{"WAITER", "WAITER"} << "000000000110";
        // An empty list is unrestricted, unlike a list whose codes are all unknown, which grants
        // nothing.
        QTest::newRow("no role codes: everything") << QStringList{} << "111111111111";
        QTest::newRow("waiter with an unknown code") << QStringList{"WAITER", "CHEF"} << "000000000110";
        // An unrecognised role never counts as full rights.
        QTest::newRow("only unknown codes: nothing") << QStringList{"CHEF", "DRIVER"} << "000000000000";
        QTest::newRow("lower-case codes are unknown") << QStringList{"owner", "manager"} << "000000000000";
        QTest::newRow("empty code is unknown") << QStringList{""} << "000000000000";
    }
    void capabilitiesPerRoleList()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, expected);
        QCOMPARE(capabilities(Permissions(codes)), expected);
    }

    void noRoleListGrantsEverything()
    {
        const Permissions none;
        QVERIFY(none.unrestricted());
        QCOMPARE(capabilities(none), QStringLiteral("111111111111"));
        QCOMPARE(none, Permissions(QStringList{}));
        // unrestricted() depends on the list given, not on the roles left over: CHEF leaves none,
        // yet the result is still restricted.
        QVERIFY(!Permissions(QStringList{"CHEF"}).unrestricted());
    }

    void unknownCodesAreDropped()
    {
        const Permissions mixed(QStringList{"KITCHEN", "CHEF", "OWNER", "KITCHEN"});
        // Four codes leave two roles: CHEF is dropped, the second KITCHEN merges with the first,
        // and owner comes ahead of kitchen although the input had it later.
        QCOMPARE(mixed.roles(), (QList<StaffRole>{StaffRole::owner, StaffRole::kitchen}));
        QCOMPARE(Permissions(QStringList{"WAITER", "CHEF"}), Permissions(QStringList{"WAITER"}));
    }

    void parsesRoleCodesExactly()
    {
        QCOMPARE(parseStaffRole(u"OWNER"), std::optional(StaffRole::owner));
        QCOMPARE(parseStaffRole(u"KITCHEN"), std::optional(StaffRole::kitchen));
        // Neither a change of case nor a leading space is forgiven.
        QCOMPARE(parseStaffRole(u"Owner"), std::optional<StaffRole>());
        QCOMPARE(parseStaffRole(u" OWNER"), std::optional<StaffRole>());
        for (StaffRole role :
             {StaffRole::owner, StaffRole::manager, StaffRole::cashier, StaffRole::waiter, StaffRole::kitchen})
            QCOMPARE(parseStaffRole(toCode(role)), std::optional(role));
    }
};

QTEST_GUILESS_MAIN(PermissionsTest)
#include "permissions_test.moc"
