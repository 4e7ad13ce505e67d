/*
 * Adds each GroupAdmin choice to the combo, name shown, id as data.
 */
#include "groupchoice.h"

#include "core/security/useradmin.h"

#include <QComboBox>

void CreateUserGroupList(QComboBox *combo)
{
    for (const GroupChoice &g : GroupAdmin::choices())
        combo->addItem(g.name, g.id);
}
