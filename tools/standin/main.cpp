#include "tools/standin/standin.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // The map tiles are drawn with QPainter, whose text needs a GUI application. The stand-in shows
    // no window, so it needs no display whatever platform the desktop session names.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable has to be set before this line: Qt chooses its platform plugin while
    // the application object is built, and a later change would come too late.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Local stand-in of the Velmora platform for development");
    parser.addHelpOption();
    QCommandLineOption portOption("port", "Port on 127.0.0.1 (default 4000).", "port", "4000");
    parser.addOption(portOption);
    // Without a value name this is a flag: the parser takes no argument for it, and only isSet()
    // is asked below.
    QCommandLineOption reverseSmsOption("reverse-sms", "Verify phone numbers by an SMS the user sends (reverse SMS).");
    parser.addOption(reverseSmsOption);
    QCommandLineOption emergencyOption("emergency", "Offer emergency sign-in without verification.");
    parser.addOption(emergencyOption);
    QCommandLineOption managerPinOption("manager-pin", "The counter's manager PIN (default 1234).", "pin", "1234");
    parser.addOption(managerPinOption);
    QCommandLineOption flakyOption("flaky",
                                   "Drop this percent of connections, answer 503 to half as many, and hold half as "
                                   "many back for a moment, so that later requests are taken first.",
                                   "percent", "0");
    parser.addOption(flakyOption);
    // It has no default value, because an absent option must be told apart from a portal after 0
    // seconds.
    QCommandLineOption captivePortalOption(
        "captive-portal",
        "After this many seconds, answer every request 200 with a captive portal's HTML sign-in page, as a "
        "hotel's Wi-Fi or a filtering proxy does.",
        "seconds");
    parser.addOption(captivePortalOption);
    QCommandLineOption captivePortalForOption(
        "captive-portal-for", "How long the captive portal stays, in seconds (default: until the stand-in ends).",
        "seconds", "0");
    parser.addOption(captivePortalForOption);
    QCommandLineOption slowCounterOption(
        "slow-counter",
        "Answer every counter operation (sales, additions, payments, shift and cash actions) "
        "this many seconds late; each is taken at once.",
        "seconds", "0");
    parser.addOption(slowCounterOption);
    QCommandLineOption arrivalOption("arrival-seconds",
                                     "Seconds between the orders that arrive by themselves (default 45; 0: none); "
                                     "given, the demo restaurants take orders at every hour.",
                                     "seconds", "45");
    parser.addOption(arrivalOption);
    QCommandLineOption liveOrdersOption("live-orders",
                                        "A busy moment: the first demo restaurant has this many live orders at start "
                                        "(default: its usual five).",
                                        "count", "0");
    parser.addOption(liveOrdersOption);
    QCommandLineOption menuItemsOption("menu-items",
                                       "A large menu: the first demo restaurant's menu grown to this many items with "
                                       "numbered copies of its plain items (default: its usual forty).",
                                       "count", "0");
    parser.addOption(menuItemsOption);
    QCommandLineOption plansDisabledOption("plans-disabled", "Plans are switched off: every feature open, no offers.");
    parser.addOption(plansDisabledOption);
    QCommandLineOption failingReportsOption("failing-reports",
                                            "Answer 500 to every sales report of this restaurant id.", "id");
    parser.addOption(failingReportsOption);
    // The default file name depends on the port, so it is worked out after parsing.
    QCommandLineOption sessionsOption("sessions",
                                      "Keep the sessions in this file across restarts (default: "
                                      "standin-sessions-PORT.json beside this program).",
                                      "file");
    parser.addOption(sessionsOption);
    // Ends the program itself on --help, an unknown option or a missing value, so the code below
    // runs only after a successful parse. It does not check that a value is a number: toInt() and
    // toUShort() give 0 for text that is not one.
    parser.process(app);

    velmora::standin::Standin standin(parser.value(portOption).toUShort());
    // The port was opened in the constructor, which cannot return a result, so a failure shows
    // only here. Exit status 1 lets a calling script notice it.
    if (!standin.isListening()) {
        QTextStream(stderr) << "standin: cannot listen on 127.0.0.1:" << parser.value(portOption) << Qt::endl;
        return 1;
    }
    // Each ./dev run starts the stand-in anew: the program's stored session stays good across it.
    const QString sessions =
        parser.isSet(sessionsOption)
            ? parser.value(sessionsOption)
            : velmora::standin::StandinSessionFile::besideProgram(parser.value(portOption).toUShort());
    const int kept = standin.keepSessionsIn(sessions);
    QTextStream(stdout) << "standin: sessions kept in " << sessions << " (" << kept << " from the last run)"
                        << Qt::endl;
    standin.setAuthModes(parser.isSet(reverseSmsOption), parser.isSet(emergencyOption));
    standin.setManagerPin(parser.value(managerPinOption));
    standin.setFlaky(parser.value(flakyOption).toInt());
    // Both numbers are seconds: 30 and 60 mean a portal that comes after 30 s and stays for 60 s,
    // and 0 as the second means it stays. --captive-portal-for alone changes nothing.
    if (parser.isSet(captivePortalOption))
        standin.setCaptivePortal(parser.value(captivePortalOption).toInt(),
                                 parser.value(captivePortalForOption).toInt());
    // The default of 45 is passed too when the option is absent. Giving --arrival-seconds 45
    // therefore keeps the same interval but, being set, also opens the restaurants at all hours;
    // giving 0 does not.
    standin.setArrivalSeconds(parser.value(arrivalOption).toInt());
    // Asking for arrivals means wanting them now, also outside the demo's opening hours.
    if (parser.isSet(arrivalOption) && parser.value(arrivalOption).toInt() > 0)
        standin.openAtAllHours();
    // The menu is grown before the live orders are filled, so the larger menu is in place by then.
    // Both calls get 0 when their option is absent, which stands for the usual size.
    standin.growMenu(parser.value(menuItemsOption).toInt());
    standin.fillLiveOrders(parser.value(liveOrdersOption).toInt());
    standin.setSlowCounter(parser.value(slowCounterOption).toInt());
    standin.setPlansDisabled(parser.isSet(plansDisabledOption));
    if (parser.isSet(failingReportsOption))
        standin.failSalesReports(parser.value(failingReportsOption));
    QTextStream(stdout) << "standin: serving " << standin.baseUrl() << Qt::endl;
    QTextStream(stdout) << "standin: counter manager PIN " << standin.managerPin() << Qt::endl;
    if (parser.value(flakyOption).toInt() > 0)
        QTextStream(stdout) << "standin: flaky: dropping " << parser.value(flakyOption) << "% of connections"
                            << Qt::endl;
    return app.exec();
}
