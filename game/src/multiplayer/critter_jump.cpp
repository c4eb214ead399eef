// The jumping minigame's rules: game data, the creatures allowed, the vine's
// swing and speed, jumps, hit judging, scoring, prizes, the state packets and
// the lasting records with their window. The game flow and the start-up are
// in critter_jump_game.cpp.
#include "critter_jump_internal.h"

PC_ASSET_DATA(CritterJumpCritters, sCritterJumpCritters, CRITTER_JUMP_NUM_CRITTERS);
PC_ASSET_DATA(u16, sPrizeItems, CRITTER_JUMP_NUM_PRIZES);
PC_ASSET_DATA(u16, sVineBaseSpeeds, 8);
PC_ASSET_DATA(u16, sVineSpeedDelays, 4);
// The row type has a name so that the macro can declare a table of rows: one row of height offsets
// for each jump type, read by UpdateJump.
typedef s8 JumpOffsetRow[CRITTER_JUMP_OFFSETS];
PC_ASSET_DATA(JumpOffsetRow, sJumpOffsets, 3);
// Indexed by how many players were at the peak together, so six entries cover counts 0 to 5.
PC_ASSET_DATA(u32, sScoreBonuses, 6);
// Indexed by the number of bonus players minus 2, so four entries cover 2 to 5 players.
PC_ASSET_DATA(u16, sSoundEffects, 4);

PC_ASSET_DATA(u8, gText_CrtrJumpRecords, CRITTER_JUMP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_JumpsInARow, CRITTER_JUMP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BestScore2, CRITTER_JUMP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ExcellentsInARow, CRITTER_JUMP_TEXT_CAPACITY);

// The record of the running game, null when there is none. StartCritterJump allocates it and
// EndGame clears it, so a function that reads it without a null check may run only in between.
CritterJump *sCritterJump;

// Score from which a quantity of berries is won, best first.
static const u16 sPrizeQuantityData[][2] = {
    {20000, 5}, {16000, 4}, {12000, 3}, {8000, 2}, {5000, 1},
};

#define SE_JUMP 10
#define SE_HIT 255

// --- Creatures allowed ---

static s32 FindCritterJumpCritter(u16 species)
{
    // Species 0 is turned away before the search, so a zero row in the table could not make it
    // count as allowed.
    if (species == 0)
        return -1;
    for (s32 i = 0; i < CRITTER_JUMP_NUM_CRITTERS; i++)
        if (sCritterJumpCritters[i].species == species)
            return i;
    return -1;
}

bool8 IsSpeciesAllowedInCritterJump(u16 species)
{
    return FindCritterJumpCritter(species) >= 0;
}

u16 GetCritterJumpType(u16 species)
{
    s32 i = FindCritterJumpCritter(species);
    // An unlisted species or a type past the last row falls back to the normal jump, which keeps
    // the result usable as an index into sJumpOffsets.
    if (i < 0 || sCritterJumpCritters[i].jumpType > JUMP_TYPE_SLOW)
        return JUMP_TYPE_NORMAL;
    return sCritterJumpCritters[i].jumpType;
}

// The answer goes into gSpecialVar_Result. The return value is 0 either way and tells the caller
// nothing.
u16 IsCritterJumpSpeciesInParty(void)
{
    gSpecialVar_Result = FALSE;
    for (int i = 0; i < PARTY_SIZE; i++)
    {
        if (!GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr))
            continue;
        // The slot was found occupied by its plain species, but the lookup uses the field that
        // takes eggs into account.
        u16 species = (u16)GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        if (IsSpeciesAllowedInCritterJump(species))
        {
            gSpecialVar_Result = TRUE;
            break;
        }
    }
    return 0;
}

// --- Vine ---

u16 CritterJumpRandom(void)
{
    // The players run this same sequence from the seed the leader sends, so their vines change
    // speed alike. A call made on one side alone would put the sides out of step.
    sCritterJump->rngSeed = sCritterJump->rngSeed * 1103515245u + 24691u;
    return (u16)(sCritterJump->rngSeed >> 16);
}

// For n above 0 a packet goes out every 2^(n-1) frames. With n = 3 the limit is 3, the timer runs
// 0, 1, 2, 3, 0, and SendStatePacket sends at 0.
void SetLinkTimeInterval(u8 n)
{
    if (n == 0)
    {
        // This limit is the marker for a stopped timer. SendStatePacket then leaves the timer at
        // 1, which is never 0, so nothing is sent.
        sCritterJump->linkTimerLimit = 0x1111;
        sCritterJump->linkTimer = 1;
    }
    else
    {
        sCritterJump->linkTimerLimit = (1u << (n - 1)) - 1;
        sCritterJump->linkTimer = 0;
    }
}

void ResetForNewGame(void)
{
    CritterJump *g = sCritterJump;
    g->vineState = g->prevVineState = VINE_UPSWING_LOWER;
    g->vineTimer = 0;
    g->vineSpeed = 0;
    g->mainState = g->helperState = 0;
    g->excellentsInRow = g->excellentsInRowRecord = 0;
    g->comm.jumpsInRow = 0;
    g->comm.jumpScore = 0;
    g->comm.receivedBonusFlags = 0;
    g->updateScore = g->initScoreUpdate = FALSE;
    g->allowVineUpdates = g->allPlayersReady = g->showBonus = FALSE;
    g->giveBonus = FALSE;
    g->numPlayersAtPeak = 0;
    g->isLeader = g->multiplayerId == 0;
    // This lets the first function run after start-up. When a reset function makes the call,
    // RunGameFunc clears the flag again as that function ends.
    g->funcActive = TRUE;
    g->linkTimer = 0;
    // With timer and limit both 0 a packet is sent in every frame until a function chooses its own
    // interval.
    g->linkTimerLimit = 0;
    for (int i = 0; i < CRITTER_JUMP_MAX_PLAYERS; i++)
    {
        CritterJump_Player *p = &g->players[i];
        p->jumpOffset = 0;
        p->jumpOffsetIdx = JUMP_RESTART_MARK;
        p->jumpTimeStart = 0;
        p->critterState = p->prevCritterState = CRITTERSTATE_NORMAL;
        p->jumpState = JUMPSTATE_NONE;
        // No real function has this id, so a member cannot count as ready until a packet has
        // reported its current function.
        g->memberFuncIds[i] = FUNC_NONE;
        g->atJumpPeak[i] = FALSE;
        g->jumpTimeStarts[i] = 0;
    }
}

void ResetVineState(void)
{
    CritterJump *g = sCritterJump;
    g->allowVineUpdates = TRUE;
    g->vineTimer = 0;
    // The vine state is the high byte of this position. 0x6FF is the last position with high byte
    // 6, so the first step of the vine moves it on to 7.
    g->vineStateTimer = 0x6FF;
    g->ignoreJumpInput = 0;
    g->vineSpeedAccel = 0;
    g->vineSpeedDelay = 0;
    g->vineBaseSpeedIdx = 0;
    g->vineSpeedStage = 0;
    g->atMaxSpeedStage = FALSE;
    g->gameOver = FALSE;
    g->vineState = VINE_UPSWING_LOW;
    // The speed counters must be zero by now, because this call takes the first entry of the base
    // speeds and draws how long it is held.
    UpdateVineSpeed();
}

// Parks the vine at the place where it hits. Updates stay on so that UpdateGame goes on drawing
// it, but gameOver makes GetVineSpeed return 0 and it no longer moves.
void ResetVineAfterHit(void)
{
    CritterJump *g = sCritterJump;
    g->vineStateTimer = 0x5FF;
    g->allowVineUpdates = TRUE;
    g->gameOver = TRUE;
    g->vineState = VINE_UPSWING_LOWER;
}

// Runs once per swing. The eight base speeds are climbed one by one, each held for a drawn number
// of swings. Then the stage rises, which adds 7 to every speed, and the speeds fall back one step
// per swing before the climb starts again.
void UpdateVineSpeed(void)
{
    CritterJump *g = sCritterJump;
    g->vineSpeedAccel = 0;
    if (g->vineSpeedDelay != 0)
    {
        g->vineSpeedDelay--;
        if (g->atMaxSpeedStage)
        {
            // At the highest stage a held swing has one chance in four of breaking the rhythm: a
            // planned speed of 50 becomes 82, and one of 60 becomes 30. nextVineSpeed keeps the
            // planned speed for the swings after it.
            if ((CritterJumpRandom() & 3) != 0)
                g->vineSpeed = (s32)g->nextVineSpeed;
            else
                g->vineSpeed = g->nextVineSpeed < 55 ? 82 : 30;
        }
        return;
    }
    u32 stageBonus;
    if (g->vineBaseSpeedIdx < 8)
    {
        stageBonus = 7u * g->vineSpeedStage;
        g->nextVineSpeed = sVineBaseSpeeds[g->vineBaseSpeedIdx] + stageBonus;
        g->vineSpeedDelay = (u16)(sVineSpeedDelays[CritterJumpRandom() & 3] + 2);
        g->vineBaseSpeedIdx++;
    }
    else if (g->vineBaseSpeedIdx == 8)
    {
        // The stage stops at 3, so the bonus never exceeds 21. Arriving here once more at stage 3
        // switches on the irregular swings above.
        if (g->vineSpeedStage < 3)
            g->vineSpeedStage++;
        else
            g->atMaxSpeedStage = TRUE;
        g->nextVineSpeed = sVineBaseSpeeds[7] + 7u * g->vineSpeedStage;
        g->vineBaseSpeedIdx = 9;
    }
    else
    {
        u8 k = g->vineBaseSpeedIdx > 15 ? 15 : g->vineBaseSpeedIdx;
        // Index 9 reads entry 6 and index 15 reads entry 0. No delay is set on the way down, so
        // each of these speeds lasts one swing.
        g->nextVineSpeed = sVineBaseSpeeds[15 - k] + 7u * g->vineSpeedStage;
        g->vineBaseSpeedIdx = (u8)(k + 1);
        if (g->vineBaseSpeedIdx > 15)
        {
            // The end of the descent is slowed by a further 5 in one case out of four, and the
            // climb then restarts at entry 0.
            if ((CritterJumpRandom() & 3) == 0)
                g->nextVineSpeed -= 5;
            g->vineBaseSpeedIdx = 0;
        }
    }
    g->vineSpeed = (s32)g->nextVineSpeed;
}

// Has a side effect: below position 0x600 each call adds 80 to the acceleration, which is kept in
// 256ths of a speed unit. The fourth call reaches 320 and adds the first whole unit. It must
// therefore be called once per vine step and no more.
static s32 GetVineSpeed(void)
{
    CritterJump *g = sCritterJump;
    if (g->gameOver)
        return 0;
    s32 speed = g->vineSpeed;
    if (g->vineStateTimer < 0x600)
    {
        g->vineSpeedAccel += 80;
        speed += (s32)(g->vineSpeedAccel >> 8);
    }
    return speed;
}

void UpdateVineState(void)
{
    CritterJump *g = sCritterJump;
    if (!g->allowVineUpdates)
        return;
    g->vineTimer++;
    u16 pos = (u16)(g->vineStateTimer + GetVineSpeed());
    // One full turn is 0x9FF (2559) positions. From 2544 a speed of 40 gives 2584, which wraps to
    // 25 and so to state 0.
    if (pos >= 0x9FF)
        pos -= 0x9FF;
    g->vineStateTimer = pos;
    // The previous state is renewed at every step, so tests that compare the two states see a
    // change of state for one step.
    g->prevVineState = g->vineState;
    g->vineState = pos >> 8;
    // The vine has just passed the bottom. The flag tells HandleSwingRound to end the round, and
    // the next swing gets its speed here.
    if (g->vineState > VINE_UPSWING_LOWER && g->prevVineState < VINE_UPSWING_LOW)
    {
        g->ignoreJumpInput++;
        UpdateVineSpeed();
    }
}

// --- Jumps ---

static void SetShortLinkPeriod(void)
{
    // This also sets the timer to 0, so the change that led here goes out in the current frame and
    // not up to 15 frames later.
    SetLinkTimeInterval(3);
}

// Returns FALSE in the frame in which the vine passes the bottom, which ends the round.
// helperState follows the local player's jump: on the ground, ready, taking off, in the air.
bool32 HandleSwingRound(bool8 aPressed)
{
    CritterJump *g = sCritterJump;
    UpdateVineState();
    if (g->ignoreJumpInput)
    {
        g->ignoreJumpInput = 0;
        return FALSE;
    }
    CritterJump_Player *me = g->player;
    switch (g->helperState)
    {
    // Each round starts here with helperState 0, so a player still in the air from the round
    // before has to land before a new press counts.
    case 0:
        if (me->critterState != CRITTERSTATE_NORMAL)
            break;
        g->helperState = 1;
        [[fallthrough]];
    case 1:
        if (aPressed)
        {
            // The start is stored as a vine time, not as a height. It travels in the packets, and
            // every side works out the jump's progress from it.
            me->jumpTimeStart = g->vineTimer;
            me->prevCritterState = me->critterState;
            me->critterState = CRITTERSTATE_JUMP;
            SetShortLinkPeriod();
            g->helperState = 2;
        }
        break;
    case 2:
        if (me->critterState == CRITTERSTATE_JUMP)
            g->helperState = 3;
        break;
    case 3:
        if (me->critterState == CRITTERSTATE_NORMAL)
            g->helperState = 0;
        break;
    }
    return TRUE;
}

static void UpdateJump(int i)
{
    CritterJump *g = sCritterJump;
    CritterJump_Player *p = &g->players[i];
    if (p->jumpOffsetIdx == JUMP_RESTART_MARK)
    {
        // A jump reported late is joined where it should be by now: a start at 100 seen at vine
        // time 105 begins at index 5, not 0.
        u16 diff = (u16)(g->vineTimer - p->jumpTimeStart);
        if (diff >= 65000)
            p->jumpOffsetIdx = (s32)diff - 65000 + g->vineTimer;
        else
            p->jumpOffsetIdx = diff;
    }
    else
    {
        p->jumpOffsetIdx++;
    }
    // The first four frames of a jump do not move the creature, so index 4 reads entry 0 of the
    // offsets.
    if (p->jumpOffsetIdx < 4)
        return;
    s32 offset = 0;
    if (p->jumpOffsetIdx < 4 + CRITTER_JUMP_OFFSETS)
    {
        u16 type = p->critterJumpType > JUMP_TYPE_SLOW ? (u16)JUMP_TYPE_NORMAL : p->critterJumpType;
        offset = sJumpOffsets[type][p->jumpOffsetIdx - 4];
    }
    p->jumpOffset = offset;
    SetCritterSpriteY((u8)i, offset);
    // An offset of 0, from the table or past its end, means landed. Just the local player's state
    // is changed, since the other players report their own landing.
    if (offset == 0 && p == g->player)
    {
        p->prevCritterState = CRITTERSTATE_JUMP;
        p->critterState = CRITTERSTATE_NORMAL;
    }
}

void HandleCritterState(void)
{
    CritterJump *g = sCritterJump;
    bool8 jumped = FALSE, hit = FALSE;
    for (int i = 0; i < g->numPlayers && i < CRITTER_JUMP_MAX_PLAYERS; i++)
    {
        CritterJump_Player *p = &g->players[i];
        switch (p->critterState)
        {
        case CRITTERSTATE_NORMAL:
            p->jumpOffset = 0;
            SetCritterSpriteY((u8)i, 0);
            break;
        case CRITTERSTATE_JUMP:
            // The start time is compared as well, because two jumps can follow each other without
            // a packet showing the landing between them. A changed time then still restarts the
            // jump.
            if (p->prevCritterState != CRITTERSTATE_JUMP || p->jumpTimeStart != g->jumpTimeStarts[i])
            {
                // For the other players prevCritterState belongs to the packet functions, which
                // set it whenever a packet is applied.
                if (p == g->player)
                    p->prevCritterState = CRITTERSTATE_JUMP;
                jumped = TRUE;
                p->jumpOffsetIdx = JUMP_RESTART_MARK;
                g->jumpTimeStarts[i] = p->jumpTimeStart;
            }
            UpdateJump(i);
            break;
        case CRITTERSTATE_HIT:
            if (p->prevCritterState != CRITTERSTATE_HIT)
            {
                if (p == g->player)
                    p->prevCritterState = CRITTERSTATE_HIT;
                hit = TRUE;
                StartCritterHitShake((u8)i);
            }
            break;
        }
    }
    // At most one sound is played per frame, however many players jump or are hit, and a hit takes
    // precedence.
    if (hit)
        PlaySE(SE_HIT);
    else if (jumped)
        PlaySE(SE_JUMP);
}

// Judges the local player alone and returns FALSE as soon as any player is in the hit state. Hits
// of the others arrive through their packets.
bool32 UpdateVineHitStates(void)
{
    CritterJump *g = sCritterJump;
    CritterJump_Player *me = g->player;
    if (g->vineState == VINE_UPSWING_LOWER && me->jumpOffset == 0)
    {
        // Once a hit has ended the game the vine stands still at this spot. A player who lands
        // from a jump now has cleared it and must not be counted as hit.
        if (me->prevCritterState == CRITTERSTATE_JUMP && g->gameOver)
        {
            me->jumpState = JUMPSTATE_SUCCESS;
        }
        else
        {
            me->prevCritterState = me->critterState;
            me->critterState = CRITTERSTATE_HIT;
            me->jumpTimeStart = g->vineTimer;
            me->jumpState = JUMPSTATE_FAILURE;
            SetShortLinkPeriod();
        }
    }
    if (g->vineState == VINE_UPSWING_LOW && g->prevVineState == VINE_UPSWING_LOWER
        && me->critterState != CRITTERSTATE_HIT)
    {
        me->jumpState = JUMPSTATE_SUCCESS;
        SetShortLinkPeriod();
    }
    for (int i = 0; i < g->numPlayers && i < CRITTER_JUMP_MAX_PLAYERS; i++)
        if (g->players[i].critterState == CRITTERSTATE_HIT)
            return FALSE;
    return TRUE;
}

// --- Scoring ---

void AddJumpScore(u32 points)
{
    CritterJump *g = sCritterJump;
    // The sum is clamped, which also keeps the score within the 17 bits it has in the leader's
    // packet.
    u32 score = g->comm.jumpScore + points;
    g->comm.jumpScore = score > CRITTER_JUMP_MAX_SCORE ? CRITTER_JUMP_MAX_SCORE : score;
    g->updateScore = TRUE;
}

// Runs on the leader alone, and the members take the results from its packets. The swing is paid
// for once the vine has risen past the players. The shared-peak bonus follows later, and the peaks
// are counted in every frame for the next payment.
void TryUpdateScore(void)
{
    CritterJump *g = sCritterJump;
    int n = g->numPlayers > CRITTER_JUMP_MAX_PLAYERS ? CRITTER_JUMP_MAX_PLAYERS : g->numPlayers;
    if (g->vineState == VINE_UPSWING_HIGH && g->prevVineState == VINE_UPSWING_LOW)
    {
        // The vine starts its first pass above the players, with nothing jumped yet. That pass
        // only arms the counting and gives no points.
        if (g->initScoreUpdate)
        {
            // An excellent needs CRITTER_JUMP_MAX_PLAYERS at the peak together, so a smaller group
            // resets this run at every swing.
            if (g->numPlayersAtPeak == CRITTER_JUMP_MAX_PLAYERS)
            {
                g->excellentsInRow++;
                if (g->excellentsInRow > g->excellentsInRowRecord)
                    g->excellentsInRowRecord = g->excellentsInRow;
            }
            else
            {
                g->excellentsInRow = 0;
            }
            if (g->numPlayersAtPeak > 1)
            {
                g->giveBonus = TRUE;
                // The bonus is paid later, and atJumpPeak2 may by then have been overwritten by
                // the next jump, so the players concerned are copied aside.
                memcpy(g->atJumpPeak3, g->atJumpPeak2, sizeof(g->atJumpPeak3));
            }
            g->numPlayersAtPeak = 0;
            g->comm.receivedBonusFlags = 0;
            if (g->comm.jumpsInRow < CRITTER_JUMP_MAX_RUN)
                g->comm.jumpsInRow++;
            AddJumpScore(10);
            SetShortLinkPeriod();
        }
        else
        {
            g->numPlayersAtPeak = 0;
            g->initScoreUpdate = TRUE;
            g->comm.receivedBonusFlags = 0;
        }
    }
    if (g->giveBonus)
    {
        bool8 allSucceeded = TRUE;
        for (int i = 0; i < n; i++)
            if (g->players[i].jumpState != JUMPSTATE_SUCCESS)
                allSucceeded = FALSE;
        // The bonus waits for every player's success but is paid at the latest when the vine
        // reaches its highest point.
        if (allSucceeded || g->vineState == VINE_HIGHEST)
        {
            u8 flags = 0;
            int count = 0;
            for (int i = 0; i < n; i++)
            {
                if (g->atJumpPeak3[i])
                {
                    // Bit i stands for player i. Players 0 and 2 give flags 0x05 and a count of 2,
                    // which selects sScoreBonuses[2].
                    flags |= (u8)(1 << i);
                    count++;
                }
            }
            g->comm.receivedBonusFlags = flags;
            if (flags)
                g->showBonus = TRUE;
            // The score change also carries the display: UpdateGame looks at showBonus only when
            // updateScore is set, and the members take the bonus flags only when the score
            // differs.
            AddJumpScore(sScoreBonuses[count]);
            SetShortLinkPeriod();
            g->giveBonus = FALSE;
        }
    }
    if (g->initScoreUpdate)
    {
        int count = 0;
        for (int i = 0; i < n; i++)
        {
            g->atJumpPeak[i] = g->players[i].jumpOffset == JUMP_PEAK;
            count += g->atJumpPeak[i];
        }
        // Keeps the best single frame since the last payment. A later frame with the same count
        // does not replace it, so the first group stays recorded.
        if (count > g->numPlayersAtPeak)
        {
            g->numPlayersAtPeak = count;
            memcpy(g->atJumpPeak2, g->atJumpPeak, sizeof(g->atJumpPeak2));
        }
    }
}

// --- Prizes ---

u16 GetPrizeData(u32 jumpScore)
{
    u16 itemId = sPrizeItems[Random() % CRITTER_JUMP_NUM_PRIZES];
    u16 quantity = 0;
    // The first row reached wins, which is why the table must run from the highest score down.
    // 13000 skips 20000 and 16000 and gives 3 at 12000.
    for (const auto &row : sPrizeQuantityData)
    {
        if (jumpScore >= row[0])
        {
            quantity = row[1];
            break;
        }
    }
    // The quantity takes the top 4 bits and the item the lower 12: 3 of item 0x085 become 0x3085.
    return (u16)((quantity << 12) | (itemId & 0xFFF));
}

// On a member the value comes from the leader's packet, so item and quantity are compared with the
// local prize list. A refusal zeroes both fields and nothing is left to hand out.
bool8 UnpackPrize(u16 data)
{
    CritterJump *g = sCritterJump;
    u16 itemId = data & 0xFFF;
    u16 quantity = data >> 12;
    bool8 known = FALSE;
    for (int i = 0; i < CRITTER_JUMP_NUM_PRIZES; i++)
        if (itemId != 0 && (sPrizeItems[i] & 0xFFF) == itemId)
            known = TRUE;
    if (!known || quantity > 5)
    {
        fprintf(stderr, "jump minigame: refused prize item %u x%u\n", itemId, quantity);
        g->prizeItemId = 0;
        g->prizeItemQuantity = 0;
        return FALSE;
    }
    g->prizeItemId = itemId;
    g->prizeItemQuantity = quantity;
    return TRUE;
}

// --- Packets ---

static void Put16(u8 *p, u16 v)
{
    // The bytes are laid out low one first by hand, so the packet does not depend on the machine's
    // byte order or on alignment.
    p[0] = (u8)v;
    p[1] = (u8)(v >> 8);
}

static void Put32(u8 *p, u32 v)
{
    Put16(p, (u16)v);
    Put16(p + 2, (u16)(v >> 16));
}

static u16 Get16(const u8 *p)
{
    return (u16)(p[0] | (p[1] << 8));
}

static u32 Get32(const u8 *p)
{
    return Get16(p) | ((u32)Get16(p + 2) << 16);
}

void PackLeaderStatePacket(u8 *out)
{
    CritterJump *g = sCritterJump;
    CritterJump_Player *me = &g->players[0];
    memset(out, 0, 12);
    out[0] = PACKET_LEADER_STATE;
    out[1] = g->comm.funcId;
    out[2] = (u8)me->critterState;
    // Five bits hold the bonus flags and the upper three the jump state. DecodeStatePacket splits
    // them the same way.
    out[3] = (u8)((g->comm.receivedBonusFlags & 0x1F) | ((me->jumpState & 7) << 5));
    Put16(out + 4, me->jumpTimeStart);
    Put16(out + 6, g->comm.data);
    // The run takes the lower 15 bits and the score the 17 above. A run of 200 with score 12000
    // gives 12000 * 32768 + 200 = 393216200, and shifting right by 15 returns 12000.
    Put32(out + 8, (g->comm.jumpsInRow & 0x7FFFu) | (g->comm.jumpScore << 15));
}

void PackMemberStatePacket(u8 *out)
{
    CritterJump *g = sCritterJump;
    CritterJump_Player *me = g->player;
    memset(out, 0, 12);
    out[0] = PACKET_MEMBER_STATE;
    out[1] = (u8)me->critterState;
    out[2] = (u8)me->jumpState;
    out[3] = me->funcFinished ? 1 : 0;
    Put16(out + 4, me->jumpTimeStart);
    out[6] = g->comm.funcId;
    // Bytes 7, 10 and 11 stay zero from the memset.
    Put16(out + 8, g->playAgainComm);
}

bool8 DecodeStatePacket(const u8 *in, u8 id, CritterJumpStatePacket *out)
{
    if (in[0] != id)
        return FALSE;
    memset(out, 0, sizeof(*out));
    if (id == PACKET_LEADER_STATE)
    {
        out->funcId = in[1];
        out->critterState = in[2];
        out->receivedBonusFlags = in[3] & 0x1F;
        out->jumpState = in[3] >> 5;
        out->jumpTimeStart = Get16(in + 4);
        out->data = Get16(in + 6);
        u32 w = Get32(in + 8);
        out->jumpsInRow = (u16)(w & 0x7FFF);
        out->jumpScore = w >> 15;
        // Too large a run or score is lowered to its cap, unlike the ids below, which cause the
        // whole packet to be refused.
        if (out->jumpsInRow > CRITTER_JUMP_MAX_RUN)
            out->jumpsInRow = CRITTER_JUMP_MAX_RUN;
        if (out->jumpScore > CRITTER_JUMP_MAX_SCORE)
            out->jumpScore = CRITTER_JUMP_MAX_SCORE;
    }
    else if (id == PACKET_MEMBER_STATE)
    {
        out->critterState = in[1];
        out->jumpState = in[2];
        out->funcFinished = in[3] != 0;
        out->jumpTimeStart = Get16(in + 4);
        out->funcId = in[6];
        out->playAgainState = Get16(in + 8);
    }
    else
    {
        return FALSE;
    }
    // These values later choose functions and branches, so one out of range discards the packet.
    if (out->funcId > FUNC_SAVE || out->critterState > CRITTERSTATE_HIT || out->jumpState > JUMPSTATE_FAILURE)
    {
        fprintf(stderr, "jump minigame: refused packet %u (function %u, state %u, result %u)\n", id,
                out->funcId, out->critterState, out->jumpState);
        return FALSE;
    }
    return TRUE;
}

void ApplyMemberStatePacket(u8 i, const CritterJumpStatePacket *p)
{
    CritterJump *g = sCritterJump;
    if (i >= CRITTER_JUMP_MAX_PLAYERS)
        return;
    CritterJump_Player *pl = &g->players[i];
    pl->jumpState = p->jumpState;
    pl->funcFinished = p->funcFinished;
    // The old state must be saved before it is overwritten, since HandleCritterState detects a new
    // jump or hit by comparing the two.
    pl->prevCritterState = pl->critterState;
    pl->critterState = p->critterState;
    pl->jumpTimeStart = p->jumpTimeStart;
    if (g->isLeader)
    {
        g->memberFuncIds[i] = p->funcId;
        g->playAgainStates[i] = p->playAgainState;
    }
}

void ApplyLeaderStatePacket(const CritterJumpStatePacket *p)
{
    CritterJump *g = sCritterJump;
    CritterJump_Player *leader = &g->players[0];
    leader->jumpState = p->jumpState;
    leader->prevCritterState = leader->critterState;
    leader->critterState = p->critterState;
    leader->jumpTimeStart = p->jumpTimeStart;
    // The leader repeats its state many times. Acting only on a changed score keeps one bonus from
    // being shown again for every repeat.
    if (p->jumpScore != g->comm.jumpScore)
    {
        // One bit per player in the game: 3 players give 0x07, so flags for players who are not
        // there are dropped.
        u8 present = (u8)((1u << (g->numPlayers > 5 ? 5 : g->numPlayers)) - 1);
        g->comm.jumpScore = p->jumpScore;
        g->comm.receivedBonusFlags = p->receivedBonusFlags & present;
        g->updateScore = TRUE;
        if (g->comm.receivedBonusFlags)
            g->showBonus = TRUE;
    }
    g->comm.data = p->data;
    g->comm.jumpsInRow = p->jumpsInRow;
}

// The 12 packet bytes behind a slot's activity command; FALSE when the slot
// holds another command.
static bool8 ReadActivityPacket(u8 slot, u8 *bytes)
{
    if (slot >= LINK_PLAYER_RECORDS || (gRecvCmds[slot][0] & 0xFF00) != 0x2F00)
        return FALSE;
    // Word 0 is the command itself, and the six words after it make up the 12 bytes.
    for (int i = 0; i < 6; i++)
        Put16(bytes + 2 * i, gRecvCmds[slot][1 + i]);
    return TRUE;
}

bool8 RecvStatePacket(u8 slot, u8 id, CritterJumpStatePacket *out)
{
    u8 bytes[12];
    if (!ReadActivityPacket(slot, bytes) || bytes[0] != id)
        return FALSE;
    // No packet and a refused packet both give FALSE. The refused one also sets linkFailed, which
    // callers must check before going on.
    if (!DecodeStatePacket(bytes, id, out))
    {
        if (sCritterJump != nullptr)
            sCritterJump->linkFailed = TRUE;
        LinkWlx_FatalError();
        return FALSE;
    }
    return TRUE;
}

void SendCritterInfoPacket(const CritterJump_CritterInfo *info)
{
    u8 bytes[12] = {PACKET_CRITTER_INFO};
    Put16(bytes + 2, info->species);
    Put32(bytes + 4, info->personality);
    Put32(bytes + 8, info->otId);
    Wlx_SendPacket(bytes);
}

bool8 RecvCritterInfoPacket(u8 slot, CritterJump_CritterInfo *info)
{
    u8 bytes[12];
    if (!ReadActivityPacket(slot, bytes) || bytes[0] != PACKET_CRITTER_INFO)
        return FALSE;
    info->species = Get16(bytes + 2);
    // An unknown species becomes 0, which GetCritterJumpType treats as a normal jumper.
    if (info->species >= NUM_SPECIES_INFO)
        info->species = 0;
    info->personality = Get32(bytes + 4);
    info->otId = Get32(bytes + 8);
    return TRUE;
}

// --- Records ---

CritterJumpRecords *GetCritterJumpRecords(void)
{
    return &gSaveBlock2Ptr->critterJump;
}

void ResetCritterJumpRecords(void)
{
    memset(&gSaveBlock2Ptr->critterJump, 0, sizeof(gSaveBlock2Ptr->critterJump));
}

// The three records are compared separately, and a tie changes nothing, so a second call with the
// same results has no effect. A value above its cap is ignored rather than lowered.
bool32 TryUpdateRecords(u32 jumpScore, u16 jumpsInRow, u16 excellentsInRow)
{
    CritterJumpRecords *r = GetCritterJumpRecords();
    bool32 changed = FALSE;
    if (r->bestJumpScore < jumpScore && jumpScore <= CRITTER_JUMP_MAX_SCORE)
    {
        r->bestJumpScore = jumpScore;
        changed = TRUE;
    }
    if (r->jumpsInRow < jumpsInRow && jumpsInRow <= CRITTER_JUMP_MAX_RUN)
    {
        r->jumpsInRow = jumpsInRow;
        changed = TRUE;
    }
    if (r->excellentsInRow < excellentsInRow && excellentsInRow <= CRITTER_JUMP_MAX_RUN)
    {
        r->excellentsInRow = excellentsInRow;
        changed = TRUE;
    }
    return changed;
}

void IncrementGamesWithMaxPlayers(void)
{
    CritterJumpRecords *r = GetCritterJumpRecords();
    if (r->gamesWithMaxPlayers < CRITTER_JUMP_MAX_RUN)
        r->gamesWithMaxPlayers++;
}

// --- Records window ---

#define RECORDS_FRAME_TILE 0x21D
#define RECORDS_FRAME_PALETTE 13
#define RECORDS_TEXT_NO_DELAY 0

static const WindowTemplate sWindowTemplate_Records = {0, 1, 1, 28, 9, 15, 1};
// The order must match values[] in PrintRecordsText, because one index picks both the label and
// the number.
static const u8 *const sRecordsTexts[] = {gText_JumpsInARow, gText_BestScore2, gText_ExcellentsInARow};

// Ends the text at its first space.
static void TruncateToFirstWordOnly(u8 *str)
{
    for (; *str != EOS; str++)
    {
        if (*str == 0x00)
        {
            *str = EOS;
            break;
        }
    }
}

static void PrintRecordsText(u8 windowId)
{
    const CritterJumpRecords *r = GetCritterJumpRecords();
    const u32 values[] = {r->jumpsInRow, r->bestJumpScore, r->excellentsInRow};
    // This call takes the palette as a colour offset, 13 * 16 = 208, while the border call below
    // takes the palette number.
    LoadStdWindowGfx(windowId, RECORDS_FRAME_TILE, RECORDS_FRAME_PALETTE * 16);
    DrawTextBorderOuter(windowId, RECORDS_FRAME_TILE, RECORDS_FRAME_PALETTE);
    FillWindowPixelBuffer(windowId, PIXEL_FILL(1));
    AddTextPrinterParameterized5(windowId, FONT_NORMAL, gText_CrtrJumpRecords, 0, 0, RECORDS_TEXT_NO_DELAY, nullptr,
                                 1, 0);
    for (int i = 0; i < 3; i++)
    {
        u8 y = (u8)(20 + 14 * i);
        AddTextPrinterParameterized5(windowId, FONT_NORMAL, sRecordsTexts[i], 0, y, RECORDS_TEXT_NO_DELAY, nullptr, 1,
                                     0);
        u8 digits[8];
        ConvertIntToDecimalStringN(digits, (s32)values[i], STR_CONV_MODE_LEFT_ALIGN, 5);
        TruncateToFirstWordOnly(digits);
        // Aligns the number's right edge at 222: a number 18 pixels wide starts at 204.
        s32 x = 222 - GetStringWidth(FONT_NORMAL, digits, 0);
        AddTextPrinterParameterized5(windowId, FONT_NORMAL, digits, (u8)(x < 0 ? 0 : x), y, RECORDS_TEXT_NO_DELAY,
                                     nullptr, 0, 0);
    }
    PutWindowTilemap(windowId);
}

// data[0] is the step and data[1] the window id. The window is shown, waits for A or B, is erased
// and then freed.
static void Task_ShowCritterJumpRecords(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        data[1] = (s16)AddWindow(&sWindowTemplate_Records);
        PrintRecordsText((u8)data[1]);
        CopyWindowToVram((u8)data[1], COPYWIN_FULL);
        data[0]++;
        break;
    case 1:
        if (!IsDma3ManagerBusyWithBgCopy())
            data[0]++;
        break;
    case 2:
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        {
            rbox_fill_rectangle((u8)data[1]);
            CopyWindowToVram((u8)data[1], COPYWIN_MAP);
            data[0]++;
        }
        break;
    case 3:
        // The window may be freed only after the copy of the erased map is done. The script is
        // waiting on this task, so it is resumed last.
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            RemoveWindow((u8)data[1]);
            DestroyTask(taskId);
            ScriptContext_Enable();
        }
        break;
    }
}

u16 ShowCritterJumpRecords(void)
{
    u8 taskId = CreateTask(Task_ShowCritterJumpRecords, 0);
    // Without a free task nobody would resume the waiting script, so it is done here and no window
    // appears.
    if (taskId == TASK_NONE)
    {
        ScriptContext_Enable();
        return 0;
    }
    // Running the first step at once draws the window without waiting for the next task run.
    Task_ShowCritterJumpRecords(taskId);
    return 0;
}
