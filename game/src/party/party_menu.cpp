// The party menu. Placeholder until it lands: its order is the battle's, so
// a battle party index is its own party index.
#include "party/party_menu.h"

u8 GetPartyIdFromBattlePartyId(u8 battlePartyId)
{
    return battlePartyId;
}
