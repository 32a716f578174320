#include "velmora_foundation/ui/outside_tap_cover.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace velmora {

OutsideTapCover::OutsideTapCover(QDialog* dialog, std::function<void()> tapped)
    : QWidget(dialog->parentWidget()->window()), m_dialog(dialog), m_tapped(std::move(tapped)),
      m_focusBefore(parentWidget()->focusWidget())
{
    setObjectName(QStringLiteral("outside-tap-cover"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(parentWidget()->rect());
    parentWidget()->installEventFilter(this);
    connect(dialog, &QDialog::finished, this, &OutsideTapCover::leave);
    connect(dialog, &QObject::destroyed, this, &QObject::deleteLater);
    show();
    raise();
    // The keys the window would get, should it come to the front, come here.
    setFocus();
}

OutsideTapCover::~OutsideTapCover() = default;

void OutsideTapCover::leave()
{
    hide();
    if (m_focusBefore)
        m_focusBefore->setFocus();
    deleteLater();
}

bool OutsideTapCover::event(QEvent* event)
{
    switch (event->type()) {
    // A key meant for a shortcut of the window comes as a key press instead, taken here.
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
    case QEvent::KeyRelease:
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

bool OutsideTapCover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // A child shown later (a notice) would lie above the cover.
        else if (event->type() == QEvent::ChildAdded)
            QTimer::singleShot(0, this, &QWidget::raise);
    }
    return QWidget::eventFilter(watched, event);
}

void OutsideTapCover::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (m_dialog && m_tapped)
        m_tapped();
}

void OutsideTapCover::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (event->key() == Qt::Key_Escape && m_dialog)
        m_dialog->reject();
}

bool OutsideTapCover::focusNextPrevChild(bool)
{
    return false;
}

} // namespace velmora
