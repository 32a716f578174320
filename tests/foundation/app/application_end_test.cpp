/*
 * Builds and destroys a QCoreApplication twice in one process and logs when the objects handed to
 * endBeforeApplication are destroyed. Leaving the inner block ends the application. The objects
 * still held must go at that moment, the last one handed over first, while instance() is not yet
 * null.
 */
#include "velmora_foundation/core/app/application_end.h"

#include <QCoreApplication>
#include <QObject>
#include <QTest>

using namespace velmora;

class ApplicationEndTest : public QObject
{
    Q_OBJECT

private slots:
    // Each application in turn: the second checks that the end is asked for again.
    void objectsEndWhileTheApplicationIsWhole()
    {
        for (int round = 0; round < 2; ++round) {
            QStringList ended;
            {
                int argc = 1;
                char name[] = "application_end_test";
                char* argv[] = {name, nullptr};
                QCoreApplication application(argc, argv);
                const auto given = [&ended](const QString& objectName) {
                    auto* object = new QObject;
                    object->setObjectName(objectName);
                    QObject::connect(object, &QObject::destroyed, [&ended](QObject* gone) {
                        // An object that ends after the application finds instance() null, and the
                        // suffix it then gets makes the comparison fail.
                        ended.append(gone->objectName() + (QCoreApplication::instance() ? "" : " too late"));
                    });
                    endBeforeApplication(object);
                    return object;
                };
                given("first");
                QObject* early = given("deleted early");
                given("last");
                delete early;
                QCOMPARE(ended, QStringList({"deleted early"}));
            }
            // "deleted early" stands here once: the end of the application must not delete that
            // object again.
            QCOMPARE(ended, QStringList({"deleted early", "last", "first"}));
        }
    }
};

// The case makes its own application, and Qt allows one at a time.
QTEST_APPLESS_MAIN(ApplicationEndTest)
#include "application_end_test.moc"
