#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/team/domain/staff_member.h"
#include "velmora_restaurant/team/ui/staff_dialog.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class LazyRows;
class LoadFrame;
class LocaleController;
class StaffController;
class StaffDialog;
class StaffRow;
class VmCard;

// "Staff and permissions": the restaurant's members with their roles, phones and PIN state, the
// rules of the roles in one line, and the ways to add a member, edit one (name, role, PIN) and
// remove one after a confirmation. The owner's row has no actions. Everything shown comes from the
// controller, which it loads (the full list) as it opens and follows; a removal that fails is told
// in a notice, the list staying as it was.
class StaffPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(StaffPage)

public:
    static constexpr const char* key = "staff-page";
    static constexpr const char* addKey = "staff-add";
    static constexpr const char* errorKey = "staff-error";
    static constexpr const char* refreshKey = "staff-refresh";
    static constexpr const char* planKey = "staff-plan";
    static constexpr const char* emptyKey = "staff-empty";
    static constexpr const char* removeConfirmKey = "staff-remove-confirm";
    // Room kept under the last row for the floating button.
    static constexpr int addButtonRoom = 88;

    // `controller` and `locale` must outlive the page.
    StaffPage(StaffController& controller, LocaleController& locale, QWidget* parent = nullptr);
    ~StaffPage() override;

    // The member dialog now open, if any.
    StaffDialog* dialog() const { return m_dialog; }

    void rebuild();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void edit(const std::optional<StaffMember>& member);
    void remove(const StaffMember& member);
    QCoro::Task<> runRemove(StaffMember member);
    void rebuildRows(const QString& language);
    // Puts the row of the member at `index` of the list shown there, made or updated.
    void placeRow(int index);
    void placeAddButton();

    StaffController& m_controller;
    LocaleController& m_locale;

    LoadFrame* m_loadFrame{nullptr};
    // To the plan page, when the plan locks the staff.
    QPushButton* m_plan{nullptr};
    QWidget* m_list{nullptr};
    QLabel* m_rules{nullptr};
    QLabel* m_empty{nullptr};
    QVBoxLayout* m_rows{nullptr};
    // The rows are made as the list is scrolled, one per member, kept from one reload to the next.
    LazyRows* m_lazy{nullptr};
    QHash<QString, QPointer<StaffRow>> m_rowsById;
    QString m_language;
    QPushButton* m_add{nullptr};
    // What the rows show now, so that they are looked at again only when it changes.
    std::optional<QList<StaffMember>> m_shown;
    QString m_shownIn;
    QPointer<StaffDialog> m_dialog;
};

} // namespace velmora
