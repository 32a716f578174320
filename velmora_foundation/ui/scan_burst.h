#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QDialog;
class QKeyEvent;
class QWidget;

namespace velmora {

// A handheld barcode reader types like a keyboard into whatever has the focus: its characters come
// a few milliseconds apart, far faster than anyone types, and end with Enter. On a page or dialog
// that takes scans, such a burst is a scan wherever the focus is: it is handed to the page's scan
// action and leaves no trace in the field it fell into (a quantity, a name, a count), and its Enter
// reaches no form. A field made for codes (`markScanField`) takes the burst as typed and ends it
// with its own Enter; a person's typing, slower than `maxGapMs` between keys, types as always.
//
// The keys of a burst are typed and then taken back, rather than held back: a key cannot be told
// from a person's until the next one comes, and holding every key of every field until then would
// put a clock between the person and the field, whose delays (a busy event loop firing the timer
// before a burst's next key is read) would split a burst or reorder keys. Here the decision rests
// only on the times the keys were pressed, carried by each key event, so a burst delivered late by
// a busy interface still reads as one; nothing a person types is delayed or lost. When the Enter
// that ends a burst comes, the field gets back what it held before the burst's first key, as an
// edit, so whatever follows the field's edits follows the restored text too.
//
// Key events without a time (0: made by the program, not by a keyboard) are never part of a burst.
class ScanBurst : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ScanBurst)

public:
    using OnScan = std::function<void(const QString& code)>;

    // The longest gap between two characters of one burst. Two of a person's keys may come this
    // close as the fingers roll, never four in a row; readers send theirs a few milliseconds apart.
    static constexpr qint64 maxGapMs = 35;
    // The fewest characters of a burst: shorter runs ending in Enter are left to the field.
    static constexpr int minLength = 4;
    // The longest wait for the Enter that ends a burst. The characters already told a reader from
    // a hand; its Enter may come apart from them (a reader's suffix sent on its own, a remote or
    // virtual display delivering it late), but a later Enter is a person's.
    static constexpr qint64 enterWithinMs = 1000;

    // Watches the keys pressed anywhere in `scope` (a page, or a dialog's window) and hands every
    // burst's code to `onScan` (none: the burst is only kept out of the fields). Lives as long as
    // `scope`.
    static ScanBurst* watch(QWidget* scope, OnScan onScan);
    // `field` is where codes are typed on purpose (a barcode field, a search that finds by code):
    // bursts are typed into it as a person's keys are.
    static void markScanField(QWidget* field);
    static bool isScanField(const QWidget* widget);

    // Enter that a dialog's field leaves unused presses no button of the dialog: its confirming
    // button is pressed, never defaulted. A focused button still takes its own Enter.
    static void keepEnterOffButtons(QDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScanBurst(QWidget* scope, OnScan onScan);

    // What the field held before the run's first key.
    struct Before
    {
        QString text;
        int cursor{0};
        int index{-1};
    };

    bool keyPressed(QWidget* receiver, QKeyEvent* key);
    // Whether `key` is the Enter that ends the run typed so far as a burst.
    bool endsBurst(const QWidget* receiver, const QKeyEvent* key) const;
    // The same key event again, on its way up from a child that did not take it.
    bool passingUp(const QWidget* receiver, const QKeyEvent* key) const;
    void startRun(QWidget* receiver);
    void takeBack();
    void endRun();

    QPointer<QWidget> m_scope;
    OnScan m_onScan;
    // The run of quick keys typed so far into `m_receiver`.
    QPointer<QWidget> m_receiver;
    QString m_code;
    ulong m_lastAt{0};
    Before m_before;
    // The last key press seen, to know it again as it goes up to the parents.
    QPointer<QWidget> m_lastReceiver;
    ulong m_lastPressAt{0};
    int m_lastKey{0};
};

} // namespace velmora
