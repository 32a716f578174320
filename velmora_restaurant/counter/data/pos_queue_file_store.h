#pragma once

#include "velmora_restaurant/counter/data/pos_queue_store.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

namespace velmora {

class Clock;

// The counter's operations in a file of their own, one file per restaurant and signed-in user.
//
// An operation the cashier is told was saved must survive the program being killed at any instant,
// so every save is a synchronous, atomic replace: the new text goes to a temporary file beside the
// old one, is flushed and synced to disk, and only then takes the old file's name. A reader sees
// the old list or the new one, never a torn mix. (The preferences write behind the scenes and could
// lose the last seconds, so the queue does not live there.)
//
// A stored text that cannot be read in full never costs the operations that can be read: those are
// loaded, the others are skipped and reported (takeDamage), and the whole raw text is first copied
// aside ("FILE.unreadable-YYYYMMDD-HHMMSS"). When that copy cannot be made, or the file cannot be
// read at all, the store refuses every save rather than write over operations it could not read.
//
// A failed save says why (problem()): the disk is full, the folder cannot be written, another
// writer holds the lock, or the store refuses saves; the file's device errors and the state of the
// folder and its disk tell them apart.
//
// The store never writes a list it did not read: another writer of the same file (a second
// counter of the same restaurant and user) may have stored operations since this store last read
// it. Each save reads the file under a lock beside it ("FILE.lock") and keeps every operation it
// finds there that this store has never held; those it held and no longer lists are the ones it
// finished. The file and its copies are readable by their owner only.
//
// At load, what earlier runs left behind is cleaned: the temporary file of a save that was killed
// before it took the file's name (that save was never reported as done), and copies kept aside more
// than a week ago.
class PosQueueFileStore final : public PosQueueStore
{
public:
    // `clock` gives the time of operations whose stored time does not read; it must outlive the
    // store.
    PosQueueFileStore(QString filePath, const Clock& clock);

    // The file of one restaurant's operations made by one user, in `folder`. The ids are written in
    // hexadecimal, so no id can reach another file or folder and no two pairs share a file.
    static QString pathFor(const QString& folder, const QString& restaurantId, const QString& userId);

    const QString& filePath() const { return m_filePath; }
    // The copy of the last text that could not be read in full; empty when none was made.
    const QString& backupPath() const { return m_backupPath; }
    // Saves are refused: the stored text could not be read, or could not be kept aside.
    bool isBlocked() const { return m_refusal.has_value(); }

    // How long copies kept aside stay.
    static constexpr int keptAsideDays = 7;

    QList<PendingOp> load() override;
    bool save(const QList<PendingOp>& ops) override;
    std::optional<StoreProblem> problem() const override { return m_problem; }
    std::optional<PosQueueDamage> takeDamage() override;
    // Read from the other users' files of this restaurant beside this one, without a lock: a count
    // to tell the cashier, never operations to send.
    int waitingOfOthers() const override;

private:
    // Reads the whole file into `text` (empty when there is none); false when it exists but cannot
    // be read.
    bool readFile(QByteArray& text) const;
    // Copies the stored text aside under a name no earlier copy has; why it failed, none when done.
    std::optional<StoreProblem> keepAside(const QByteArray& text);
    // Keeps a damaged text aside and reports it once; why keeping it failed, none when done.
    std::optional<StoreProblem> setAsideDamaged(const QByteArray& text, int unread);
    void refuseSaves(StoreProblem why);
    bool failed(StoreProblem why);
    void removeLeftovers() const;

    QString m_filePath;
    const Clock& m_clock;
    QString m_backupPath;
    // Why every save is refused; none while saves are tried.
    std::optional<StoreProblem> m_refusal;
    std::optional<StoreProblem> m_problem;
    std::optional<PosQueueDamage> m_damage;
    // The last damaged text reported: one that cannot be kept aside is reported once, not at every
    // save that meets it.
    QByteArray m_reported;
    // The file's text as this store last read or wrote it: a damaged text already kept aside.
    QByteArray m_seen;
    // Every operation this store has loaded or saved: one of these missing from a save is finished.
    QSet<QString> m_held;
};

} // namespace velmora
