// Authored game data for the jumping minigame's tests: allowed creatures,
// prize berries, vine speeds and delays, jump curves peaking at -30, bonuses
// and sounds, a game record for a chosen number of players, the screen's
// layers, coordinates, texts and flat-colour graphics, and a whole game run
// in one process against scripted partners (members or a leader) speaking
// the game's packets through the received-command table.
#pragma once
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "critter/critter.h"
#include "game_reset.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "item/item.h"
#include "link/link.h"
#include "link/wireless.h"
#include "lz77_support.h"
#include "multiplayer/critter_jump.h"
#include "multiplayer/minigame_countdown.h"
#include "pc_flash.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/map_music.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

namespace critter_jump_world {

constexpr u16 kJumper = 25;      // allowed, normal jump
constexpr u16 kFastJumper = 60;  // allowed, fast jump
constexpr u16 kBadType = 61;     // allowed, jump type 7 in the table
constexpr u16 kOutsider = 70;    // not allowed
constexpr u16 kBerryBase = 133;  // prize berries 133..140

// The jump curve's peak frame within its row.
constexpr int kPeakIndex = 23;

// A table of allowed creatures holding only this species (0: none allowed).
inline void InstallOnlyJumper(u16 species)
{
    memset(sCritterJumpCritters, 0, sizeof(sCritterJumpCritters));
    sCritterJumpCritters[0].species = species;
}

inline void InstallTables()
{
    memset(sCritterJumpCritters, 0, sizeof(sCritterJumpCritters));
    sCritterJumpCritters[0] = {kJumper, JUMP_TYPE_NORMAL};
    sCritterJumpCritters[1] = {kFastJumper, JUMP_TYPE_FAST};
    sCritterJumpCritters[99] = {kBadType, 7};
    for (int i = 0; i < CRITTER_JUMP_NUM_PRIZES; i++)
        sPrizeItems[i] = (u16)(kBerryBase + i);
    static const u16 speeds[8] = {26, 31, 36, 41, 46, 51, 56, 61};
    memcpy(sVineBaseSpeeds, speeds, sizeof(speeds));
    static const u16 delays[4] = {0, 1, 1, 2};
    memcpy(sVineSpeedDelays, delays, sizeof(delays));
    // Every row rises to -30 at kPeakIndex and stays off the ground to its end;
    // the fast row is one pixel lower everywhere but the peak.
    for (int type = 0; type < 3; type++)
        for (int j = 0; j < CRITTER_JUMP_OFFSETS; j++)
        {
            int v = 30 - std::abs(j - kPeakIndex);
            if (type == JUMP_TYPE_FAST && j != kPeakIndex)
                v -= 1;
            sJumpOffsets[type][j] = (s8)-v;
        }
    static const u32 bonuses[6] = {0, 0, 50, 100, 200, 500};
    memcpy(sScoreBonuses, bonuses, sizeof(bonuses));
    static const u16 sounds[4] = {40, 41, 42, 43};
    memcpy(sSoundEffects, sounds, sizeof(sounds));
}

// A game record for numPlayers with this player as multiplayerId, reset for a
// new game. The record is the caller's.
inline void InstallGame(CritterJump *game, u8 numPlayers, u8 multiplayerId)
{
    memset(game, 0xA5, sizeof(*game));  // the heap record is not cleared
    sCritterJump = game;
    game->numPlayers = numPlayers;
    game->multiplayerId = multiplayerId;
    game->rngSeed = 0;
    game->pendingSound = 0;
    for (int i = 0; i < CRITTER_JUMP_MAX_PLAYERS; i++)
    {
        game->players[i].critterJumpType = JUMP_TYPE_NORMAL;
        game->players[i].funcFinished = FALSE;
        game->playAgainStates[i] = 0;
    }
    game->comm.funcId = FUNC_RESET_GAME;
    game->comm.data = 0;
    ResetForNewGame();
    game->player = &game->players[multiplayerId];
}

// --- The screen's game data ---

template <size_t N>
inline void SetText(u8 (&object)[N], const char *ascii)
{
    std::vector<u8> text = orvane_test::Text(ascii);
    memset(object, EOS, N);
    memcpy(object, text.data(), text.size() < N ? text.size() : N - 1);
}

// A flat block of colour index `colour` as an LZ77 stream in `object`.
template <size_t N>
inline void SetFlatGfx(u32 (&object)[N], u32 size, u8 colour)
{
    std::vector<u8> bytes(size, (u8)(colour | colour << 4));
    memset(object, 0, sizeof(object));
    orvane_test::WriteLz77Literals(bytes.data(), size, (u8 *)object, sizeof(object));
}

// Creature x by player count: 40 pixels apart from x 40; name windows a row
// below the creatures, four tiles apart. The vine pieces 24 pixels apart,
// each state 4 pixels lower than the one before.
inline void InstallScreen()
{
    const BgTemplate bgs[4] = {
        {0, 0, 27, 0, 0, 0, 0}, {1, 1, 30, 2, 0, 1, 0}, {2, 2, 12, 2, 0, 2, 0}, {3, 3, 29, 0, 0, 3, 0}};
    memcpy(sCritterJumpBgTemplates, bgs, sizeof(bgs));
    const WindowTemplate windows[3] = {{0, 19, 0, 6, 2, 2, 0x13}, {0, 8, 0, 6, 2, 2, 0x1F}, {0xFF, 0, 0, 0, 0, 0, 0}};
    memcpy(sCritterJumpWindowTemplates, windows, sizeof(windows));
    for (int n = 2; n <= 5; n++)
        for (int i = 0; i < CRITTER_JUMP_MAX_PLAYERS; i++)
        {
            sCritterXCoords[n - 2][i] = (s16)(i < n ? 40 + 40 * i + 10 * n : 0);
            sPlayerNameWindowCoords[n - 2][i][0] = (u8)(i < n ? 1 + 6 * i + n : 0);
            sPlayerNameWindowCoords[n - 2][i][1] = (u8)(14 + (n & 1));
        }
    for (int i = 0; i < CRITTER_JUMP_VINE_SPRITES; i++)
        sVineXCoords[i] = (s16)(24 + 24 * i);
    for (int r = 0; r < 4; r++)
        for (int v = 0; v < NUM_VINESTATES; v++)
            sVineYCoords[r][v] = (s16)(40 + 10 * r + 4 * v);
    const u8 bloomback[NUM_VINESTATES] = {0, 0, 1, 1, 2, 2, 2, 1, 1, 0};
    memcpy(sBloombackStates, bloomback, sizeof(bloomback));
    SetFlatGfx(sCritterJumpBg_Gfx, 0x800, 1);
    SetFlatGfx(sCritterJumpBg_Tilemap, 0x800, 0);
    SetFlatGfx(sBloomback_Gfx, 0x800, 2);
    SetFlatGfx(sBloomback_Tilemap, CRITTER_JUMP_BLOOMBACK_MAP_SIZE, 0);
    SetFlatGfx(sBonuses_Gfx, 0x800, 3);
    SetFlatGfx(sBonuses_Tilemap, 0x800, 0);
    SetFlatGfx(sVine1_Gfx, CRITTER_JUMP_VINE_GFX_SIZE, 4);
    SetFlatGfx(sVine2_Gfx, CRITTER_JUMP_VINE_GFX_SIZE, 5);
    SetFlatGfx(sVine3_Gfx, CRITTER_JUMP_VINE_GFX_SIZE, 6);
    SetFlatGfx(sVine4_Gfx, CRITTER_JUMP_VINE_GFX_SIZE, 7);
    SetFlatGfx(sCritterJumpStar_Gfx, CRITTER_JUMP_STAR_GFX_SIZE, 8);
    for (int c = 0; c < 16; c++)
    {
        sCritterJumpBg_Pal[c] = sBonuses_Pal[c] = sBloomback_Pal[c] = sInterface_Pal[c] = (u16)(0x0421 * c);
        sCritterJumpPal1[c] = (u16)(0x001F & c);
        sCritterJumpPal2[c] = (u16)(0x03E0 & (c << 5));
    }
    for (int d = 0; d < 16; d++)
        sDigits[d] = (u8)(d < 10 ? CHAR_0 + d : CHAR_A + d - 10);
    sPowersOfTen[0] = 1;
    for (int i = 1; i < 10; i++)
        sPowersOfTen[i] = sPowersOfTen[i - 1] * 10;
    SetText(sPluralTxt, "IES");
    SetText(gText_SpacePoints2, " PTS");
    SetText(gText_SpaceTimes3, " TIMES");
    SetText(gText_WantToPlayAgain2, "AGAIN?");
    SetText(gText_SavingDontTurnOffPower, "SAVING");
    SetText(gText_SomeoneDroppedOut2, "DROPPED OUT");
    SetText(gText_CommunicationStandby4, "STANDBY");
    std::vector<u8> won = orvane_test::Text({"WON ", {0xF7, 0x01}, " ", {0xF7, 0x00}});
    memset(gText_AwesomeWonF701F700, EOS, sizeof(gText_AwesomeWonF701F700));
    memcpy(gText_AwesomeWonF701F700, won.data(), won.size());
    std::vector<u8> full = orvane_test::Text({{0xF7, 0x00}, " FULL"});
    memset(gText_FilledStorageSpace2, EOS, sizeof(gText_FilledStorageSpace2));
    memcpy(gText_FilledStorageSpace2, full.data(), full.size());
    std::vector<u8> room = orvane_test::Text({"NO ROOM ", {0xF7, 0x00}});
    memset(gText_CantHoldMore, EOS, sizeof(gText_CantHoldMore));
    memcpy(gText_CantHoldMore, room.data(), room.size());
    // The countdown: a digit each frame, every command an end.
    std::vector<u8> digits(MINIGAME_COUNTDOWN_SHEET_SIZE, 0x11);
    memset(sSpriteSheet_321Start, 0, sizeof(sSpriteSheet_321Start));
    orvane_test::WriteLz77Literals(digits.data(), (u32)digits.size(), (u8 *)sSpriteSheet_321Start,
                                   sizeof(sSpriteSheet_321Start));
    OamData numbers{};
    numbers.affineMode = OAM_AFFINE_DOUBLE;
    numbers.size = 2;
    sOamData_Numbers[0] = numbers;
    OamData start{};
    start.size = 2;
    sOamData_Start[0] = start;
    memset(sAnimCmds_Numbers, 0xFF, sizeof(sAnimCmds_Numbers));
    memset(sAnimCmds_Start, 0xFF, sizeof(sAnimCmds_Start));
    for (int d = 0; d < COUNTDOWN_NUMBER_ANIM_COUNT; d++)
        sAnimCmds_Numbers[d][0] = ANIM_FRAME((u32)(16 * d), 0);
    const AffineAnimCmd end = AFFINE_ANIM_END;
    for (auto &row : sAffineAnimCmds_Numbers)
        for (AffineAnimCmd &cmd : row)
            cmd = end;
    for (auto &row : sAffineAnimCmds_Numbers)
        row[0] = AFFINE_ANIM_FRAME(0x100, 0x100, 0, 0);
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
}

// Prize berries 133.. named "B0", "B1", ..., and a plain item.
constexpr u16 kPlainItem = 13;
inline void InstallPrizeItems()
{
    for (int i = 0; i < CRITTER_JUMP_NUM_PRIZES; i++)
    {
        u16 item = (u16)(kBerryBase + i);
        gItems[item].itemId = item;
        gItems[item].pocket = POCKET_BERRY_POUCH;
        char name[4] = {'B', (char)('0' + i), 0};
        std::vector<u8> text = orvane_test::Text(name);
        memset(gItems[item].name, EOS, ITEM_NAME_LENGTH);
        memcpy(gItems[item].name, text.data(), text.size());
    }
    gItems[kPlainItem].itemId = kPlainItem;
    gItems[kPlainItem].pocket = POCKET_ITEMS;
    std::vector<u8> text = orvane_test::Text("TONIC");
    memset(gItems[kPlainItem].name, EOS, ITEM_NAME_LENGTH);
    memcpy(gItems[kPlainItem].name, text.data(), text.size());
}

// --- A whole game in one process ---

using CmdRow = std::array<u16, 7>;

// A scripted member: it follows the leader's announced function, reports
// it finished two frames later, always standing and always clearing.
struct ScriptedMember
{
    u8 funcId = FUNC_NONE;
    bool finished = false;
    int wait = 0;
    u16 playAgain = 2;   // yes
};

// A scripted leader: announces each planned function (with its data) until
// the game reports it finished there, then goes on to the next.
struct PlannedFunc
{
    u8 funcId;
    u16 data;
};

inline CmdRow Packet(const u8 (&bytes)[12])
{
    CmdRow row{};
    row[0] = WLXCMD_PACKET;
    for (int i = 0; i < 6; i++)
        row[1 + i] = (u16)(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return row;
}

inline CmdRow InfoPacket(u16 species)
{
    u8 b[12] = {PACKET_CRITTER_INFO, 0, (u8)species, (u8)(species >> 8), 1, 2, 3, 4, 5, 6, 7, 8};
    return Packet(b);
}

inline CmdRow MemberPacket(u8 critterState, u8 jumpState, bool finished, u16 jumpTimeStart, u8 funcId, u16 playAgain)
{
    u8 b[12] = {PACKET_MEMBER_STATE, critterState, jumpState, (u8)finished, (u8)jumpTimeStart,
                (u8)(jumpTimeStart >> 8), funcId, 0, (u8)playAgain, (u8)(playAgain >> 8), 0, 0};
    return Packet(b);
}

inline CmdRow LeaderPacket(u8 funcId, u8 critterState, u8 flags, u8 jumpState, u16 jumpTimeStart, u16 data,
                           u16 jumpsInRow, u32 score)
{
    u32 w = (jumpsInRow & 0x7FFFu) | (score << 15);
    u8 b[12] = {PACKET_LEADER_STATE, funcId, critterState, (u8)((flags & 0x1F) | (jumpState << 5)),
                (u8)jumpTimeStart, (u8)(jumpTimeStart >> 8), (u8)data, (u8)(data >> 8),
                (u8)w, (u8)(w >> 8), (u8)(w >> 16), (u8)(w >> 24)};
    return Packet(b);
}

inline void ExitToNowhere(void)
{
}

struct JumpRun
{
    u8 me = 0;
    u8 count = 2;
    ScriptedMember members[CRITTER_JUMP_MAX_PLAYERS];
    std::vector<PlannedFunc> plan;   // as a member: the scripted leader's functions
    size_t planAt = 0;
    u32 leaderScore = 0;
    std::vector<CmdRow> leaderTrace;   // as a member: replayed leader broadcasts
    std::function<u16(JumpRun &)> keys;   // newly pressed keys each frame
    std::function<void(JumpRun &)> everyFrame;   // after each frame, with the game still on
    std::vector<u8> order;       // the game's function ids as they changed
    std::vector<CmdRow> sent;    // this game's broadcasts, one a frame (0 when none)
    bool record = true;          // keep them
    bool saveTaskSeen = false;
    bool closeRequested = false;
    int frames = 0;
    CmdRow lastSent{};
    bool sawLeaderState = false;
    u8 leaderFunc = FUNC_NONE;   // as the leader: its function as last broadcast

    // Links `count` players with this game as player `me`, a party of one
    // creature of kJumper and starts the game.
    void Start()
    {
        // A fresh heap and engine pools; the records an earlier run kept
        // in the old heap (its game, its digit printers) are gone with it.
        orvane_test::ResetGamePools();
        sCritterJump = nullptr;
        sCritterJumpGfx = nullptr;
        memset(gRecvCmds, 0, sizeof(gRecvCmds));
        memset(gSendCmd, 0, sizeof(gSendCmd));
        memset(&gMain, 0, sizeof(gMain));
        gWirelessCommType = 0;
        gWlx.status = 0;
        gWlx.disconnectMode = 0;
        gWlx.sendQueue.count = 0;
        gWlx.recvQueue.count = 0;
        gLinkCallback = nullptr;
        gLinkStatus = (u32)(count << LINK_STAT_PLAYER_COUNT_SHIFT);
        PC_REG16(REG_OFFSET_SIOCNT) = (u16)((PC_REG16(REG_OFFSET_SIOCNT) & ~0x30) | (me << 4));
        gReceivedRemoteLinkPlayers = 1;
        for (int i = 0; i < CRITTER_JUMP_MAX_PLAYERS; i++)
        {
            std::vector<u8> name = orvane_test::Text(i == 0 ? "LEAD" : "MEMB");
            memset(gLinkPlayers[i].name, EOS, sizeof(gLinkPlayers[i].name));
            memcpy(gLinkPlayers[i].name, name.data(), name.size());
            gLinkPlayers[i].name[3] = (u8)(gLinkPlayers[i].name[3] + i);
        }
        ZeroPlayerPartyCritters();
        CreateCritter(&gPlayerParty[0], kJumper, 5, 0, TRUE, 0x1234, OT_ID_PRESET, 0x5678);
        gPlayerPartyCount = 1;
        StartCritterJump(0, ExitToNowhere);
    }

    bool Running() const { return gMain.callback2 == CB2_CritterJump; }

    CmdRow MemberRow(u8 i)
    {
        ScriptedMember &m = members[i];
        if (!sawLeaderState)
            return InfoPacket(kJumper);
        return MemberPacket(CRITTERSTATE_NORMAL, JUMPSTATE_SUCCESS, m.finished, 0, m.funcId, m.playAgain);
    }

    // The scripted members react to the leader's last broadcast.
    void StepMembers()
    {
        if (lastSent[0] == WLXCMD_PACKET && (lastSent[1] & 0xFF) == PACKET_LEADER_STATE)
        {
            sawLeaderState = true;
            leaderFunc = (u8)(lastSent[1] >> 8);
        }
        if (!sawLeaderState)
            return;
        u8 func = leaderFunc;
        for (u8 i = 1; i < count; i++)
        {
            ScriptedMember &m = members[i];
            if (m.funcId != func)
            {
                m.funcId = func;
                m.finished = false;
                m.wait = 2;
            }
            else if (m.wait > 0 && --m.wait == 0)
            {
                m.finished = true;
            }
        }
    }

    CmdRow ScriptedLeaderRow()
    {
        if (!leaderTrace.empty())
            return frames < (int)leaderTrace.size() ? leaderTrace[frames] : CmdRow{};
        if (!sawLeaderState)
            return InfoPacket(kJumper);
        if (planAt >= plan.size())
            return CmdRow{};
        const PlannedFunc &f = plan[planAt];
        return LeaderPacket(f.funcId, CRITTERSTATE_NORMAL, 0, JUMPSTATE_SUCCESS, 0, f.data, 0, leaderScore);
    }

    // The scripted leader moves on once the game reports the function done.
    void StepLeader()
    {
        if (lastSent[0] == WLXCMD_PACKET && (lastSent[1] & 0xFF) == PACKET_MEMBER_STATE)
            sawLeaderState = true;
        if (sCritterJump != nullptr && sCritterJump->player != nullptr && !sawLeaderState
            && FuncIsActiveTask(Task_CritterJump_Member))
            sawLeaderState = true;
        if (planAt >= plan.size() || lastSent[0] != WLXCMD_PACKET || (lastSent[1] & 0xFF) != PACKET_MEMBER_STATE)
            return;
        bool finished = (lastSent[2] >> 8) != 0;
        u8 func = (u8)lastSent[4];
        if (finished && func == plan[planAt].funcId)
            planAt++;
    }

    void Frame()
    {
        memset(gRecvCmds, 0, sizeof(gRecvCmds));
        if (lastSent[0] != 0)
            memcpy(gRecvCmds[me], lastSent.data(), sizeof(lastSent));   // every packet comes back to its sender
        if (me == 0)
        {
            for (u8 i = 1; i < count; i++)
            {
                CmdRow row = MemberRow(i);
                memcpy(gRecvCmds[i], row.data(), sizeof(row));
            }
        }
        else
        {
            CmdRow row = ScriptedLeaderRow();
            memcpy(gRecvCmds[0], row.data(), sizeof(row));
        }
        gMain.newKeys = keys ? keys(*this) : 0;
        gMain.heldKeys = gMain.newKeys;
        MapMusicMain();
        gMain.callback2();
        // The vertical blank's work.
        if (gMain.vblankCallback != nullptr)
            gMain.vblankCallback();
        CopyBufferedValuesToGpuRegs();
        ProcessDma3Requests();
        frames++;
        if (sCritterJump != nullptr && (order.empty() || order.back() != sCritterJump->comm.funcId))
            order.push_back(sCritterJump->comm.funcId);
        if (FuncIsActiveTask(Task_LinkFullSave))
            saveTaskSeen = true;
        CmdRow row{};
        memcpy(row.data(), gSendCmd, sizeof(row));
        if (record)
            sent.push_back(row);
        lastSent = row;
        memset(gSendCmd, 0, sizeof(gSendCmd));
        if (gLinkCallback != nullptr)
        {
            // Barriers pass at once; the close barrier ends the link.
            if (sCritterJump != nullptr && sCritterJump->comm.funcId == FUNC_EXIT)
            {
                closeRequested = true;
                gReceivedRemoteLinkPlayers = 0;
            }
            gLinkCallback = nullptr;
        }
        if (me == 0)
            StepMembers();
        else
            StepLeader();
        if (everyFrame && Running())
            everyFrame(*this);
    }

    // Frames until the game has ended or `limit` frames have passed.
    void Run(int limit)
    {
        for (int f = 0; f < limit && Running(); f++)
            Frame();
    }
};

// Presses A when this player's creature stands while the vine is two states
// before sweeping under it, so that it is in the air the whole sweep.
inline u16 JumpAtTheRightTime(JumpRun &)
{
    CritterJump *g = sCritterJump;
    if (g == nullptr || g->player == nullptr || g->comm.funcId != FUNC_GAME_ROUND)
        return 0;
    return g->vineState == VINE_DOWNSWING_LOWER && g->player->critterState == CRITTERSTATE_NORMAL ? A_BUTTON : 0;
}

}  // namespace critter_jump_world
