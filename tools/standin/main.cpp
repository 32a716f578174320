#include "tests/support/fake_platform.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    QCommandLineOption portOption("port", "Port on 127.0.0.1", "port", "4000");
    parser.addOption(portOption);
    parser.process(app);

    velmora::test::FakePlatform platform(nullptr, parser.value(portOption).toUShort());
    if (!platform.isListening()) {
        QTextStream(stderr) << "standin: cannot listen on 127.0.0.1:" << parser.value(portOption) << Qt::endl;
        return 1;
    }
    platform.setConsoleLog(true);
    QTextStream(stdout) << "standin: serving " << platform.baseUrl() << Qt::endl;
    return app.exec();
}
