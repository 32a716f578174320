#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace velmora::test {

// Keys as a keyboard delivers them, each stamped with the time it was pressed, to the widget that
// has the focus in `window`: a person's keys some hundred milliseconds apart, or a handheld
// reader's burst a few milliseconds apart ending in Enter. The times are the keys' own, so no test
// waits for them.
class TimedKeys
{
public:
    explicit TimedKeys(QWidget* window) : m_window(window->window()) {}

    static constexpr ulong personGapMs = 180;
    static constexpr ulong readerGapMs = 5;

    // A reader's code, a while after the last key: its characters `gapMs` apart, then Enter as close.
    void scan(const QString& code, ulong gapMs = readerGapMs)
    {
        pause();
        type(code, gapMs);
        press(Qt::Key_Return, QString(), gapMs);
    }

    // `text` typed `gapMs` apart (a person's pace by default).
    void type(const QString& text, ulong gapMs = personGapMs)
    {
        for (const QChar character : text) {
            const int key = character.isDigit() ? Qt::Key_0 + character.digitValue() : character.toUpper().unicode();
            press(key, QString(character), gapMs);
        }
    }

    void pause(ulong ms = personGapMs) { m_at += ms; }

    // One key `gapMs` after the one before.
    void press(int key, const QString& text = {}, ulong gapMs = personGapMs)
    {
        m_at += gapMs;
        QWidget* focused = m_window->focusWidget() ? m_window->focusWidget() : m_window.data();
        // As the window system delivers a key: first offered to the shortcuts, then pressed.
        QKeyEvent offer(QEvent::ShortcutOverride, key, Qt::NoModifier, text);
        offer.setTimestamp(m_at);
        QApplication::sendEvent(focused, &offer);
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        down.setTimestamp(m_at);
        QApplication::sendEvent(focused, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        up.setTimestamp(m_at + 1);
        QApplication::sendEvent(focused, &up);
    }

private:
    QPointer<QWidget> m_window;
    ulong m_at{100000};
};

} // namespace velmora::test
