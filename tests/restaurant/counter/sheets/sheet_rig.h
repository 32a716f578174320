/*
 * Builds what a sheet or dialog test needs on top of a client the test supplies: a counter with
 * its queue store in a temporary folder, and a print service whose queue feeds a fake printer. A
 * test opens a dialog over context(), finds it with waitFor(), acts on it, and reads printed() for
 * what reached the printer. Later members are built from earlier ones, so they must stay declared
 * in the order they are needed.
 */
#pragma once

#include "tests/restaurant/counter/dialogs/dialog_rig.h"
#include "tests/restaurant/printing/print_queue/fake_printer.h"
#include "tests/support/async_test.h"
#include "tests/support/screen_kit.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/data/pos_queue_file_store.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/printing/data/ticket_data_api.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/state/print_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace velmora::test {

// A counter over a platform's API with a print service whose printer writes into a log, and a
// counter-sized window for the sheets and dialogs to open over.
struct SheetRig
{
    DialogRig screen;
    PosApi api;
    TicketDataApi ticketData;
    QTemporaryDir dir;
    std::unique_ptr<PosQueueFileStore> store;
    std::unique_ptr<PosController> counter;
    FakePrinter printer;
    // Takes its functions from `printer`, so it has to be declared after it.
    PrintQueue queue{printer.printer(), printer.pause()};
    PrintService printing;

    SheetRig(ApiClient& client, const QString& restaurant, const QString& language = QStringLiteral("en"),
             VmBrightness brightness = VmBrightness::light)
        : screen{language, brightness}, api{client},
          ticketData{client}, store{std::make_unique<PosQueueFileStore>(
                                  PosQueueFileStore::pathFor(dir.path(), restaurant, "u1"), Clock::system())},
          counter{std::make_unique<PosController>(api, restaurant, *store, Clock::system(),
                                                  PosController::Timing{std::chrono::hours(1), std::chrono::hours(1)})},
          printing{ticketData, restaurant, &queue,
                   PrintService::Sources{[language] { return language; }, [] { return 80; },
                                         [] { return QStringLiteral("Dar El Bahdja"); }},
                   QString()}
    {
        // Notice's state is static and outlives a rig, so it is reset for tests that expect no
        // notice.
        Notice::resetTestHooks();
    }

    QWidget* context() { return &screen.window; }
    // The printed documents, in order.
    QStringList printed() const
    {
        // The log holds other entries too. "print " is six characters, so "print abc" gives "abc".
        QStringList documents;
        for (const QString& entry : printer.log)
            if (entry.startsWith(QStringLiteral("print ")))
                documents.append(entry.mid(6));
        return documents;
    }
};

// The shown dialog or sheet of that key, once it is on screen.
template <class D = QDialog> D* waitFor(const QString& key)
{
    // Runs the event loop while it looks, for up to 5 seconds, and gives null if nothing appeared,
    // so callers check the result before using it.
    D* found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            found = openDialog<D>(key);
            return found != nullptr;
        },
        5000);
    return shown ? found : nullptr;
}

} // namespace velmora::test
