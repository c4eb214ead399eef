// Fuzz target for mystery event scripts received from a gift server: the
// input is the script, loaded into the script buffer at the base its first
// words may state. A script that would run a field script is passed over:
// those run the whole event script engine, which is not this reader. The
// status always ends 0-3, and the party changes only by a sound creature
// record joining it: the creatures there before stay as they were.
#include <cstring>

#include "constants/characters.h"
#include "critter/critter.h"
#include "fuzz_common.h"
#include "frontend/start_menu.h"
#include "multiplayer/mystery_event_script.h"
#include "party/critter_storage.h"
#include "script/script.h"
#include "system/save_blocks.h"

static void EndText(u8 *text)
{
    text[0] = EOS;
}

// Operand bytes of each command; the language has no jumps, so a walk from
// the start meets every command the script can run.
static const u8 kOperandBytes[MEVENT_COMMAND_COUNT] = {0, 16, 0, 5, 1, 4, 11, 4, 2, 0, 1, 0, 4, 4, 0, 12, 12};

static bool RunsFieldScript(const u8 *data, size_t size)
{
    for (size_t at = 0; at < size;)
    {
        u8 op = data[at];
        if (op >= MEVENT_COMMAND_COUNT || op == MEVENT_OP_END)
            return false;
        if (op == MEVENT_OP_RUNSCRIPT)
            return true;
        at += 1 + kOperandBytes[op];
    }
    return false;
}

static Critter PartyCritter(u16 species)
{
    Critter c;
    ZeroCritterData(&c);
    c.box.personality = 0x5151u + species;
    EncryptBoxCritter(&c.box);
    SetCritterData(&c, CRITTER_FIELD_SPECIES, &species);
    c.level = 10;
    return c;
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    gCritterStoragePtr = &gCritterStorage;
    memset(&gCritterStorage, 0, sizeof(gCritterStorage));
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    u8 *texts[] = {gText_MysteryGiftCantBeUsed, gText_MysteryGiftBerry,        gText_MysteryGiftBerryObtained,
                   gText_MysteryGiftBerryTransform, gText_MysteryGiftSpecialRibbon, gText_MysteryGiftNationalDex,
                   gText_MysteryGiftRareWord,   gText_MysteryGiftFullParty,    gText_MysteryGiftSentOver,
                   gText_MysteryGiftNewTrainer, gText_MenuCritter,             gText_EggNickname};
    for (u8 *text : texts)
        EndText(text);
    ScriptContext_Init();
    ZeroPlayerPartyCritters();
    gPlayerParty[0] = PartyCritter(1);
    gPlayerParty[1] = PartyCritter(4);
    gPlayerParty[2] = PartyCritter(7);
    CalculatePlayerPartyCount();
    Critter before[PARTY_SIZE];
    memcpy(before, gPlayerParty, sizeof(before));
    u8 countBefore = gPlayerPartyCount;

    u32 loaded = size < MEVENT_SCRIPT_BUFFER_SIZE ? (u32)size : MEVENT_SCRIPT_BUFFER_SIZE;
    if (RunsFieldScript(data, loaded))
        return 0;
    u32 status = RunMysteryEventScript(data, loaded);

    FuzzRequire(status <= MEVENT_STATUS_INCOMPATIBLE, "a status outside 0-3");
    u8 count = CalculatePlayerPartyCount();
    FuzzRequire(count <= PARTY_SIZE, "more than six creatures");
    FuzzRequire(memcmp(before, gPlayerParty, sizeof(Critter) * countBefore) == 0, "a creature of the party changed");
    FuzzRequire(count >= countBefore, "the party lost a creature");
    for (u8 i = countBefore; i < count; i++)
        FuzzRequire(IsReceivedCritterValid(&gPlayerParty[i]), "an unsound creature joined the party");
    return 0;
}
