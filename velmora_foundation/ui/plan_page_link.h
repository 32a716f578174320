#pragma once

#include "velmora_foundation/ui/notice.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace velmora {

// The way to the restaurant's plan page from anywhere in the home: a page of it, a page pushed over
// it, a dialog of either. The home's plan side places one in the home; a page whose work the
// platform refused because the plan locks its feature offers it beside the refusal (makeButton),
// to the users who may change the plan.
class PlanPageLink : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PlanPageLink)

public:
    // `offered` tells whether this user may open the plan page now; `open` opens it. `home` is the
    // home's widget, the link's parent.
    PlanPageLink(std::function<bool()> offered, std::function<void()> open, QWidget* home);

    // The link of the home that `from` lies in or over; null when none.
    static PlanPageLink* of(const QWidget* from);

    bool offered() const { return m_offered && m_offered(); }
    void open() const;

    // A button "See my plan" keyed `key`, hidden until follow() shows it, that opens the plan page
    // of the home it lies in.
    static QPushButton* makeButton(QWidget* parent, const char* key = "plan-open");
    // Shows `button` in `languageCode` while `locked` when a link is offered where it lies; hides it
    // otherwise.
    static void follow(QPushButton* button, bool locked, const QString& languageCode);
    // "See my plan" for a notice that tells the plan's refusal from `from`; none when no link is
    // offered there.
    static std::optional<Notice::Action> noticeAction(const QWidget* from, const QString& languageCode);

private:
    std::function<bool()> m_offered;
    std::function<void()> m_open;
};

} // namespace velmora
