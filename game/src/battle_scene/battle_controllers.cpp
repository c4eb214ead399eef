// The controller command protocol: the battle's variable set-up, the choice
// of each battler's controller and position, the first party slots, the
// execution marks, the copy of a command into a battler's buffer, the link
// battle's exchange, and what every controller kind shares. The encoders
// that assemble each command are in battle_controller_encoders.cpp.
#include "battle_controllers_internal.h"

u8 sBattleBuffersTransferData[BATTLE_TRANSFER_DATA_SIZE];
// Optional hook: MarkBattlerForControllerExec calls it with the battler and the first byte of that
// battler's buffer A. Null means nobody listens.
void (*gBattleCommandObserver)(u8 battler, u8 command);

// --- Set-up ---

void BattleControllerDummy(void)
{
}

// Two first-battle variables that nothing reads; cleared at set-up.
static u8 sFirstBattleSpareVars[2];

// Has to run before InitBattleControllers, which overwrites the dummy controllers and
// B_POSITION_NONE put here; in the other order it would wipe the chosen controllers. In a link
// battle it also starts the link tasks through HandleLinkBattleSetup.
void SetUpBattleVars(void)
{
    for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
    {
        gBattlerControllerFuncs[battler] = BattleControllerDummy;
        gBattlerPositions[battler] = B_POSITION_NONE;
        gActionSelectionCursor[battler] = 0;
        gMoveSelectionCursor[battler] = 0;
        gBattlerSharedCompletion[battler] = nullptr;
    }
    // The dummy stays the main function until a set-up function installs BeginBattleIntro. On a
    // link machine that is not the master it is not replaced here, so the battle's main flow
    // starts on the master alone.
    gBattleMainFunc = BeginBattleIntroDummy;
    HandleLinkBattleSetup();
    gBattleControllerExecFlags = 0;
    ClearBattleAnimationVars();
    ClearBattleCritterForms();
    BattleAI_HandleItemUseBeforeAISetup();
    sFirstBattleSpareVars[0] = 0;
    sFirstBattleSpareVars[1] = 0;
}

// One row of the controller choice: how many battlers take part and the controller each one starts
// with. With battlersCount 2 the last two pointers are null and ApplySetUp does not read them.
struct ControllerSetUp
{
    u8 battlersCount;
    void (*controllers[MAX_BATTLERS_COUNT])(void);
};

// Copies a row into the battle globals. Outside link battles a battler's position equals its
// number, so battler 1 gets position 1; entries past battlersCount keep what SetUpBattleVars gave
// them.
static void ApplySetUp(const ControllerSetUp &setUp)
{
    gBattlersCount = setUp.battlersCount;
    for (u8 battler = 0; battler < setUp.battlersCount; battler++)
    {
        gBattlerControllerFuncs[battler] = setUp.controllers[battler];
        gBattlerPositions[battler] = battler;
    }
}

// Picks one of six fixed rows from the battle type flags. The tests run in order, so a single
// battle flagged both critterdude and safari gets the critterdude row.
static void InitSinglePlayerBtlControllers(void)
{
    static const ControllerSetUp sDemoSingle = {2, {SetControllerToCritterdude, SetControllerToCritterdude}};
    static const ControllerSetUp sSafari = {2, {SetControllerToSafari, SetControllerToOpponent}};
    static const ControllerSetUp sTutorial = {2, {SetControllerToElderOrOldMan, SetControllerToOpponent}};
    static const ControllerSetUp sSingle = {2, {SetControllerToPlayer, SetControllerToOpponent}};
    static const ControllerSetUp sDemoDouble = {
        4, {SetControllerToCritterdude, SetControllerToCritterdude, SetControllerToCritterdude,
            SetControllerToCritterdude}};
    static const ControllerSetUp sDouble = {
        4, {SetControllerToPlayer, SetControllerToOpponent, SetControllerToPlayer, SetControllerToOpponent}};

    gBattleMainFunc = BeginBattleIntro;
    u32 flags = gBattleTypeFlags;
    const ControllerSetUp *setUp;
    if (!(flags & BATTLE_TYPE_DOUBLE))
    {
        if (flags & BATTLE_TYPE_CRITTERDUDE)
            setUp = &sDemoSingle;
        else if (flags & BATTLE_TYPE_SAFARI)
            setUp = &sSafari;
        else if (flags & (BATTLE_TYPE_FIRST_BATTLE | BATTLE_TYPE_OLD_MAN_TUTORIAL))
            setUp = &sTutorial;
        else
            setUp = &sSingle;
    }
    else
    {
        // Double battles know two rows only: the safari, first battle and tutorial flags are not
        // looked at here.
        setUp = (flags & BATTLE_TYPE_CRITTERDUDE) ? &sDemoDouble : &sDouble;
    }
    ApplySetUp(*setUp);
}

// Gives every linked player one battler, named by the player's link id. Sides are relative to this
// machine: ids with the same parity as our own are on our side. With own id 2, id 0 becomes the
// link partner and ids 1 and 3 become link opponents.
static void InitMultiLinkBtlControllers(void)
{
    gBattlersCount = MAX_BATTLERS_COUNT;
    if (gBattleTypeFlags & BATTLE_TYPE_IS_MASTER)
        gBattleMainFunc = BeginBattleIntro;
    u8 ownPlayer = GetMultiplayerId();
    u16 own = gLinkPlayers[ownPlayer].id;
    for (u8 player = 0; player < MAX_LINK_PLAYERS; player++)
    {
        u16 b = gLinkPlayers[player].id;
        // The id comes from the link player data and indexes four-entry arrays below, so a value
        // past the last battler is reported and skipped; the other players are still set up.
        if (b >= MAX_BATTLERS_COUNT)
        {
            fprintf(stderr, "battle: link player %u names battler %u; it gets no controller\n", player, b);
            continue;
        }
        // Ids 1 and 2 take the right flank, 0 and 3 the left, so each side, {0, 2} and {1, 3}, has
        // one battler on each flank.
        bool rightFlank = b == 1 || b == 2;
        BufferBattlePartyCurrentOrderBySide((u8)b, rightFlank);
        bool ownSide = (b & 1) == (own & 1);
        if (player == ownPlayer)
            gBattlerControllerFuncs[b] = SetControllerToPlayer;
        else if (ownSide)
            gBattlerControllerFuncs[b] = SetControllerToLinkPartner;
        else
            gBattlerControllerFuncs[b] = SetControllerToLinkOpponent;
        gBattlerPositions[b] = (u8)((rightFlank ? BIT_FLANK : 0) | (ownSide ? B_SIDE_PLAYER : B_SIDE_OPPONENT));
        // Two players share one party array in a multi battle: the left flank starts at slot 0 and
        // the right flank at slot 3.
        gBattlerPartyIndexes[b] = rightFlank ? 3 : 0;
    }
}

// Chooses controllers for a link battle of two players, or hands over to the multi battle set-up.
// Both machines run this with opposite master flags, so they agree on who owns which battler while
// each shows its own side as the player's.
static void InitLinkBtlControllers(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        InitMultiLinkBtlControllers();
        return;
    }
    bool master = (gBattleTypeFlags & BATTLE_TYPE_IS_MASTER) != 0;
    if (master)
        gBattleMainFunc = BeginBattleIntro;
    gBattlersCount = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ? 4 : 2;
    for (u8 battler = 0; battler < gBattlersCount; battler++)
    {
        // Even battlers belong to the master: on the master they stand on
        // the player side, on the other machine on the opponent side.
        bool mine = ((battler & 1) == 0) == master;
        gBattlerControllerFuncs[battler] = mine ? SetControllerToPlayer : SetControllerToLinkOpponent;
        // The machine that is not the master flips the side bit. There battler 1 is its own, gets
        // the player controller and stands where battler 0 stands on the master.
        gBattlerPositions[battler] = master ? battler : (u8)(battler ^ BIT_SIDE);
    }
}

// Entry point of the set-up. The controllers come first because they fix gBattlersCount and the
// positions, and the party slot choice and order buffering after them loop over that count.
void InitBattleControllers(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
        InitLinkBtlControllers();
    else
        InitSinglePlayerBtlControllers();
    // The multi link set-up has already written the party indexes and buffered the orders with the
    // proper flank, so the general pass below must not replace them with flank 0.
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
        return;
    SetBattlePartyIds();
    for (u8 battler = 0; battler < gBattlersCount && battler < MAX_BATTLERS_COUNT; battler++)
        BufferBattlePartyCurrentOrderBySide(battler, 0);
}

// True for a critter that can start the battle: the slot is filled, the critter has HP left and it
// is not an egg.
static bool CanLead(Critter *critter)
{
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    return GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0 && species != SPECIES_NONE &&
           species != SPECIES_EGG && !GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr);
}

// Gives each battler the first party slot that can lead. If no slot qualifies, the battler's index
// keeps its earlier value.
void SetBattlePartyIds(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
        return;
    for (u8 battler = 0; battler < gBattlersCount && battler < MAX_BATTLERS_COUNT; battler++)
    {
        Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
        for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        {
            // The second battler of a side must not take its partner's slot, and the partner, two
            // numbers lower, has already been served by this loop. With slot 0 fainted in a double
            // battle, battler 0 gets slot 1 and battler 2 gets slot 2.
            if (battler >= 2 && slot == gBattlerPartyIndexes[battler - 2])
                continue;
            if (CanLead(&party[slot]))
            {
                gBattlerPartyIndexes[battler] = slot;
                break;
            }
        }
    }
}

// --- Execution marks ---

#define EXEC_LINK_PENDING_SHIFT 28

// Marks a battler as having a command to carry out. Locally the mark is bit 0 to 3 and takes
// effect at once. In a link battle it is a pending mark in bits 28 to 31, so battler 2 sets bit
// 30, until the command comes back through the receive ring and MarkBattlerReceivedLinkData
// replaces it.
void MarkBattlerForControllerExec(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT)
        return;
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
        gBattleControllerExecFlags |= 1u << (EXEC_LINK_PENDING_SHIFT + battler);
    else
        gBattleControllerExecFlags |= 1u << battler;
    if (gBattleCommandObserver != nullptr)
        gBattleCommandObserver(battler, gBattleBufferA[battler][0]);
}

void MarkAllBattlersForControllerExec(void)
{
    for (u8 battler = 0; battler < gBattlersCount && battler < MAX_BATTLERS_COUNT; battler++)
        MarkBattlerForControllerExec(battler);
}

// Every mark that can hold up this battler: its bit in each of the four players' groups, plus the
// pending marks of all battlers. For battler 1 that is 0xF0002222. A caller can test
// gBattleControllerExecFlags against it in local and link battles alike.
u32 BattlerExecWaitMask(u8 battler)
{
    u32 bit = 1u << (battler % MAX_BATTLERS_COUNT);
    return bit | bit << 4 | bit << 8 | bit << 12 | 0xF0000000u;
}

// --- Copying a command ---

void PrepareBufferDataTransfer(u8 bufferId, const u8 *data, u16 size)
{
    // In a link battle nothing is written to the local buffers here, not even for our own
    // battlers: the record goes to the send ring and reaches the buffers through
    // Task_HandleCopyReceivedLinkBuffersData.
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        PrepareBufferDataTransferLink(bufferId, size, data);
        return;
    }
    if (size == 0 || gActiveBattler >= MAX_BATTLERS_COUNT)
        return;
    // Longer data is cut to the slot so that it cannot run into the next battler's buffer. Shorter
    // data leaves the rest of the slot as it was.
    if (size > BATTLE_BUFFER_SLOT_SIZE)
        size = BATTLE_BUFFER_SLOT_SIZE;
    switch (bufferId)
    {
    case BUFFER_A:
        memcpy(gBattleBufferA[gActiveBattler], data, size);
        break;
    case BUFFER_B:
        memcpy(gBattleBufferB[gActiveBattler], data, size);
        break;
    }
}

// --- The link battle exchange ---

// Every controller command and reply of a link battle travels as one record
// per link block: this header, then the encoded bytes. Both rings hold
// records back to back; a writer that would pass the ring's end starts again
// at 0 and leaves a wrap mark where it stopped.
struct LinkBattleRecordHeader
{
    // Selects the case in Task_HandleCopyReceivedLinkBuffersData: a command, a reply or a
    // completion.
    u8 bufferId;
    u8 battler;
    u8 attacker;
    u8 target;
    // Payload length without this header, low byte first: 260 bytes are stored as 4 and 1.
    // RecordSize puts it together again.
    u8 sizeLo;
    u8 sizeHi;
    // One bit per battler, so RefusedRecord turns away values above 0xF.
    u8 absentFlags;
    u8 effectBattler;
};
// The header is written as a struct but read by byte index, such as record[1] for the battler and
// record[4] for the size. These checks tie the two views together; moving a field also means
// changing the indexes in RecordSize, RefusedRecord and the receive task.
static_assert(sizeof(LinkBattleRecordHeader) == LINK_BATTLE_HEADER_SIZE);
static_assert(offsetof(LinkBattleRecordHeader, battler) == 1);
static_assert(offsetof(LinkBattleRecordHeader, target) == 3);
static_assert(offsetof(LinkBattleRecordHeader, sizeLo) == 4);
static_assert(offsetof(LinkBattleRecordHeader, absentFlags) == 6);
static_assert(offsetof(LinkBattleRecordHeader, effectBattler) == 7);

#define LINK_TYPE_BATTLE 0x2211
// Counted in runs of the send task, not in milliseconds.
#define LINK_SEND_START_DELAY 100
#define LINK_SEND_PAUSE 5

// The ring words of the two tasks.
enum
{
    // Indexes into a task's data words, 10 to 15, with the same meaning in both tasks. The receive
    // task uses only the wrap mark and the two positions. Equal positions mean an empty ring.
    tStartDelay = 10,
    tState,
    tWrapMark,
    tPause,
    tWritePos,
    tReadPos,
};

// The task ids are also the handles to the rings: PrepareBufferDataTransferLink and
// TryReceiveLinkBattleData find the positions through them and do nothing while the task is not
// running.
u8 sLinkSendTaskId = TASK_NONE;
u8 sLinkReceiveTaskId = TASK_NONE;

static u16 RecordSize(const u8 *record)
{
    return (u16)(record[4] | record[5] << 8);
}

// Returns the data words of a live task, or null for an id out of range or a task that has ended.
// Every user of the ring checks for null first.
static s16 *RingWords(u8 taskId)
{
    return taskId < NUM_TASKS && gTasks[taskId].isActive ? gTasks[taskId].data : nullptr;
}

// Where a record of `bytes` bytes goes in a ring whose words are `w`, the
// writer wrapping first when `wraps`; -1 when it would overwrite records not
// yet read.
static s32 RingPlace(const s16 *w, u32 bytes, bool wraps)
{
    // The words are signed but hold byte offsets, hence the u16 casts before comparing.
    u32 write = (u16)w[tWritePos], read = (u16)w[tReadPos];
    if (write >= read)
    {
        if (!wraps)
            return (s32)write;
        // Starting again at 0 must leave the reader's next record alone and
        // not meet it (equal positions read as an empty ring).
        return bytes < read ? 0 : -1;
    }
    // The writer has wrapped and the reader has not, so only the gap between them is free. The
    // comparison is strict: with write 100 and read 140, 39 bytes fit but 40 do not, because the
    // positions would then be equal and the full ring would look empty.
    return !wraps && write + bytes < read ? (s32)write : -1;
}

// Creates both tasks and clears their ring words, which gives two empty rings and puts the send
// task in state 0. It must run before any command is queued in a link battle.
void CreateTasksForSendRecvLinkBuffers(void)
{
    sLinkSendTaskId = CreateTask(Task_HandleSendLinkBuffersData, 0);
    sLinkReceiveTaskId = CreateTask(Task_HandleCopyReceivedLinkBuffersData, 0);
    const u8 ids[] = {sLinkSendTaskId, sLinkReceiveTaskId};
    for (u8 id : ids)
    {
        s16 *w = RingWords(id);
        if (w != nullptr)
            for (u32 i = tStartDelay; i <= tReadPos; i++)
                w[i] = 0;
    }
}

// Does nothing outside link battles. The link is opened only when the remote players are not yet
// known; the connection task and the two ring tasks are created either way.
void HandleLinkBattleSetup(void)
{
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
        return;
    if (gWirelessCommType)
        SetWirelessCommType1();
    if (!gReceivedRemoteLinkPlayers)
        OpenLink();
    CreateTask(Task_WaitForLinkPlayerConnection, 0);
    CreateTasksForSendRecvLinkBuffers();
}

// Appends one record to the send ring; Task_HandleSendLinkBuffersData sends it later. A record
// that does not fit a block or the free part of the ring is reported through RefuseLinkPeerData
// and not queued, and the ring words stay unchanged.
void PrepareBufferDataTransferLink(u8 bufferId, u16 size, const u8 *data)
{
    s16 *w = RingWords(sLinkSendTaskId);
    if (w == nullptr || gLinkBattleSendBuffer == nullptr)
        return;
    // The payload length is rounded down to a multiple of 4 and then raised by 4, so it is larger
    // than size in every case: 0 gives 4, 4 gives 8 and 5 gives 8.
    u32 aligned = size - size % 4;
    u32 length = aligned + 4;
    if (LINK_BATTLE_HEADER_SIZE + length > BLOCK_BUFFER_SIZE)
    {
        RefuseLinkPeerData(GetMultiplayerId(), "a battle record longer than a block to send");
        return;
    }
    // The 13 is the 8-byte header, the 4 bytes added to aligned, and one more. A record may
    // therefore end at most one byte before the ring's end, and the write position stays a valid
    // offset.
    bool wraps = aligned + (u16)w[tWritePos] + 13 > BATTLE_LINK_BUFFER_SIZE;
    s32 at = RingPlace(w, LINK_BATTLE_HEADER_SIZE + length, wraps);
    if (at < 0)
    {
        RefuseLinkPeerData(GetMultiplayerId(), "a battle record the full send ring has no room for");
        return;
    }
    // Set only after a place was found. The old write position is where the reader must jump back
    // to 0; without the mark it would read leftover bytes as a header.
    if (wraps)
        w[tWrapMark] = w[tWritePos];
    u8 *record = &gLinkBattleSendBuffer[at];
    LinkBattleRecordHeader header = {bufferId,
                                     gActiveBattler,
                                     gBattlerAttacker,
                                     gBattlerTarget,
                                     (u8)length,
                                     (u8)(length >> 8),
                                     gAbsentBattlerFlags,
                                     gEffectBattler};
    memcpy(record, &header, sizeof(header));
    // The padding after the data goes over the link too, so it is cleared rather than left with
    // bytes of an older record. With null data the whole payload is zero.
    memset(record + LINK_BATTLE_HEADER_SIZE, 0, length);
    if (data != nullptr)
        memcpy(record + LINK_BATTLE_HEADER_SIZE, data, size < length ? size : length);
    w[tWritePos] = (s16)(at + LINK_BATTLE_HEADER_SIZE + length);
}

// Sends the ring's records one at a time. State 0 loads the start delay, 1 counts it down, 2 waits
// for enough players, 3 starts sending the oldest record and 4 waits for it to finish before going
// back to 3. States 0 to 2 are passed once.
void Task_HandleSendLinkBuffersData(u8 taskId)
{
    s16 *w = RingWords(taskId);
    if (w == nullptr || gLinkBattleSendBuffer == nullptr)
        return;
    switch (w[tState])
    {
    case 0:
        w[tStartDelay] = LINK_SEND_START_DELAY;
        w[tState] = 1;
        break;
    case 1:
        // Once the delay has run out, state 2 is skipped if the remote players' data has already
        // arrived.
        if (--w[tStartDelay] <= 0)
            w[tState] = gReceivedRemoteLinkPlayers ? 3 : 2;
        break;
    case 2:
        // A multi battle needs four players, the others two. Only the link master moves the link
        // on, but both kinds of machine go to state 3.
        if (GetLinkPlayerCount_2() >= ((gBattleTypeFlags & BATTLE_TYPE_MULTI) ? 4 : 2))
        {
            if (IsLinkMaster())
                CheckShouldAdvanceLinkState();
            w[tState] = 3;
        }
        break;
    case 3:
        if (w[tReadPos] == w[tWritePos])
            break;
        // Five runs pass between two records. The pause is counted only while a record is waiting,
        // because the test for an empty ring comes first.
        if (w[tPause] != 0)
        {
            w[tPause]--;
            break;
        }
        // The reader has come to the point where the writer turned back, so it follows to 0. The
        // mark counts only while the read position is ahead of the write position, that is, while
        // the writer has wrapped and the reader has not.
        if (w[tReadPos] > w[tWritePos] && w[tReadPos] == w[tWrapMark])
        {
            w[tWrapMark] = 0;
            w[tReadPos] = 0;
        }
        {
            const u8 *record = &gLinkBattleSendBuffer[(u16)w[tReadPos]];
            // A block still on its way keeps this record for the next frame.
            if (!SendBlock(BitmaskAllOtherLinkPlayers(), record, (u16)(RecordSize(record) + LINK_BATTLE_HEADER_SIZE)))
                break;
        }
        w[tState] = 4;
        break;
    case 4:
        if (IsLinkTaskFinished())
        {
            const u8 *record = &gLinkBattleSendBuffer[(u16)w[tReadPos]];
            // The read position moves only now that the block has gone out. Until then RingPlace
            // treats the record as unread and keeps new records off it.
            w[tPause] = LINK_SEND_PAUSE;
            w[tReadPos] = (s16)(w[tReadPos] + RecordSize(record) + LINK_BATTLE_HEADER_SIZE);
            w[tState] = 3;
        }
        break;
    }
}

// Why player `player`'s record cannot be taken, or null.
static const char *RefusedRecord(u8 player, const u8 *record)
{
    u16 length = RecordSize(record);
    // Checked first, because the length decides how many bytes are later copied out of the block
    // buffer.
    if (LINK_BATTLE_HEADER_SIZE + length > BLOCK_BUFFER_SIZE)
        return "a battle record longer than its block";
    // Bytes 1, 2, 3 and 7 are the battler, attacker, target and effect battler. The receive task
    // stores the last three in globals unchanged, so they are checked here.
    if (record[1] >= MAX_BATTLERS_COUNT || record[2] >= MAX_BATTLERS_COUNT || record[3] >= MAX_BATTLERS_COUNT ||
        record[7] >= MAX_BATTLERS_COUNT)
        return "a battle record naming a battler past the four";
    if (record[6] > 0xF)
        return "a battle record with absent flags past the four battlers";
    // Only the link master may issue commands; replies and completions may come from any player.
    if (record[0] == LINK_RECORD_COMMAND && player != LINK_MASTER_ID)
        return "a battle command from a player that is not the link master";
    // The first payload byte of a completion names the player whose mark is cleared. It must match
    // the sender, or one machine could end the wait for another. The length test comes first so
    // that an empty payload is not read.
    if (record[0] == LINK_RECORD_DONE && (length == 0 || record[LINK_BATTLE_HEADER_SIZE] != player))
        return "a battle completion for another player's slot";
    return nullptr;
}

// Moves newly arrived blocks from the link's buffers into the receive ring, at most one per player
// and call, in player order. It applies nothing to the battle;
// Task_HandleCopyReceivedLinkBuffersData does that, one record per run.
void TryReceiveLinkBattleData(void)
{
    if (!gReceivedRemoteLinkPlayers || !(gBattleTypeFlags & BATTLE_TYPE_LINK_IN_BATTLE) ||
        gLinkPlayers[0].linkType != LINK_TYPE_BATTLE)
        return;
    s16 *w = RingWords(sLinkReceiveTaskId);
    if (w == nullptr || gLinkBattleRecvBuffer == nullptr)
        return;
    DestroyTask_WlxIdle();
    u8 players = GetLinkPlayerCount();
    for (u8 i = 0; i < players && i < MAX_LINK_PLAYERS && i < BLOCK_RECV_ROWS; i++)
    {
        if (!(GetBlockReceivedStatus() & (1u << i)))
            continue;
        // Cleared before the record is judged, so a refused block is not looked at again on the
        // next call.
        ResetBlockReceivedFlag(i);
        const u8 *record = gBlockRecvBuffer[i];
        u16 length = RecordSize(record);
        const char *why = RefusedRecord(i, record);
        s32 at = -1;
        // The 9 is the 8-byte header and one spare byte, the same end rule as in the send ring,
        // where the 4 bytes of padding are counted separately.
        bool wraps = length + (u16)w[tWritePos] + 9 > BATTLE_LINK_BUFFER_SIZE;
        if (why == nullptr)
        {
            at = RingPlace(w, LINK_BATTLE_HEADER_SIZE + length, wraps);
            if (at < 0)
                why = "a battle record the full receive ring has no room for";
        }
        if (why != nullptr)
        {
            // Leaving the loop here keeps the received flags of later players set, so their blocks
            // are still there for another call.
            RefuseLinkPeerData(i, why);
            return;
        }
        if (wraps)
            w[tWrapMark] = w[tWritePos];
        memcpy(&gLinkBattleRecvBuffer[at], record, LINK_BATTLE_HEADER_SIZE + length);
        w[tWritePos] = (s16)(at + LINK_BATTLE_HEADER_SIZE + length);
    }
}

// Turns the pending mark into one mark per linked player, each cleared by that player's completion
// record. For battler 1 with two players, bits 1 and 5 are set and bit 29 is cleared.
void MarkBattlerReceivedLinkData(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT)
        return;
    u8 players = GetLinkPlayerCount();
    for (u8 p = 0; p < players && p < MAX_LINK_PLAYERS; p++)
        gBattleControllerExecFlags |= 1u << (battler + 4 * p);
    gBattleControllerExecFlags &= ~(1u << (EXEC_LINK_PENDING_SHIFT + battler));
}

// Applies the oldest received record to the battle state, one per run, so records take effect in
// the order in which they entered the ring.
void Task_HandleCopyReceivedLinkBuffersData(u8 taskId)
{
    s16 *w = RingWords(taskId);
    if (w == nullptr || gLinkBattleRecvBuffer == nullptr || w[tReadPos] == w[tWritePos])
        return;
    if (w[tReadPos] > w[tWritePos] && w[tReadPos] == w[tWrapMark])
    {
        w[tWrapMark] = 0;
        w[tReadPos] = 0;
    }
    const u8 *record = &gLinkBattleRecvBuffer[(u16)w[tReadPos]];
    u8 battler = record[1] % MAX_BATTLERS_COUNT;
    u16 length = RecordSize(record);
    const u8 *payload = record + LINK_BATTLE_HEADER_SIZE;
    // Only the copy is cut to the buffer slot. The read position below still moves by the full
    // length, or the next header would be read from the middle of this payload.
    u16 copied = length < BATTLE_BUFFER_SLOT_SIZE ? length : BATTLE_BUFFER_SLOT_SIZE;
    switch (record[0])
    {
    case LINK_RECORD_COMMAND:
        // Player 0's mark for this battler is still set, so its buffer A may still be in use.
        // Returning without moving the read position leaves this record first in line for the next
        // run.
        if (gBattleControllerExecFlags & (1u << battler))
            return;
        memcpy(gBattleBufferA[battler], payload, copied);
        MarkBattlerReceivedLinkData(battler);
        // The machines that are not the master take the attacker, target, absent flags and effect
        // battler from the header, so that they run the command with the master's values.
        if (!(gBattleTypeFlags & BATTLE_TYPE_IS_MASTER))
        {
            gBattlerAttacker = record[2];
            gBattlerTarget = record[3];
            gAbsentBattlerFlags = record[6];
            gEffectBattler = record[7];
        }
        break;
    case LINK_RECORD_REPLY:
        memcpy(gBattleBufferB[battler], payload, copied);
        break;
    case LINK_RECORD_DONE:
        // Clears the sender's mark for this battler: player 1 finishing battler 2 clears bit 6.
        if (payload[0] < MAX_LINK_PLAYERS)
            gBattleControllerExecFlags &= ~(1u << (battler + 4 * payload[0]));
        break;
    }
    w[tReadPos] = (s16)(w[tReadPos] + length + LINK_BATTLE_HEADER_SIZE);
}

// --- The controllers ---

void (*gBattlerSharedCompletion[MAX_BATTLERS_COUNT])(void);

// --- What every controller kind shares ---

UnusedControllerStruct gUnusedControllerStruct;

// A request that covers one field: the field and the bytes of its answer.
struct RequestField
{
    // A signed byte, so a field number in the table must not exceed 127.
    s8 field;   // -1: no field
    // How many low bytes of the value are answered, which may be fewer than the field has: the OT
    // id and the experience are answered with 3 bytes.
    u8 bytes;
};

#define NO_FIELD {-1, 0}
// Indexed by the request id in byte 1 of the command, for reading and for writing, so the order of
// the rows is part of the protocol. Rows without a field are either handled separately in the two
// switches or, like 13 to 16, have no answer. If REQUEST_COUNT grows without a new row, the extra
// row is zero, meaning field 0 and not "no field".
static const RequestField sRequestFields[REQUEST_COUNT] = {
    NO_FIELD,                                 // 0: the whole battle record
    {CRITTER_FIELD_SPECIES, 2},
    {CRITTER_FIELD_HELD_ITEM, 2},
    NO_FIELD,                                 // 3: moves and PP
    {CRITTER_FIELD_MOVE1, 2},
    {CRITTER_FIELD_MOVE2, 2},
    {CRITTER_FIELD_MOVE3, 2},
    {CRITTER_FIELD_MOVE4, 2},
    NO_FIELD,                                 // 8: PP and bonuses
    {CRITTER_FIELD_PP1, 1},
    {CRITTER_FIELD_PP2, 1},
    {CRITTER_FIELD_PP3, 1},
    {CRITTER_FIELD_PP4, 1},
    NO_FIELD,
    NO_FIELD,
    NO_FIELD,
    NO_FIELD,
    {CRITTER_FIELD_OT_ID, 3},
    {CRITTER_FIELD_EXPERIENCE, 3},
    {CRITTER_FIELD_HP_EV, 1},
    {CRITTER_FIELD_ATTACK_EV, 1},
    {CRITTER_FIELD_DEFENSE_EV, 1},
    {CRITTER_FIELD_SPEED_EV, 1},
    {CRITTER_FIELD_SP_ATTACK_EV, 1},
    {CRITTER_FIELD_SP_DEFENSE_EV, 1},
    {CRITTER_FIELD_FRIENDSHIP, 1},
    {CRITTER_FIELD_CRITTERPOX, 1},
    {CRITTER_FIELD_MET_LOCATION, 1},
    {CRITTER_FIELD_MET_LEVEL, 1},
    {CRITTER_FIELD_MET_GAME, 1},
    {CRITTER_FIELD_CRITTERBALL, 1},
    NO_FIELD,                                 // 31: all six IVs
    {CRITTER_FIELD_HP_IV, 1},
    {CRITTER_FIELD_ATTACK_IV, 1},
    {CRITTER_FIELD_DEFENSE_IV, 1},
    {CRITTER_FIELD_SPEED_IV, 1},
    {CRITTER_FIELD_SP_ATTACK_IV, 1},
    {CRITTER_FIELD_SP_DEFENSE_IV, 1},
    {CRITTER_FIELD_PERSONALITY, 4},
    {CRITTER_FIELD_CHECKSUM, 2},
    {CRITTER_FIELD_STATUS, 4},
    {CRITTER_FIELD_LEVEL, 1},
    {CRITTER_FIELD_HP, 2},
    {CRITTER_FIELD_MAX_HP, 2},
    {CRITTER_FIELD_ATTACK, 2},
    {CRITTER_FIELD_DEFENSE, 2},
    {CRITTER_FIELD_SPEED, 2},
    {CRITTER_FIELD_SP_ATTACK, 2},
    {CRITTER_FIELD_SP_DEFENSE, 2},
    {CRITTER_FIELD_COOL, 1},
    {CRITTER_FIELD_BEAUTY, 1},
    {CRITTER_FIELD_CUTE, 1},
    {CRITTER_FIELD_SMART, 1},
    {CRITTER_FIELD_TOUGH, 1},
    {CRITTER_FIELD_SHEEN, 1},
    {CRITTER_FIELD_COOL_RIBBON, 1},
    {CRITTER_FIELD_BEAUTY_RIBBON, 1},
    {CRITTER_FIELD_CUTE_RIBBON, 1},
    {CRITTER_FIELD_SMART_RIBBON, 1},
    {CRITTER_FIELD_TOUGH_RIBBON, 1},
};
#undef NO_FIELD

#define REQUEST_MOVES_PP_BATTLE 3
#define REQUEST_PP_DATA_BATTLE 8
#define REQUEST_ALL_IVS_BATTLE 31
// Four moves of 2 bytes, four PP bytes, the PP bonuses and one zero byte: 8 + 4 + 1 + 1.
#define MOVES_PP_ANSWER_SIZE 14
#define PP_DATA_ANSWER_SIZE 5
#define ALL_IVS_ANSWER_SIZE 6
#define NUM_IVS 6

static u32 Field(Critter *critter, s32 field)
{
    return GetCritterData3(critter, field, nullptr);
}

// Writes the value low byte first whatever the machine's byte order: 0x12345678 with 3 bytes
// becomes 78 56 34.
static void PutLow(u8 *dst, u32 value, u32 bytes)
{
    for (u32 i = 0; i < bytes; i++)
        dst[i] = (u8)(value >> (8 * i));
}

// Builds the whole battle record in a local and copies it out at the end, so dst needs no
// alignment, only room for sizeof(BattleCritter) bytes.
static void CopyAllBattle(Critter *critter, u8 *dst)
{
    BattleCritter answer;
    // Fields that are not filled below go out as zero instead of stack contents.
    memset(&answer, 0, sizeof(answer));
    answer.species = (u16)Field(critter, CRITTER_FIELD_SPECIES);
    answer.item = (u16)Field(critter, CRITTER_FIELD_HELD_ITEM);
    for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        answer.moves[i] = (u16)Field(critter, CRITTER_FIELD_MOVE1 + (s32)i);
        answer.pp[i] = (u8)Field(critter, CRITTER_FIELD_PP1 + (s32)i);
    }
    answer.ppBonuses = (u8)Field(critter, CRITTER_FIELD_PP_BONUSES);
    answer.friendship = (u8)Field(critter, CRITTER_FIELD_FRIENDSHIP);
    answer.experience = Field(critter, CRITTER_FIELD_EXPERIENCE);
    // An IV has five bits, 0 to 31; the mask keeps the value within that range.
    answer.hpIV = Field(critter, CRITTER_FIELD_HP_IV) & 0x1F;
    answer.attackIV = Field(critter, CRITTER_FIELD_ATTACK_IV) & 0x1F;
    answer.defenseIV = Field(critter, CRITTER_FIELD_DEFENSE_IV) & 0x1F;
    answer.speedIV = Field(critter, CRITTER_FIELD_SPEED_IV) & 0x1F;
    answer.spAttackIV = Field(critter, CRITTER_FIELD_SP_ATTACK_IV) & 0x1F;
    answer.spDefenseIV = Field(critter, CRITTER_FIELD_SP_DEFENSE_IV) & 0x1F;
    answer.isEgg = Field(critter, CRITTER_FIELD_IS_EGG) & 1;
    answer.abilityNum = Field(critter, CRITTER_FIELD_ABILITY_NUM) & 1;
    answer.personality = Field(critter, CRITTER_FIELD_PERSONALITY);
    answer.status1 = Field(critter, CRITTER_FIELD_STATUS);
    answer.level = (u8)Field(critter, CRITTER_FIELD_LEVEL);
    answer.hp = (u16)Field(critter, CRITTER_FIELD_HP);
    answer.maxHP = (u16)Field(critter, CRITTER_FIELD_MAX_HP);
    answer.attack = (u16)Field(critter, CRITTER_FIELD_ATTACK);
    answer.defense = (u16)Field(critter, CRITTER_FIELD_DEFENSE);
    answer.speed = (u16)Field(critter, CRITTER_FIELD_SPEED);
    answer.spAttack = (u16)Field(critter, CRITTER_FIELD_SP_ATTACK);
    answer.spDefense = (u16)Field(critter, CRITTER_FIELD_SP_DEFENSE);
    answer.otId = Field(critter, CRITTER_FIELD_OT_ID);
    // The nickname getter writes up to an egg's name with its end.
    u8 text[CRITTER_TEXT_CAPACITY + 4];
    // Filling the buffer with the end mark first means that a name is ended even if the getter
    // writes fewer characters. The second fill below removes the nickname before the OT name is
    // read.
    memset(text, EOS, sizeof(text));
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, text);
    // Ends the text at the longest nickname the record is meant to carry, before
    // StringCopy_Nickname runs over it.
    text[CRITTER_NAME_LENGTH] = EOS;
    StringCopy_Nickname(answer.nickname, text);
    memset(text, EOS, sizeof(text));
    GetCritterData3(critter, CRITTER_FIELD_OT_NAME, text);
    memcpy(answer.otName, text, sizeof(answer.otName));
    memcpy(dst, &answer, sizeof(answer));
}

// Writes the answer for one critter to dst and returns its size. Unknown ids and rows without a
// field return 0 and write nothing. SetCritterRequestFields reads the same layouts, so the two
// must change together.
u32 CopyCritterRequestAnswer(Critter *critter, const u8 *command, u8 *dst)
{
    u8 requestId = command[1];
    switch (requestId)
    {
    case REQUEST_ALL_BATTLE:
        CopyAllBattle(critter, dst);
        return sizeof(BattleCritter);
    case REQUEST_MOVES_PP_BATTLE:
        for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
        {
            // The moves take bytes 0 to 7 and the PP bytes 8 to 11, which leaves the bonuses at
            // 12.
            PutLow(dst + 2 * i, Field(critter, CRITTER_FIELD_MOVE1 + (s32)i), 2);
            dst[8 + i] = (u8)Field(critter, CRITTER_FIELD_PP1 + (s32)i);
        }
        dst[12] = (u8)Field(critter, CRITTER_FIELD_PP_BONUSES);
        dst[13] = 0;
        return MOVES_PP_ANSWER_SIZE;
    case REQUEST_PP_DATA_BATTLE:
        for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
            dst[i] = (u8)Field(critter, CRITTER_FIELD_PP1 + (s32)i);
        dst[4] = (u8)Field(critter, CRITTER_FIELD_PP_BONUSES);
        return PP_DATA_ANSWER_SIZE;
    case REQUEST_ALL_IVS_BATTLE:
        for (u32 i = 0; i < NUM_IVS; i++)
            dst[i] = (u8)Field(critter, CRITTER_FIELD_HP_IV + (s32)i);
        return ALL_IVS_ANSWER_SIZE;
    }
    if (requestId >= REQUEST_COUNT || sRequestFields[requestId].field < 0)
        return 0;
    const RequestField &entry = sRequestFields[requestId];
    PutLow(dst, Field(critter, entry.field), entry.bytes);
    return entry.bytes;
}

// SetCritterData takes a pointer and not a value, so the variable behind it must be as wide as the
// field. Set8, Set16 and Set32 provide that width; choosing one too narrow would let the setter
// read past the variable.
static void Set8(Critter *critter, s32 field, u8 value)
{
    SetCritterData(critter, field, &value);
}

static void Set16(Critter *critter, s32 field, u16 value)
{
    SetCritterData(critter, field, &value);
}

static void Set32(Critter *critter, s32 field, u32 value)
{
    SetCritterData(critter, field, &value);
}

// The reverse of CopyAllBattle, but not for every field: the nickname, OT name, OT id, egg mark
// and ability number in the record are ignored, so the critter keeps its own.
static void SetAllBattle(Critter *critter, const u8 *data)
{
    BattleCritter record;
    // The payload starts at byte 3 of the command and may not be aligned for the struct, so it is
    // copied rather than read through a cast pointer.
    memcpy(&record, data, sizeof(record));
    Set16(critter, CRITTER_FIELD_SPECIES, record.species);
    Set16(critter, CRITTER_FIELD_HELD_ITEM, record.item);
    for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        Set16(critter, CRITTER_FIELD_MOVE1 + (s32)i, record.moves[i]);
        Set8(critter, CRITTER_FIELD_PP1 + (s32)i, record.pp[i]);
    }
    Set8(critter, CRITTER_FIELD_PP_BONUSES, record.ppBonuses);
    Set8(critter, CRITTER_FIELD_FRIENDSHIP, record.friendship);
    Set32(critter, CRITTER_FIELD_EXPERIENCE, record.experience);
    Set8(critter, CRITTER_FIELD_HP_IV, (u8)record.hpIV);
    Set8(critter, CRITTER_FIELD_ATTACK_IV, (u8)record.attackIV);
    Set8(critter, CRITTER_FIELD_DEFENSE_IV, (u8)record.defenseIV);
    Set8(critter, CRITTER_FIELD_SPEED_IV, (u8)record.speedIV);
    Set8(critter, CRITTER_FIELD_SP_ATTACK_IV, (u8)record.spAttackIV);
    Set8(critter, CRITTER_FIELD_SP_DEFENSE_IV, (u8)record.spDefenseIV);
    Set32(critter, CRITTER_FIELD_PERSONALITY, record.personality);
    Set32(critter, CRITTER_FIELD_STATUS, record.status1);
    Set8(critter, CRITTER_FIELD_LEVEL, record.level);
    Set16(critter, CRITTER_FIELD_HP, record.hp);
    Set16(critter, CRITTER_FIELD_MAX_HP, record.maxHP);
    Set16(critter, CRITTER_FIELD_ATTACK, record.attack);
    Set16(critter, CRITTER_FIELD_DEFENSE, record.defense);
    Set16(critter, CRITTER_FIELD_SPEED, record.speed);
    Set16(critter, CRITTER_FIELD_SP_ATTACK, record.spAttack);
    Set16(critter, CRITTER_FIELD_SP_DEFENSE, record.spDefense);
}

// Writes one request's payload into a critter. The payload follows three bytes: the command, the
// request id and the party mask. Unknown ids and rows without a field change nothing.
void SetCritterRequestFields(Critter *critter, const u8 *command)
{
    u8 requestId = command[1];
    const u8 *data = command + 3;
    switch (requestId)
    {
    case REQUEST_ALL_BATTLE:
        SetAllBattle(critter, data);
        return;
    case REQUEST_MOVES_PP_BATTLE:
        for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
        {
            // Moves arrive low byte first: bytes 0x21 0x01 give move 0x0121.
            Set16(critter, CRITTER_FIELD_MOVE1 + (s32)i, (u16)(data[2 * i] | (data[2 * i + 1] << 8)));
            SetCritterData(critter, CRITTER_FIELD_PP1 + (s32)i, &data[8 + i]);
        }
        SetCritterData(critter, CRITTER_FIELD_PP_BONUSES, &data[12]);
        return;
    case REQUEST_PP_DATA_BATTLE:
        for (u32 i = 0; i < MAX_CRITTER_MOVES; i++)
            SetCritterData(critter, CRITTER_FIELD_PP1 + (s32)i, &data[i]);
        SetCritterData(critter, CRITTER_FIELD_PP_BONUSES, &data[4]);
        return;
    case REQUEST_ALL_IVS_BATTLE:
        for (u32 i = 0; i < NUM_IVS; i++)
            SetCritterData(critter, CRITTER_FIELD_HP_IV + (s32)i, &data[i]);
        return;
    }
    if (requestId >= REQUEST_COUNT || sRequestFields[requestId].field < 0)
        return;
    // The field's own width is read from the payload; the slot's 512 bytes
    // always hold it.
    SetCritterData(critter, sRequestFields[requestId].field, data);
}

// The battler's own party index, or -1 (with a line) when it is no slot.
static s32 OwnPartyIndex(const char *who)
{
    u8 index = gBattlerPartyIndexes[gActiveBattler % MAX_BATTLERS_COUNT];
    if (index >= PARTY_SIZE)
    {
        fprintf(stderr, "battle: %s request refused: party index %u is no slot\n", who, (unsigned)index);
        return -1;
    }
    return index;
}

// Answers a read request for the active battler. Mask 0 means its own party slot; otherwise each
// set bit names a slot and the answers are packed in slot order with nothing to tell them apart.
// Mask 5 with a 2-byte request gives 4 bytes, slot 0 and then slot 2.
void HandleGetCritterRequest(Critter *party, const char *who)
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    const u8 *command = gBattleBufferA[battler];
    u8 answers[BATTLE_TRANSFER_DATA_SIZE];
    u8 one[sizeof(BattleCritter)];
    u32 size = 0;
    u8 mask = command[2];
    if (mask == 0)
    {
        s32 index = OwnPartyIndex(who);
        if (index >= 0)
            size = CopyCritterRequestAnswer(&party[index], command, answers);
    }
    else
    {
        for (u32 slot = 0; slot < PARTY_SIZE; slot++)
        {
            if (!(mask & (1u << slot)))
                continue;
            // Each answer is built in its own buffer first, because its size is known only
            // afterwards; one that does not fit then leaves the collected answers untouched.
            u32 n = CopyCritterRequestAnswer(&party[slot], command, one);
            if (size + n > sizeof(answers))
            {
                // Only whole answers go out: the rest does not fit.
                fprintf(stderr, "battle: %s request %u cut after %u bytes: the answers pass %u bytes\n", who,
                        (unsigned)command[1], (unsigned)size, (unsigned)sizeof(answers));
                break;
            }
            memcpy(answers + size, one, n);
            size += n;
        }
    }
    // Sent even when the size is 0 after a refused slot or an unknown request, so that each
    // request gets a reply.
    BtlController_EmitDataTransfer(BUFFER_B, (u16)size, answers);
}

// The writing counterpart of HandleGetCritterRequest, with the same meaning of the mask. Every
// chosen slot receives the same payload, and afterEach, which may be null, runs after each slot
// written. No reply is sent.
void HandleSetCritterRequest(Critter *party, const char *who, void (*afterEach)(Critter *critter))
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    const u8 *command = gBattleBufferA[battler];
    u8 mask = command[2];
    if (mask == 0)
    {
        s32 index = OwnPartyIndex(who);
        if (index < 0)
            return;
        SetCritterRequestFields(&party[index], command);
        if (afterEach != nullptr)
            afterEach(&party[index]);
        return;
    }
    for (u32 slot = 0; slot < PARTY_SIZE; slot++)
    {
        if (!(mask & (1u << slot)))
            continue;
        SetCritterRequestFields(&party[slot], command);
        if (afterEach != nullptr)
            afterEach(&party[slot]);
    }
}

// The raw range of the command, or false (with a line) when it leaves the
// record or the battler has no slot.
static bool RawRange(const char *who, s32 *index, u32 *offset, u32 *count)
{
    // Byte 1 is the first byte of the range and byte 2 its length.
    const u8 *command = gBattleBufferA[gActiveBattler % MAX_BATTLERS_COUNT];
    *offset = command[1];
    *count = command[2];
    *index = OwnPartyIndex(who);
    if (*index < 0)
        return false;
    // A range that ends exactly at the record's end is allowed. Both values come from single
    // bytes, so the sum is at most 510 and cannot overflow.
    if (*offset + *count > CRITTER_RECORD_SIZE)
    {
        fprintf(stderr, "battle: %s raw request refused: bytes %u..%u pass the %u-byte record\n", who,
                (unsigned)*offset, (unsigned)(*offset + *count), (unsigned)CRITTER_RECORD_SIZE);
        return false;
    }
    return true;
}

// The raw requests treat a Critter as plain bytes and check the range against CRITTER_RECORD_SIZE,
// so the two sizes must agree.
static_assert(sizeof(Critter) == CRITTER_RECORD_SIZE);

void HandleGetRawCritterRequest(Critter *party, const char *who)
{
    s32 index;
    u32 offset, count;
    if (!RawRange(who, &index, &offset, &count))
    {
        // A refused request is still answered, with zero bytes, so the requester gets its reply.
        static const u8 sNothing[1] = {0};
        BtlController_EmitDataTransfer(BUFFER_B, 0, sNothing);
        return;
    }
    const u8 *record = (const u8 *)&party[index];
    BtlController_EmitDataTransfer(BUFFER_B, (u16)count, record + offset);
}

// Writes bytes straight into the stored record without going through SetCritterData, so the range
// must hold the values in the record's own storage form. A refused range changes nothing and, as
// for any raw write, no reply is sent.
void HandleSetRawCritterRequest(Critter *party, const char *who)
{
    s32 index;
    u32 offset, count;
    if (!RawRange(who, &index, &offset, &count))
        return;
    u8 *record = (u8 *)&party[index];
    memcpy(record + offset, gBattleBufferA[gActiveBattler % MAX_BATTLERS_COUNT] + 3, count);
}

// --- The move animation, the same on both sides ---

#define MOVE_ANIM_SUBST_TO_CRITTER 5
#define MOVE_ANIM_CRITTER_TO_SUBST 6

// The steps of the move animation; with multiHitRule the substitute is left
// once for the hits of one move and returned after the last.
static void DoMoveAnimationSteps(void (*completed)(void), bool multiHitRule)
{
    // Called repeatedly as the battler's controller. animationState keeps the place between calls:
    // 0 takes the substitute away, 1 starts the move, 2 runs its script and brings the substitute
    // back, 3 waits for that and completes. Each call does one step at most.
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    const u8 *cmd = gBattleBufferA[battler];
    u16 move = (u16)(cmd[1] | (cmd[2] << 8));
    // Without the rule the count is 0, which passes the test for values below 2 in step 2, so the
    // substitute returns after every animation.
    u8 multihit = multiHitRule ? cmd[11] : 0;
    BattleSpriteInfo *info = &gBattleSpritesDataPtr->battlerData[battler];
    BattleHealthboxInfo *box = &gBattleSpritesDataPtr->healthBoxesData[battler];
    switch (box->animationState)
    {
    case 0:
        // flag_x8 remembers that the substitute has already been taken away for this move, so
        // later hits do not launch that animation again.
        if (info->behindSubstitute && (!multiHitRule || !info->flag_x8))
        {
            if (multiHitRule)
                info->flag_x8 = 1;
            InitAndLaunchSpecialAnimation(battler, battler, battler, MOVE_ANIM_SUBST_TO_CRITTER);
        }
        box->animationState = 1;
        break;
    case 1:
        if (!box->specialAnimActive)
        {
            SetBattlerSpriteAffineMode(0);
            DoMoveAnim(move);
            box->animationState = 2;
        }
        break;
    case 2:
        if (gAnimScriptCallback != nullptr)
            gAnimScriptCallback();
        // Tested after the callback, so a script that ends during this call is noticed at once.
        if (!gAnimScriptActive)
        {
            SetBattlerSpriteAffineMode(1);
            // A count below 2 marks the last hit. With counts 3, 2, 1 the substitute goes away on
            // the first hit and comes back after the third, when flag_x8 is cleared for the next
            // move.
            if (info->behindSubstitute && multihit < 2)
            {
                InitAndLaunchSpecialAnimation(battler, battler, battler, MOVE_ANIM_CRITTER_TO_SUBST);
                if (multiHitRule)
                    info->flag_x8 = 0;
            }
            box->animationState = 3;
        }
        break;
    case 3:
        if (!box->specialAnimActive)
        {
            CopyAllBattleSpritesInvisibilities();
            TrySetBehindSubstituteSpriteBit(battler, move);
            // Reset before completed() runs, so that whatever the completion starts finds the
            // state at step 0.
            box->animationState = 0;
            completed();
        }
        break;
    }
}

void BtlController_DoMoveAnimation(void (*completed)(void))
{
    DoMoveAnimationSteps(completed, true);
}

// For controllers that treat each hit on its own: byte 11 of the command and flag_x8 are not used.
void BtlController_DoMoveAnimationAlone(void (*completed)(void))
{
    DoMoveAnimationSteps(completed, false);
}

// While the battler's sound effect plays this returns without completing, so the command stays in
// the buffer and the controller can try again on its next run.
void BtlController_HandleMoveAnimation(void (*completed)(void), void (*animate)(void))
{
    if (IsBattleSEPlaying(gActiveBattler % MAX_BATTLERS_COUNT))
        return;
    BtlController_HandleMoveAnimationAtOnce(completed, animate);
}

// Unpacks the move command into the animation globals and installs animate as the controller. All
// numbers are low byte first: move at 1, turn at 3, power at 4, damage at 6, friendship at 10,
// weather at 12. Byte 11 is left for DoMoveAnimationSteps.
void BtlController_HandleMoveAnimationAtOnce(void (*completed)(void), void (*animate)(void))
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    u8 *cmd = gBattleBufferA[battler];
    u16 move = (u16)(cmd[1] | (cmd[2] << 8));
    gAnimMoveTurn = cmd[3];
    gAnimMovePower = (u16)(cmd[4] | (cmd[5] << 8));
    // Put together as unsigned so that shifting the top byte cannot overflow a signed value; the
    // cast then brings back the sign, so FF FF FF FF gives -1.
    gAnimMoveDmg = (s32)((u32)cmd[6] | ((u32)cmd[7] << 8) | ((u32)cmd[8] << 16) | ((u32)cmd[9] << 24));
    gAnimFriendship = cmd[10];
    gWeatherMoveAnim = (u16)(cmd[12] | (cmd[13] << 8));
    // Points into the command buffer and copies nothing, so it holds this move's data only until
    // the next command overwrites the battler's buffer A.
    gAnimDisableStructPtr = (DisableStruct *)&cmd[16];
    gTransformedPersonalities[battler] = gAnimDisableStructPtr->transformedCritterPersonality;
    if (IsMoveWithoutAnimation(move, gAnimMoveTurn))
    {
        completed();
        return;
    }
    // The steps must begin at 0 on the first call of animate, whatever the last animation left
    // here.
    gBattleSpritesDataPtr->healthBoxesData[battler].animationState = 0;
    gBattlerControllerFuncs[battler] = animate;
}

// --- The hit animation: the battler's picture blinks, the same on both sides ---

void BtlController_DoHitAnimBlink(void (*completed)(void))
{
    u8 id = gBattlerSpriteIds[gActiveBattler % MAX_BATTLERS_COUNT];
    Sprite *sprite = id < MAX_SPRITES ? &gSprites[id] : nullptr;
    // If the sprite is gone the blink still has to clear gDoingBattleAnim and complete, or the
    // battle would keep waiting for it.
    if (sprite == nullptr)
    {
        gDoingBattleAnim = FALSE;
        completed();
        return;
    }
    if (sprite->data[1] == 32)
    {
        sprite->invisible = FALSE;
        sprite->data[1] = 0;
        gDoingBattleAnim = FALSE;
        completed();
        return;
    }
    // data[1] counts the calls. The picture switches at 0, 4, 8 and so on up to 28, eight times in
    // all, and the call that finds 32 shows it again and completes.
    if (sprite->data[1] % 4 == 0)
        sprite->invisible ^= 1;
    sprite->data[1]++;
}

void BtlController_HandleHitAnimation(void (*completed)(void), void (*blink)(void))
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    u8 id = gBattlerSpriteIds[battler];
    Sprite *sprite = id < MAX_SPRITES ? &gSprites[id] : nullptr;
    // A missing or hidden picture cannot blink, so the command completes at once without setting
    // gDoingBattleAnim.
    if (sprite == nullptr || sprite->invisible)
    {
        completed();
        return;
    }
    gDoingBattleAnim = TRUE;
    // The blink counts from this value, so it has to be zero before the blink controller first
    // runs.
    sprite->data[1] = 0;
    DoHitAnimHealthboxEffect(battler);
    gBattlerControllerFuncs[battler] = blink;
}

// --- Status, table animations, summary and visibility, the same on both sides ---

void BtlController_HandleStatusAnimation(void (*wait)(void))
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    if (IsBattleSEPlaying(battler))
        return;
    const u8 *cmd = gBattleBufferA[battler];
    // The 32-bit status is sent low byte first in bytes 2 to 5; byte 1 is passed on as the
    // animation's first argument.
    u32 status = (u32)cmd[2] | ((u32)cmd[3] << 8) | ((u32)cmd[4] << 16) | ((u32)cmd[5] << 24);
    InitAndLaunchChosenStatusAnimation(cmd[1], status);
    gBattlerControllerFuncs[battler] = wait;
}

void BtlController_HandleBattleAnimation(void (*completed)(void), void (*wait)(void))
{
    if (IsBattleSEPlaying(gActiveBattler % MAX_BATTLERS_COUNT))
        return;
    BtlController_HandleBattleAnimationAtOnce(completed, wait);
}

// Byte 1 names the table animation and bytes 2 and 3 hold its argument. A true result from the
// launch completes the command here; otherwise the wait controller takes over and has to complete
// it.
void BtlController_HandleBattleAnimationAtOnce(void (*completed)(void), void (*wait)(void))
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    const u8 *cmd = gBattleBufferA[battler];
    u16 argument = (u16)(cmd[2] | (cmd[3] << 8));
    if (TryHandleLaunchBattleTableAnimation(battler, battler, battler, cmd[1], argument))
        completed();
    else
        gBattlerControllerFuncs[battler] = wait;
}

#define SPECIAL_ANIM_CRITTER_TO_BALL 1

void BtlController_HandleReturnCritterToBall(void (*wait)(void))
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_CRITTER_TO_BALL);
    gBattlerControllerFuncs[battler] = wait;
}

void BtlController_FreeSpriteAfterReturnToBall(void (*completed)(void))
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    // The ball animation still uses the sprite, so nothing is released until it has ended; the
    // controller calls this again until then.
    if (gBattleSpritesDataPtr->healthBoxesData[battler].specialAnimActive)
        return;
    u8 spriteId = gBattlerSpriteIds[battler];
    if (spriteId < MAX_SPRITES)
    {
        // Frees the matrix while the sprite is still there to say which one it uses, and only then
        // destroys the sprite.
        FreeSpriteOamMatrix(&gSprites[spriteId]);
        DestroySprite(&gSprites[spriteId]);
    }
    SetHealthboxSpriteInvisible(gHealthboxSpriteIds[battler]);
    completed();
}

void BtlController_DrawPartyStatusSummaryAtOnce(void (*completed)(void))
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    const u8 *cmd = gBattleBufferA[battler];
    // With byte 1 set, the player's side draws nothing and completes at once; only the opponent's
    // side shows its summary in that case.
    if (cmd[1] != 0 && GetBattlerSide(battler) == B_SIDE_PLAYER)
    {
        completed();
        return;
    }
    gBattleSpritesDataPtr->healthBoxesData[battler].partyStatusSummaryShown = TRUE;
    HpAndStatus party[PARTY_SIZE];
    // The party's HP and status entries start at byte 4. Copying them gives the sprite function an
    // aligned array that does not depend on the command buffer.
    memcpy(party, cmd + 4, sizeof(party));
    gBattlerStatusSummaryTaskId[battler] = CreatePartyStatusSummarySprites(battler, party, cmd[1], cmd[2]);
    completed();
}

// Hands the summary's task over to the hiding function, which works on in later frames. Nothing
// happens if no summary is shown. There is no completion here, so the calling controller has to
// see to that.
void BtlController_HidePartyStatusSummary(void)
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    if (gBattleSpritesDataPtr != nullptr && gBattleSpritesDataPtr->healthBoxesData[battler].partyStatusSummaryShown)
    {
        u8 taskId = gBattlerStatusSummaryTaskId[battler];
        if (taskId < NUM_TASKS)
            gTasks[taskId].func = Task_HidePartyStatusSummary;
    }
}

void BtlController_EndBouncesOnStandby(void (*completed)(void))
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    // Values 0 and 1 stop both the health box and the critter from bouncing; higher values leave
    // them moving. The command completes either way.
    if (gBattleBufferA[battler][1] <= 1)
    {
        EndBounceEffect(battler, BOUNCE_HEALTHBOX);
        EndBounceEffect(battler, BOUNCE_CRITTER);
    }
    completed();
}

void BtlController_EndBattleFadingOut(void (*completed)(void))
{
    // The outcome comes from the command, so each machine that receives it stores the same result.
    gBattleOutcome = gBattleBufferA[gActiveBattler % MAX_BATTLERS_COUNT][1];
    FadeOutMapMusic(5);
    BeginFastPaletteFade(FAST_FADE_OUT_TO_BLACK);
    // Completes as soon as the music and screen fades have been started; it does not wait for them
    // to end.
    completed();
}

// The sprite takes the command's mark and the presentation record copies it.
void BtlController_SetSpriteInvisibility(void)
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    u8 spriteId = gBattlerSpriteIds[battler];
    if (IsBattlerSpritePresent(battler) && spriteId < MAX_SPRITES)
    {
        // Only bit 0 of the byte counts: 1 and 3 hide the sprite, 0 and 2 show it. The sprite has
        // to be set before CopyBattleSpriteInvisibility, or the old state would be recorded.
        gSprites[spriteId].invisible = gBattleBufferA[battler][1] & 1;
        CopyBattleSpriteInvisibility(battler);
    }
}
