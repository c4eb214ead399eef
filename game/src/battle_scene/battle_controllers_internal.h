// What the controller command protocol's modules share: the headers they
// use and the staging area's writers (the handing on, the halfword, word and
// payload writers, and the command without arguments).
#pragma once

#include "battle_scene/battle_controllers.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "battle/battle_ai_script_commands.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_util.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene/healthbox.h"
#include "battle_scene/party_status_summary.h"
#include "constants/abilities.h"
#include "critter/battle_critter.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/string_util.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "link/wireless.h"
#include "overworld/overworld.h"
#include "party/party_menu_battle.h"
#include "system/map_music.h"

// Hands the staging area's first size bytes on; a command that would not
// fit in the staging area, or one for no battler, is refused.
static inline void Transfer(u8 bufferId, u32 size, const char *command)
{
    if (size > BATTLE_TRANSFER_DATA_SIZE || gActiveBattler >= MAX_BATTLERS_COUNT)
    {
        fprintf(stderr, "battle: %s of %u bytes for battler %u refused\n", command, (unsigned)size, gActiveBattler);
        return;
    }
    PrepareBufferDataTransfer(bufferId, sBattleBuffersTransferData, (u16)size);
}

static inline void Put16(u32 at, u16 value)
{
    sBattleBuffersTransferData[at] = (u8)value;
    sBattleBuffersTransferData[at + 1] = (u8)(value >> 8);
}

static inline void Put32(u32 at, u32 value)
{
    for (u32 i = 0; i < 4; i++)
        sBattleBuffersTransferData[at + i] = (u8)(value >> (8 * i));
}

// A payload of count bytes from the offset; FALSE (nothing written) when
// it would run past the staging area.
static inline bool PutBytes(u32 at, const void *data, u32 count, const char *command)
{
    if (at + count > BATTLE_TRANSFER_DATA_SIZE)
    {
        fprintf(stderr, "battle: %s of %u bytes for battler %u refused\n", command, (unsigned)(at + count),
                gActiveBattler);
        return false;
    }
    if (count != 0)
        memcpy(&sBattleBuffersTransferData[at], data, count);
    return true;
}

// A command without arguments: its id in bytes 0-3.
static inline void EmitBare(u8 bufferId, u8 command, const char *name)
{
    memset(sBattleBuffersTransferData, command, 4);
    Transfer(bufferId, 4, name);
}
