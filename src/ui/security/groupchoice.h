#pragma once
class QComboBox;

// Fills a choice field with every group above 0 (group 0, the logged-out state, is never offered),
// showing GroupName and holding GroupUserId, in table order. Throws DatabaseError.
void CreateUserGroupList(QComboBox *combo);
