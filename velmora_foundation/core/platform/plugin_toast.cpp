/*
 * Turns a send into a native toast, and a click on it back into a tap action. The native layer
 * calls a plain function, which finds its object through a file-wide pointer. A successful
 * initialisation sets that pointer and the destructor clears it, so a click after that does
 * nothing.
 */
#include "velmora_foundation/core/platform/plugin_toast.h"

#include "velmora_foundation/core/platform/native_toast.h"
#include "velmora_foundation/core/platform/window_glue.h"

#include <QDebug>
#include <QPointer>

namespace velmora {

namespace {

// The native layer calls back without a context; there is one toast sender per run.
PluginToast* g_activeSender = nullptr;

void onToastActivated()
{
    if (g_activeSender)
        g_activeSender->activate();
}

} // namespace

PluginToast::PluginToast(QObject* parent) : QObject{parent} {}

PluginToast::~PluginToast()
{
    // A sender initialised later may have taken the pointer over, and then it must stay.
    if (g_activeSender == this)
        g_activeSender = nullptr;
}

void PluginToast::activate()
{
    if (m_lastTap)
        m_lastTap();
    else
        bringAppWindowToFront();
}

bool PluginToast::initialize()
{
    if (m_init != InitState::notYet)
        return m_init == InitState::ready;
    // Set before the attempt, so that a failed start is already final when it returns.
    m_init = InitState::failed;
    std::wstring error;
    if (!native::initializeToasts(&onToastActivated, error)) {
        qDebug().noquote() << "[toast] تعذّر تهيئة الإشعارات: " + QString::fromStdWString(error);
        return false;
    }
    g_activeSender = this;
    m_init = InitState::ready;
    return true;
}

void PluginToast::send(int id, const QString& title, const QString& body, TapAction onTap, FailureHandler onFailure)
{
    if (!initialize())
        return;
    // Replaces the previous action, even with an empty one: after toasts A and B, a click on A
    // runs B's action.
    m_lastTap = std::move(onTap);
    native::ToastFailed failed;
    if (onFailure) {
        // A refusal heard after this sender is gone has nobody left to tell.
        failed = [self = QPointer<PluginToast>(this), onFailure = std::move(onFailure)](const std::wstring& error) {
            if (self)
                onFailure(QString::fromStdWString(error));
        };
    }
    native::showToast(id, title.toStdWString(), body.toStdWString(), std::move(failed));
}

} // namespace velmora
