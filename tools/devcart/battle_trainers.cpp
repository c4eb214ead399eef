// The battle content's trainers and AI: the route's trainer with its three
// creatures (the last one of those only its edition's grass holds), the
// pair who battle two on two, the prize money of the trainer classes, and
// the AI scripts trainers think with (assembled with the AI assembler): one
// that drops moves that cannot work, one that favours the strong hits; and
// the safari creature's, which flees or watches.
#include "battle_content.h"

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_ai_script_asm.h"
#include "battle/battle_ai_script_commands.h"
#include "battle/battle_message.h"
#include "battle/battle_script_commands.h"
#include "constants/battle.h"
#include "devcart.h"
#include "pc_fatal.h"

namespace devcart_battle {

// The AI script a safari battle runs (its flag is bit 30 of the AI flags).
constexpr u32 kSafariAiScript = 30;

void InstallTrainers(int edition)
{
    memset(gTrainers, 0, sizeof(gTrainers));
    Trainer &t = gTrainers[DEVCART_ROUTE_TRAINER];
    t.partyFlags = TRAINER_PARTY_FLAG_CUSTOM_MOVES;
    t.trainerClass = DEVCART_TRAINER_CLASS_HIKER;
    t.encounterMusic_gender = 0;
    t.trainerPic = DEVCART_TRAINER_PIC_HIKER;
    PutText(t.trainerName, "ODELL", "the route's trainer");
    t.doubleBattle = FALSE;
    t.aiFlags = 0x3;   // the first two AI scripts
    t.partySize = 3;
    // Its fire creature takes grass hits at half and answers them with a
    // fire move: when the lead is hit by grass, the AI's switch rules may
    // send it in. The last creature's level sets the prize.
    const TrainerCritterNoItemCustomMoves kestrel[3] = {
        {0, 7, 0, 4, {14, 0, 0, 0}},    // VOLTWREN
        {0, 5, 0, 2, {5, 16, 2, 0}},    // FLINTAIL
        {0, 6, 0, 5, {1, 15, 0, 0}},    // CRAGNUB
    };
    const TrainerCritterNoItemCustomMoves linnet[3] = {
        {0, 7, 0, 4, {14, 0, 0, 0}},    // VOLTWREN
        {0, 5, 0, 2, {5, 16, 2, 0}},    // FLINTAIL
        {0, 6, 0, 8, {2, 18, 0, 0}},    // GLOAMKIT
    };
    const TrainerCritterNoItemCustomMoves(&party)[3] = edition == DEVCART_LINNET ? linnet : kestrel;
    // The party's entries live in the last trainer records, which no
    // trainer id names: the table is the only trainer data the pack carries.
    // The 42 bytes cross two records' party addresses; laid from byte 38 of
    // the fourth record from the end, those words hold the first entry's
    // zero inborn values and the last one's empty third and fourth moves,
    // so they name no party.
    constexpr u32 kAt = 38;
    u8 *store = (u8 *)&gTrainers[TRAINERS_COUNT - 4] + kAt;
    static_assert(kAt + sizeof(party) <= 4 * sizeof(Trainer));
    memcpy(store, party, sizeof(party));
    for (u32 r = TRAINERS_COUNT - 4; r < TRAINERS_COUNT; r++)
        if (gTrainers[r].party != 0)
            PcFatal("devcart: the route trainer's party covers trainer record %u's party address", r);
    t.party = PcAddrOf(store);

    // The pair battles two on two; its party lies in the second record
    // from the end.
    Trainer &pair = gTrainers[DEVCART_ROUTE_PAIR];
    pair.partyFlags = TRAINER_PARTY_FLAG_CUSTOM_MOVES;
    pair.trainerClass = DEVCART_TRAINER_CLASS_PAIR;
    pair.encounterMusic_gender = 0;
    pair.trainerPic = DEVCART_TRAINER_PIC_HIKER;
    PutText(pair.trainerName, "IVY AND ROE", "the route's pair");
    pair.doubleBattle = TRUE;
    pair.aiFlags = 0x1;
    pair.partySize = 2;
    const TrainerCritterNoItemCustomMoves pairParty[2] = {
        {0, 5, 0, 7, {1, 3, 0, 0}},   // BURROWEE
        {0, 5, 0, 3, {1, 6, 0, 0}},   // DRIPPUP
    };
    Trainer &pairStore = gTrainers[TRAINERS_COUNT - 2];
    memcpy(&pairStore, pairParty, sizeof(pairParty));
    pair.party = PcAddrOf(&pairStore);

    // Prize money: four times the last creature's level times the class's
    // rate; a class without a row pays the end row's rate.
    memset(gTrainerMoneyTable, 0, sizeof(gTrainerMoneyTable));
    gTrainerMoneyTable[0] = TrainerMoney{DEVCART_TRAINER_CLASS_HIKER, 8};
    gTrainerMoneyTable[1] = TrainerMoney{DEVCART_TRAINER_CLASS_PAIR, 6};
    gTrainerMoneyTable[2] = TrainerMoney{TRAINER_MONEY_END, 5};
}

void InstallAi()
{
    memset(gBattleAI_ScriptsTable, 0, sizeof(gBattleAI_ScriptsTable));
    memset(gBattleAI_Scripts, 0, sizeof(gBattleAI_Scripts));
    ScriptAsm a;
    ScriptAsmBegin(&a, gBattleAI_Scripts, sizeof(gBattleAI_Scripts), "devcart ai");
    // Script 0: a move without effect on the target, or a condition on a
    // target that has one, scores down.
    ScriptAsmLabel(&a, "check");
    AI_if_type_effectiveness(&a, 0, ScrLabel("useless"));
    AI_if_effect(&a, 1, ScrLabel("condition"));
    AI_if_effect(&a, 66, ScrLabel("condition"));
    AI_if_effect(&a, 67, ScrLabel("condition"));
    AI_end(&a);
    ScriptAsmLabel(&a, "condition");
    AI_if_status(&a, 0, 0xFF, ScrLabel("useless"));
    AI_end(&a);
    ScriptAsmLabel(&a, "useless");
    AI_score(&a, -10);
    AI_end(&a);
    // Script 1: a super-effective hit scores up, now and then.
    ScriptAsmLabel(&a, "strong");
    AI_if_type_effectiveness(&a, 80, ScrLabel("good"));
    AI_end(&a);
    ScriptAsmLabel(&a, "good");
    AI_if_random_less_than(&a, 80, ScrLabel("skip"));
    AI_score(&a, 2);
    ScriptAsmLabel(&a, "skip");
    AI_end(&a);
    // Script 30, a safari's creature: it flees by the safari's odds or
    // else watches; it never attacks.
    ScriptAsmLabel(&a, "safari");
    AI_if_random_safari_flee(&a, ScrLabel("flee"));
    AI_watch(&a);
    AI_end(&a);
    ScriptAsmLabel(&a, "flee");
    AI_flee(&a);
    AI_end(&a);
    // The rest: nothing.
    ScriptAsmLabel(&a, "none");
    AI_end(&a);
    ScriptAsmFinish(&a);
    PcAddr none = ScriptAsmLabelAddr(&a, "none");
    for (PcAddr &entry : gBattleAI_ScriptsTable)
        entry = none;
    gBattleAI_ScriptsTable[0] = ScriptAsmLabelAddr(&a, "check");
    gBattleAI_ScriptsTable[1] = ScriptAsmLabelAddr(&a, "strong");
    gBattleAI_ScriptsTable[kSafariAiScript] = ScriptAsmLabelAddr(&a, "safari");
}

}   // namespace devcart_battle
