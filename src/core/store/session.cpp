#include "session.h"

// Resets the logged-in user's values and the values handed to a modal screen to their defaults.
void Session::clearUser()
{
    CurrentUserId = 0;
    CurrentUserName.clear();
    CurrentName.clear();
    CurrentFamily.clear();
    CurrentGroupId = 0;
    CurrentGroupName.clear();
    CurrentDisplayName.clear();
}

void HandOver::clear()
{
    EditId = 0;
    IsNew = true;
    PickedId = 0;
    PickedName.clear();
    NewId = 0;
}
