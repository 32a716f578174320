#pragma once

#include "velmora_restaurant/team/domain/staff_member.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace velmora {

class FlowLayout;

// One member's row on the staff page (keyed "staff-" + the member's id): the round picture, the
// name, the role, the phone and the PIN state, with Edit and Remove for everyone but the owner,
// and a thin line above it unless it is the first. Made once per member and told what to show on
// each reload: a row whose member, language, theme and place did not change is left untouched.
class StaffRow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(StaffRow)

public:
    explicit StaffRow(const QString& userId, QWidget* parent = nullptr);

    // Shows `member` (of this row's id) in `language` and the theme, a line above it when `divided`;
    // `look` names the language, theme and direction, so that a row whose look and member are
    // unchanged is left alone.
    void present(const StaffMember& member, const QString& language, const QString& look, bool divided);
    const StaffMember& member() const { return m_member; }

signals:
    void editAsked();
    void removeAsked();

private:
    StaffMember m_member;
    QString m_look;
    QWidget* m_divider{nullptr};
    QLabel* m_avatar{nullptr};
    QLabel* m_name{nullptr};
    QLabel* m_role{nullptr};
    QLabel* m_phone{nullptr};
    QLabel* m_pin{nullptr};
    QToolButton* m_edit{nullptr};
    QToolButton* m_remove{nullptr};
};

} // namespace velmora
