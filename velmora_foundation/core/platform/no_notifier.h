#pragma once

#include "velmora_foundation/core/platform/browser_notifier.h"

namespace velmora {

// The notifier where there are no toasts (and during test runs): does nothing.
class NoNotifier final : public BrowserNotifier
{
public:
    QString permission() const override { return QStringLiteral("unsupported"); }
    bool canRequestPermission() const override { return false; }
    QString requestPermission() override { return QStringLiteral("unsupported"); }
    void show(const QString&, const QString&) override {}
};

} // namespace velmora
