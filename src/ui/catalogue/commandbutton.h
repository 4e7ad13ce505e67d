#pragma once
// The command buttons are shared by every screen: see ui/widgets/commandbutton.h.
#include "ui/widgets/commandbutton.h"
