#pragma once

#include "velmora_restaurant/printing/domain/print_job.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

namespace velmora {

// The one serial queue of every ticket, receipt and Z report printed from server data. Only one
// document prints at a time; copies come out one after the other with a fixed pause between them;
// a document whose printing failed waits aside in failed() until the staff retry or dismiss it.
//
// The queue does not know how a document prints: the home gives it a print function (the receipt
// printer chosen on this computer, which lays the ticket out on the print worker and sends it from
// a worker thread). The queue itself runs on the UI event loop; changed() is emitted on every
// change of pending() or failed().
//
// When its owner goes (a restaurant or staff switch, signing out), the queue is handed to
// finishAlone(): every job it accepted still prints. Only at the program's end is it destroyed while
// a copy prints: that copy finishes on its own and the runner never touches the queue again.
class PrintQueue : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PrintQueue)

public:
    // Prints one copy of a document; true when done (printed, or the user cancelled the print
    // dialog), false when not printed.
    using Printer = std::function<QCoro::Task<bool>(QString html)>;
    // Waits the given time.
    using Pause = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

    // The pause after a printed copy when something else still waits to print.
    static constexpr std::chrono::milliseconds copyPause{1400};

    // `pause` defaults to a timer on the event loop; tests give their own.
    explicit PrintQueue(Printer printer, QObject* parent = nullptr);
    PrintQueue(Printer printer, Pause pause, QObject* parent = nullptr);
    ~PrintQueue() override;

    // Queues the job behind every waiting job and starts printing. A job of fewer than one copy is
    // ignored (no change, no notification).
    void add(const PrintJob& job);
    // Puts every failed job back, in its order, ahead of every waiting job, and starts printing.
    // A job printing at that moment finishes its copies first.
    void retryFailed();
    // Forgets the failed jobs.
    void clearFailed();

    // The owner is going: the queue tells no one of its changes any more, prints the jobs waiting
    // with `printer` (which must need nothing of the owner), and destroys itself once they are
    // done; its failed jobs are dropped, there is no one left to retry them. The application holds
    // it meanwhile, so the program's end still destroys it.
    static void finishAlone(std::unique_ptr<PrintQueue> queue, Printer printer);

    // Jobs waiting to print, head first; the one printing stays at its place until it is finished.
    QList<PrintJob> pending() const;
    // Jobs whose last attempt failed, oldest first, with their copies unchanged.
    const QList<PrintJob>& failed() const { return m_failed; }
    bool running() const { return m_running; }

signals:
    void changed();

private:
    struct Entry
    {
        quint64 id{0};
        PrintJob job;
    };

    void start();
    QCoro::Task<> run();
    void removeEntry(quint64 id);

    Printer m_printer;
    Pause m_pause;
    QList<Entry> m_pending;
    QList<PrintJob> m_failed;
    quint64 m_nextId{1};
    bool m_running{false};
    bool m_alone{false};
};

} // namespace velmora
