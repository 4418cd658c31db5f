#include "app/shell/EnumList.h"

OKAVEL_REGISTER(EnumList)
