#include "velmora_foundation/ui/scan_burst.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

namespace velmora {

namespace {

constexpr const char* kScanFieldProperty = "vmScanField";

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The character a key adds to a code, or none: a printable character that is not a space, typed
// with no key held but Shift (a reader's capitals) or the keypad's. A digit of another script (an
// Arabic keyboard's number row) is the same key: the code holds it in Western digits, as the
// barcodes are stored.
QChar codeCharacter(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = key->text();
    if (text.size() != 1)
        return {};
    const QChar typed = text.front();
    if (!typed.isPrint() || typed.isSpace())
        return {};
    if (typed.category() == QChar::Number_DecimalDigit && typed.digitValue() >= 0)
        return QChar(u'0' + typed.digitValue());
    return typed;
}

// The line a key typed into `widget` lands in: the field itself, a spin box's, an editable
// drop-down's; null for anything else.
QLineEdit* lineOf(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line;
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->lineEdit();
    if (qobject_cast<QAbstractSpinBox*>(widget))
        return widget->findChild<QLineEdit*>();
    return nullptr;
}

// Eats the Enter that reaches the dialog itself, which QDialog would turn into a click of its
// default button.
class EnterStop : public QObject
{
public:
    explicit EnterStop(QDialog* dialog) : QObject(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent() || event->type() != QEvent::KeyPress || !isEnter(static_cast<const QKeyEvent*>(event)))
            return false;
        event->accept();
        return true;
    }
};

} // namespace

ScanBurst::ScanBurst(QWidget* scope, OnScan onScan) : QObject(scope), m_scope(scope), m_onScan(std::move(onScan))
{
    // The keys go to the focused widget, which may lie anywhere in the scope: they are seen on
    // their way there.
    QCoreApplication::instance()->installEventFilter(this);
}

ScanBurst* ScanBurst::watch(QWidget* scope, OnScan onScan)
{
    return new ScanBurst(scope, std::move(onScan));
}

void ScanBurst::markScanField(QWidget* field)
{
    field->setProperty(kScanFieldProperty, true);
}

bool ScanBurst::isScanField(const QWidget* widget)
{
    for (const QWidget* up = widget; up; up = up->isWindow() ? nullptr : up->parentWidget()) {
        if (up->property(kScanFieldProperty).toBool())
            return true;
    }
    return false;
}

void ScanBurst::keepEnterOffButtons(QDialog* dialog)
{
    dialog->installEventFilter(new EnterStop(dialog));
}

bool ScanBurst::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType() || !m_scope)
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (!m_scope->isAncestorOf(receiver))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        // The Enter of a burst is claimed before any shortcut of the window sees it; the key press
        // itself comes next.
        if (!endsBurst(receiver, key))
            return false;
        event->accept();
        return true;
    }
    return keyPressed(receiver, key);
}

bool ScanBurst::keyPressed(QWidget* receiver, QKeyEvent* key)
{
    if (passingUp(receiver, key))
        return false;
    m_lastReceiver = receiver;
    m_lastPressAt = key->timestamp();
    m_lastKey = key->key();
    if (isEnter(key) && endsBurst(receiver, key)) {
        const QString code = m_code;
        takeBack();
        endRun();
        key->accept();
        if (m_onScan)
            m_onScan(code);
        return true;
    }
    const QChar typed = codeCharacter(key);
    if (typed.isNull() || key->timestamp() == 0 || key->isAutoRepeat() || isScanField(receiver)) {
        endRun();
        return false;
    }
    const ulong at = key->timestamp();
    if (m_code.isEmpty() || receiver != m_receiver || at < m_lastAt || at - m_lastAt > ulong(maxGapMs))
        startRun(receiver);
    m_code += typed;
    m_lastAt = at;
    return false;
}

bool ScanBurst::endsBurst(const QWidget* receiver, const QKeyEvent* key) const
{
    const ulong at = key->timestamp();
    return isEnter(key) && !key->isAutoRepeat() && at != 0 && receiver == m_receiver && m_code.size() >= minLength &&
           at >= m_lastAt && at - m_lastAt <= ulong(enterWithinMs);
}

bool ScanBurst::passingUp(const QWidget* receiver, const QKeyEvent* key) const
{
    return m_lastReceiver && receiver != m_lastReceiver && key->timestamp() == m_lastPressAt &&
           key->key() == m_lastKey && receiver->isAncestorOf(m_lastReceiver);
}

void ScanBurst::startRun(QWidget* receiver)
{
    m_receiver = receiver;
    m_code.clear();
    m_before = {};
    if (const QLineEdit* line = lineOf(receiver)) {
        m_before.text = line->text();
        m_before.cursor = line->cursorPosition();
    } else if (const auto* box = qobject_cast<QComboBox*>(receiver)) {
        m_before.index = box->currentIndex();
    }
}

void ScanBurst::takeBack()
{
    if (!m_receiver)
        return;
    if (QLineEdit* line = lineOf(m_receiver)) {
        if (line->text() != m_before.text) {
            // As an edit, not setText(): a form that follows its field's edits follows this one.
            line->selectAll();
            line->insert(m_before.text);
        }
        line->setCursorPosition(m_before.cursor);
    } else if (auto* box = qobject_cast<QComboBox*>(m_receiver.data())) {
        // A closed drop-down picks the entry that starts with the keys typed, as the user's choice.
        if (box->currentIndex() != m_before.index) {
            box->setCurrentIndex(m_before.index);
            emit box->activated(m_before.index);
        }
    }
}

void ScanBurst::endRun()
{
    m_receiver.clear();
    m_code.clear();
    m_before = {};
}

} // namespace velmora
