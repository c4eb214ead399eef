// Script creature helpers. Not built yet: healing the party does nothing.
#include "script/script_critter_util.h"


void HealPlayerParty(void)
{
}
