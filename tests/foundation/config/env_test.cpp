/*
 * Checks which API and update addresses Env settles on for a given config text, and then for the
 * same kind of text read from disk. One table feeds text straight to Env::apply; the other writes
 * raw bytes to config.json beside the program and runs Env::load, which adds the decoding step.
 * Env's settings outlive a single row, so they are reset before and after each one. A refused or
 * unreadable configuration is expected to leave the default address in place, not to raise an
 * error.
 */
#include "tests/support/async_test.h"
#include "velmora_foundation/core/config/env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace velmora;
using namespace velmora::test;

namespace {

// config.json beside this test program; removed again when the test ends, also when it fails.
class ConfigBesideProgram
{
public:
    ConfigBesideProgram() : m_path(QDir(QCoreApplication::applicationDirPath()).filePath("config.json")) {}
    ~ConfigBesideProgram() { QFile::remove(m_path); }
    // A copy's destructor would delete the file while the first object still counts on it.
    ConfigBesideProgram(const ConfigBesideProgram&) = delete;
    ConfigBesideProgram& operator=(const ConfigBesideProgram&) = delete;

    bool write(const QByteArray& bytes) const
    {
        QFile file(m_path);
        // False when the file cannot be opened or takes fewer bytes than given. The QFile closes
        // on return, so the content is on disk before a load starts.
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

private:
    QString m_path;
};

const QString kDefault = QStringLiteral("http://localhost:4000/v1");

} // namespace

class EnvTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { Env::reset(); }
    void cleanup() { Env::reset(); }

    // Expected updateUrl: empty means none (no update check).
    void applyingTheFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("apiUrl");
        QTest::addColumn<QString>("updateUrl");

        // The address derived from an api.velmora.dz API when the text gives no usable updateUrl:
        // the host loses its "api." and the path is replaced.
        const QString velmora = "https://velmora.dz/download/latest.json";
        QTest::newRow("no file: defaults, no update check") << QString() << kDefault << QString();
        QTest::newRow("byte-order mark") << QString(QChar(0xFEFF)) + R"({"apiUrl":"https://api.velmora.dz/v1"})"
                                         << "https://api.velmora.dz/v1" << velmora;
        QTest::newRow("three trailing slashes") << R"({"apiUrl":"https://api.velmora.dz/v1///"})"
                                                << "https://api.velmora.dz/v1" << velmora;
        // The two keys are judged separately. Unlike apiUrl, an updateUrl keeps its trailing
        // slash.
        QTest::newRow("other scheme ignored, https updateUrl still applied")
            << R"({"apiUrl":"ftp://api.velmora.dz/v1","updateUrl":"https://cdn.velmora.dz/m.json/"})" << kDefault
            << "https://cdn.velmora.dz/m.json/";
        QTest::newRow("upper-case scheme ignored")
            << R"({"apiUrl":"HTTPS://api.velmora.dz/v1"})" << kDefault << QString();
        QTest::newRow("http updateUrl ignored, derived one used")
            << R"({"apiUrl":"https://api.velmora.dz/v1","updateUrl":"http://velmora.dz/m.json"})"
            << "https://api.velmora.dz/v1" << velmora;
        QTest::newRow("top level is a list") << R"(["https://api.velmora.dz/v1"])" << kDefault << QString();
        // The closing brace is missing, so the well-formed apiUrl inside must not be picked out.
        QTest::newRow("not JSON") << R"({"apiUrl":"https://api.velmora.dz/v1")" << kDefault << QString();
        QTest::newRow("values of another type")
            << R"({"apiUrl":42,"updateUrl":["https://velmora.dz/m.json"]})" << kDefault << QString();
        // "test-api.velmora.dz" becomes "test.velmora.dz" for updates, while the API address
        // itself keeps port 8443 and /v2.
        QTest::newRow("test-api host, port and path dropped") << R"({"apiUrl":"https://test-api.velmora.dz:8443/v2"})"
                                                              << "https://test-api.velmora.dz:8443/v2"
                                                              << "https://test.velmora.dz/download/latest.json";
        QTest::newRow("other https host: no update check") << R"({"apiUrl":"https://velmora.dz/v1"})"
                                                           << "https://velmora.dz/v1" << QString();

        // Plain HTTP would carry tokens and phone numbers in the clear: only this machine is accepted.
        QTest::newRow("plain http to a LAN address ignored")
            << R"({"apiUrl":"http://192.168.1.10:4000/v1"})" << kDefault << QString();
        QTest::newRow("plain http to a named host ignored")
            << R"({"apiUrl":"http://api.velmora.dz/v1"})" << kDefault << QString();
        QTest::newRow("plain http, localhost only as user name ignored")
            << R"({"apiUrl":"http://localhost@evil.example/v1"})" << kDefault << QString();
        QTest::newRow("plain http, host merely starting with 127 ignored")
            << R"({"apiUrl":"http://127.0.0.1.evil.example/v1"})" << kDefault << QString();
        QTest::newRow("loopback localhost") << R"({"apiUrl":"http://localhost:5000/v1/"})"
                                            << "http://localhost:5000/v1" << QString();
        QTest::newRow("loopback 127.0.0.1") << R"({"apiUrl":"http://127.0.0.1:4000/v1"})"
                                            << "http://127.0.0.1:4000/v1" << QString();
        QTest::newRow("loopback 127.8.9.10") << R"({"apiUrl":"http://127.8.9.10/v1"})"
                                             << "http://127.8.9.10/v1" << QString();
        QTest::newRow("loopback ::1") << R"({"apiUrl":"http://[::1]:4000/v1"})"
                                      << "http://[::1]:4000/v1" << QString();
    }
    void applyingTheFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, apiUrl);
        QFETCH(QString, updateUrl);

        // A null string stands for "no file" and skips apply altogether; an empty but non-null one
        // would be applied.
        if (!text.isNull())
            Env::apply(text);
        QCOMPARE(Env::apiUrl(), apiUrl);
        QCOMPARE(Env::updateUrl().value_or(QString()), updateUrl);
    }

    void loadReadsConfigBesideTheProgram_data()
    {
        // Bytes, not text, because two rows hold sequences that no QString could carry unchanged.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("apiUrl");

        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBF{\"apiUrl\":\"https://api.velmora.dz/v1/\"}") << "https://api.velmora.dz/v1";
        // 0xC3 opens a two-byte sequence, but 0x28 is a plain "(" and cannot continue it. The
        // apiUrl before it is intact and is still dropped with the rest.
        QTest::newRow("invalid UTF-8 counts as no file")
            << QByteArray("{\"apiUrl\":\"https://api.velmora.dz/v1\",\"x\":\"\xC3\x28\"}") << kDefault;
        // 0xE2 0x82 are the first two bytes of a three-byte character, so the fault shows only at
        // the end of the input.
        QTest::newRow("cut-off UTF-8 counts as no file")
            << QByteArray("{\"apiUrl\":\"https://api.velmora.dz/v1\"}\xE2\x82") << kDefault;
        QTest::newRow("no file") << QByteArray() << kDefault;
    }
    void loadReadsConfigBesideTheProgram()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, apiUrl);

        // Made before the first check, so that an early return from a failed one still deletes the
        // file.
        ConfigBesideProgram config;
        if (!bytes.isNull())
            QVERIFY(config.write(bytes));
        auto loaded = start(Env::load());
        VM_AWAIT(loaded);
        // An absent or undecodable file is an ordinary outcome: the load succeeds and the defaults
        // stay.
        QVERIFY(!loaded->failed());
        QCOMPARE(Env::apiUrl(), apiUrl);
    }
};

QTEST_GUILESS_MAIN(EnvTest)
#include "env_test.moc"
