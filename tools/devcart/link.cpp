// The development cartridge's link content: the text both games' link-up
// records carry, the sizes of the blocks a link-up asks its partner for, and
// the closing script of a link battle.
#include <cstring>

#include "battle/battle_message.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_scripts.h"
#include "devcart.h"
#include "link/link.h"

namespace {

// --- The link-up ---

// Sixteen bytes, the last a terminator: a partner whose records do not
// carry it is refused.
constexpr char kMagicText[16] = "ORVANE DEV LINK";
// The blocks' sizes, by request: the party and the records of a trade or
// battle set-up.
constexpr u16 kBlockSizes[BLOCK_REQ_COUNT] = {200, 200, 100, 220, 40};

// --- The link battle's end ---

constexpr u16 kWaitLong = 64;

// Says who won, ends the battle on both games and waits for the link's
// closing.
void InstallLinkBattleEnd()
{
    memset(BattleScript_LinkBattleWonOrLost, 0, BATTLE_SCRIPT_CAPACITY);
    ScriptAsm a;
    ScriptAsmBegin(&a, BattleScript_LinkBattleWonOrLost, BATTLE_SCRIPT_CAPACITY, "LinkBattleWonOrLost");
    BS_printstring(&a, STRINGID_BATTLEEND);
    BS_waitmessage(&a, kWaitLong);
    BS_endlinkbattle(&a);
    BS_waitmessage(&a, kWaitLong);
    BS_end2(&a);
    ScriptAsmFinish(&a);
}

}   // namespace

void DevcartInstallLink(int edition)
{
    (void)edition;
    memcpy(gLinkMagicText, kMagicText, sizeof(gLinkMagicText));
    memcpy(gBlockRequestSizes, kBlockSizes, sizeof(kBlockSizes));
    InstallLinkBattleEnd();
}
