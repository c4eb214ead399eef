// The link controllers' world for tests: the battle scene with healthboxes,
// the link exchange's send ring and tasks, this machine in link slot
// kLocalSlot, and commands written straight into buffer A as the exchange
// does when the master's record arrives.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle_main.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene_world.h"
#include "constants/battle.h"
#include "link/link.h"
#include "link/wireless.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

namespace link_controller_world {

namespace bsw = battle_scene_world;

constexpr u8 kUntouched = 0xAA;
constexpr u8 kLocalSlot = 1;

class LinkControllerWorld : public ::testing::Test
{
protected:
    void TearDown() override
    {
        gSuppressLinkErrorMessage = FALSE;
        gLinkErrorOccurred = FALSE;
        for (auto &completion : gBattlerSharedCompletion)
            completion = nullptr;
        Free(gLinkBattleSendBuffer);
        gLinkBattleSendBuffer = nullptr;
        Free(gLinkBattleRecvBuffer);
        gLinkBattleRecvBuffer = nullptr;
        gReceivedRemoteLinkPlayers = FALSE;
        bsw::TearDown();
    }
    void Start(u32 type, u8 battlers = 2)
    {
        bsw::SetUp(type, battlers);
        bsw::MakeHealthboxes();
        gLinkBattleSendBuffer = (u8 *)AllocZeroed(BATTLE_LINK_BUFFER_SIZE);
        gLinkBattleRecvBuffer = (u8 *)AllocZeroed(BATTLE_LINK_BUFFER_SIZE);
        CreateTasksForSendRecvLinkBuffers();
        gWirelessCommType = 0;
        PC_REG16(REG_OFFSET_SIOCNT) = kLocalSlot << 4;
        gSuppressLinkErrorMessage = TRUE;
        gLinkErrorOccurred = FALSE;
        memset(gLinkPlayers, 0, sizeof(gLinkPlayers));
        gBattleControllerExecFlags = 0;
        memset(gBattleBufferA, 0, sizeof(gBattleBufferA));
        memset(gBattleBufferB, kUntouched, sizeof(gBattleBufferB));
        gTrainerBattleOpponent_A = 0;
    }
    // Writes the encoder's command into the battler's slot of buffer A, as
    // the exchange does when the master's record arrives, marks the battler
    // busy and runs one frame.
    void Send(u8 battler, void (*emit)(void), void (*setUp)(void))
    {
        gActiveBattler = battler;
        u32 flags = gBattleTypeFlags;
        gBattleTypeFlags &= ~BATTLE_TYPE_LINK;
        emit();
        gBattleTypeFlags = flags;
        gBattleControllerExecFlags |= 1u << battler;
        setUp();
        Frame(battler);
    }
    void Frame(u8 battler)
    {
        gActiveBattler = battler;
        gBattlerControllerFuncs[battler]();
        RunTasks();
        AnimateSprites();
        UpdatePaletteFade();
    }
    bool Pending(u8 battler) const { return (gBattleControllerExecFlags >> battler) & 1; }
    static s16 RingEnd() { return gTasks[sLinkSendTaskId].data[14]; }
    // The records in the send ring: kind, battler and payload.
    struct SentRecord
    {
        u8 kind;
        u8 battler;
        std::vector<u8> payload;
    };
    static std::vector<SentRecord> Sent()
    {
        std::vector<SentRecord> out;
        for (s16 at = 0; at < RingEnd();)
        {
            const u8 *r = gLinkBattleSendBuffer + at;
            u16 size = (u16)(r[4] | r[5] << 8);
            out.push_back({r[0], r[1], std::vector<u8>(r + 8, r + 8 + size)});
            at = (s16)(at + 8 + size);
        }
        return out;
    }
    static bool BufferBUntouched(u8 battler)
    {
        for (u32 i = 0; i < BATTLE_BUFFER_SLOT_SIZE; i++)
            if (gBattleBufferB[battler][i] != kUntouched)
                return false;
        return true;
    }
    // A record of the link player in `player`'s row as its block arrives:
    // the header (kind, battler, attacker 0, target 1, size, no absent
    // battler, effect 0), then the payload.
    static void Deliver(u8 player, u8 kind, u8 battler, const std::vector<u8> &payload)
    {
        u8 *row = gBlockRecvBuffer[player];
        memset(row, 0, BLOCK_BUFFER_SIZE);
        const u8 header[8] = {kind, battler, 0, 1, (u8)payload.size(), (u8)(payload.size() >> 8), 0, 0};
        memcpy(row, header, sizeof(header));
        memcpy(row + 8, payload.data(), payload.size());
        SetBlockReceivedFlag(player);
    }
    BattleHealthboxInfo &Info(u8 battler) { return gBattleSpritesDataPtr->healthBoxesData[battler]; }
    Sprite *BoxSprite(u8 battler) { return &gSprites[gHealthboxSpriteIds[battler]]; }
};

}   // namespace link_controller_world
