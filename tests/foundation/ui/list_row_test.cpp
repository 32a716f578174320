#include "velmora_foundation/ui/list_row.h"

#include <QFont>
#include <QtTest>

using namespace velmora;

namespace {

QStringList listRowWarnings;

void listRowKeepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        listRowWarnings << message;
}

} // namespace

class ListRowTest : public QObject
{
    Q_OBJECT

private slots:
    // The style sheet gives fonts in pixels; the subtitle is still drawn smaller than the title
    // instead of asking Qt for a negative point size.
    void subtitleOfAPixelSizedFontDraws()
    {
        ListRow row(IconName::sms, QStringLiteral("Changer de numéro"));
        row.setSubtitle(QStringLiteral("0555 12 34 56"), true);
        QFont font = row.font();
        font.setPixelSize(16);
        row.setFont(font);
        row.resize(400, 64);
        listRowWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(listRowKeepWarnings);
        row.grab();
        qInstallMessageHandler(previous);
        QVERIFY2(listRowWarnings.isEmpty(), qPrintable(listRowWarnings.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(ListRowTest)
#include "list_row_test.moc"
