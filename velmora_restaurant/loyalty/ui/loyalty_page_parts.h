#pragma once

#include <QString>

class QPushButton;
class QToolButton;
class QWidget;

namespace velmora {

class LoadFrame;

// The back arrow of a loyalty page's header, keyed `key`: flat, with a 44 px touch target. The
// caller sets its icon and what it does.
QToolButton* makeLoyaltyBackButton(QWidget* parent, const char* key);

// The spinner and failure of a loyalty page, in `content`, `gap` px clear above and below, keyed
// `spinnerKey`, `failureKey` and `retryKey`; under the failure, "See my plan" keyed `planKey`,
// which goes to `plan`.
LoadFrame* makeLoyaltyLoadFrame(QWidget* content, int gap, const char* spinnerKey, const char* failureKey,
                                const char* retryKey, const char* planKey, QPushButton*& plan);

// What that frame shows while the page holds no data: progress while `loading`, else `message` in
// `language` with the retry button labelled `retry` (none when empty), and "See my plan" when the
// plan locks the page.
void showLoyaltyLoad(LoadFrame* frame, QPushButton* plan, bool loading, bool planLocked, const QString& message,
                     const QString& retry, const QString& language);

} // namespace velmora
