// Fuzz target for what a union room partner sends: the input is a partner's
// trainer card block, then frames of a received command (its command word
// and three data words, seen as the partner's request and as its answer),
// each with the room's state (waiting for an answer, for the request, or for
// the contact data) and the room's own activity. What must hold:
// a request is kept only when it is one the room knows (a trade naming a
// species of the table and a level up to 100); an answer only when it is
// accept or decline; the room never leaves its states; the card summary ends
// every text inside its buffer and shows a colour text of the five.
#include <cstddef>
#include <cstring>

#include "constants/characters.h"
#include "critter/critter_info.h"
#include "frontend/trainer_card.h"
#include "fuzz_common.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/union_room.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "system/save_blocks.h"

namespace {

constexpr size_t kCard = 100;
constexpr size_t kFrame = 9;
constexpr size_t kFrames = 64;
const u16 kKnown[] = {0x40, 0x41, 0x44, 0x45, 0x48, 0x51, 0x52, 0x53, 0x00};
const u8 kStates[3] = {UR_STATE_WAIT_FOR_RESPONSE_TO_REQUEST, UR_STATE_HANDLE_CONTACT_DATA,
                       UR_STATE_WAIT_FOR_CONTACT_DATA};

bool KnownRequest(const u16 *r)
{
    switch (r[0])
    {
    case 0:
    case IN_UNION_ROOM:
    case IN_UNION_ROOM | ACTIVITY_BATTLE_SINGLE:
    case IN_UNION_ROOM | ACTIVITY_CHAT:
    case IN_UNION_ROOM | ACTIVITY_CARD:
        return true;
    case IN_UNION_ROOM | ACTIVITY_TRADE:
        return r[1] >= 1 && r[1] <= SPECIES_EGG && r[2] <= MAX_LEVEL;
    }
    return false;
}

bool EndsWithin(const u8 *text, size_t size)
{
    return memchr(text, EOS, size) != nullptr;
}

WirelessLink_URoom *MakeRoom()
{
    WirelessLink_URoom *uroom = static_cast<WirelessLink_URoom *>(AllocZeroed(sizeof(WirelessLink_URoom)));
    FuzzRequire(uroom != nullptr, "no room record");
    uroom->playerList = static_cast<WlxPlayerList *>(AllocZeroed(UR_ROOM_PLAYERS * sizeof(WlxPlayer)));
    uroom->spawnPlayer = static_cast<WlxPlayerList *>(AllocZeroed(sizeof(WlxPlayer)));
    uroom->incomingChildList = static_cast<WlxIncomingPlayerList *>(AllocZeroed(sizeof(WlxIncomingPlayerList)));
    uroom->incomingParentList = static_cast<WlxIncomingPlayerList *>(AllocZeroed(sizeof(WlxIncomingPlayerList)));
    FuzzRequire(uroom->playerList && uroom->spawnPlayer && uroom->incomingChildList && uroom->incomingParentList,
                "no room lists");
    ClearWlxPlayerList(uroom->playerList->players, UR_ROOM_PLAYERS);
    ClearWlxPlayerList(uroom->spawnPlayer->players, 1);
    uroom->searchTaskId = TASK_NONE;
    return uroom;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    u8 input[kCard + kFrames * kFrame] = {};
    size_t used = size < sizeof(input) ? size : sizeof(input);
    memcpy(input, data, used);
    size_t frames = used > kCard ? (used - kCard) / kFrame : 0;

    // The five colour texts: a digit each.
    for (u32 f = 0; f < 5; f++)
    {
        u8 *text = sText_CardColor + f * UR_TEXT_CAPACITY;
        text[0] = (u8)(CHAR_0 + f);
        text[1] = EOS;
    }
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    InitHeap(gHeap, HEAP_SIZE);
    ResetTasks();
    gWirelessCommType = 0;
    gReceivedRemoteLinkPlayers = 1;
    memset(gRecvCmds, 0, sizeof(gRecvCmds));
    memset(gBlockRecvBuffer, 0, sizeof(gBlockRecvBuffer));
    memcpy(gBlockRecvBuffer[1], input, kCard);
    sURoom = MakeRoom();
    u8 taskId = CreateTask(Task_RunUnionRoom, 10);
    FuzzRequire(taskId != TASK_NONE, "no room task");

    for (size_t f = 0; f < frames; f++)
    {
        // A frame: the state and whether the command is a packet, the first
        // data word (mostly one the room knows, else raw), two raw words and
        // the room's own activity.
        const u8 *frame = input + kCard + f * kFrame;
        u16 words[4];
        words[0] = (frame[0] & 4) == 0 ? (u16)WLXCMD_PACKET : (u16)(frame[2] | frame[3] << 8);
        words[1] = frame[1] < 224 ? kKnown[frame[1] % sizeof(kKnown) / sizeof(kKnown[0])]
                                  : (u16)(frame[1] << 8 | frame[2]);
        words[2] = (u16)(frame[4] | frame[5] << 8);
        words[3] = (u16)(frame[6] | frame[7] << 8);
        sURoom->state = kStates[frame[0] % 3];
        sPlayerCurrActivity = (u8)(IN_UNION_ROOM | (frame[8] & 0x3F));
        for (u8 p : {0, 1})
            memcpy(gRecvCmds[p], words, sizeof(words));
        RunTasks();
        FuzzRequire(sURoom != nullptr && gTasks[taskId].isActive, "the room ended");
        FuzzRequire(KnownRequest(sURoom->recvActivityRequest), "an unknown request was kept");
        u16 answer = sURoom->partnerYesNoResponse;
        FuzzRequire(answer == 0 || answer == ACTIVITY_ACCEPT || answer == ACTIVITY_DECLINE,
                    "an unknown answer was kept");
        FuzzRequire(sURoom->state <= UR_STATE_CANCEL_REGISTRATION, "the room left its states");
        FuzzRequire(EndsWithin(gStringVar4, sizeof(gStringVar4)), "the room's text does not end");
    }

    ViewURoomPartnerTrainerCard(gStringVar4, sURoom, input[kCard - 1] & 1);
    TrainerCard card;
    memcpy(&card, input, sizeof(card));
    u8 stars = card.plmo.stars < 5 ? card.plmo.stars : 0;
    FuzzRequire(sURoom->trainerCardColorStrBuffer[0] == CHAR_0 + stars &&
                    sURoom->trainerCardColorStrBuffer[1] == EOS,
                "the card's colour is not one of the five");
    for (const auto &row : sURoom->trainerCardStrBuffer)
        FuzzRequire(EndsWithin(row, sizeof(row)), "a card text does not end inside its buffer");
    FuzzRequire(EndsWithin(sURoom->trainerCardMsgStrBuffer, sizeof(sURoom->trainerCardMsgStrBuffer)),
                "the card's second page does not end");
    FuzzRequire(EndsWithin(gStringVar4, sizeof(gStringVar4)), "the card summary does not end");

    DestroyTask(taskId);
    sURoom = nullptr;
    gReceivedRemoteLinkPlayers = 0;
    return 0;
}
