// The daycare: deposits and withdrawals for the two-slot and the one-slot
// daycare, the experience and moves a creature gains from its steps, the
// price, the mail kept beside a creature, the gender sign after a name, the
// level menu and the script specials.
#include "critter/daycare.h"

#include <cstring>

#include "battle/battle.h"
#include "constants/characters.h"
#include "constants/hold_effects.h"
#include "critter/critter_moves.h"
#include "critter/critter_stats.h"
#include "critter/critter_traits.h"
#include "gfx/font.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/mail_data.h"
#include "overworld/overworld.h"
#include "party/critter_storage.h"
#include "party/party_menu.h"
#include "party/party_menu_specials.h"
#include "script/event_data.h"
#include "script/script.h"
#include "script/script_menu.h"
#include "system/main.h"
#include "vnt/io_reg.h"

// Holds creatures as boxed records with a step counter beside them, and works out growth from that
// counter only when a price, a level or a withdrawal asks for it. A deposit moves a party creature
// and its mail into a slot and zeroes the counter; a withdrawal adds the steps to the experience,
// teaches moves, returns the mail and empties the slot. The script specials read the slot from
// gSpecialVar_0x8004 and hand back names and numbers through gStringVar1 to gStringVar3,
// gSpecialVar_0x8005 or their return value. The level menu runs as a task that writes
// gSpecialVar_Result and then lets the script go on.
PC_ASSET_DATA(u8, gText_Lv, DAYCARE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MaleSymbol4, DAYCARE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_FemaleSymbol4, DAYCARE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_GenderlessSymbol, DAYCARE_TEXT_CAPACITY);
PC_ASSET_RECORD(WindowTemplate, sDaycareLevelMenuWindowTemplate);

// The menu template keeps the address of this array, so it has static storage and outlives the
// call that opens the menu.
ListMenuItem sLevelMenuItems[DAYCARE_LEVEL_MENU_ROWS];
PC_GAME_RECORD(sLevelMenuItems);
ListMenuTemplate sDaycareListMenuLevelTemplate;

static const u8 sNewLineText[] = {CHAR_NEWLINE, EOS};

// Room for a nickname as the field getter writes it (an egg's name is the
// longest) with a gender sign after it.
#define NICKNAME_BUFFER_SIZE 32
// Must hold gText_Lv, up to three digits and the end code.
#define LEVEL_TEXT_SIZE 16
#define PRINT_AT_ONCE 0xFF

// Data slots of the level menu task. ShowDaycareLevelMenu fills them, and the input handler reads
// them to find what it has to tear down.
#define tMenuListTaskId data[0]
#define tWindowId data[1]

// Doubles as the occupancy test of this code: a slot counts as empty when its species is
// SPECIES_NONE, whatever its steps or mail hold.
static u16 DaycareSpecies(BoxCritter *boxCritter)
{
    return (u16)GetBoxCritterData3(boxCritter, CRITTER_FIELD_SPECIES, nullptr);
}

// Copies game text of at most maxChars characters (a saved name that may
// lack its end code) and ends it.
static void CopyBoundedText(u8 *dest, const u8 *src, u32 maxChars)
{
    // Needs maxChars + 1 bytes in dest. With maxChars 3 and a source whose first three characters
    // hold no end code, n stops at 3 and the end code goes to dest[3]; the source is not read past
    // its third character.
    u32 n = 0;
    for (; n < maxChars && src[n] != EOS; n++)
        dest[n] = src[n];
    dest[n] = EOS;
}

// --- Nicknames ---

void DayCare_GetCritterNickname(Critter *critter, u8 *dest)
{
    DayCare_GetBoxCritterNickname(&critter->box, dest);
}

// The name is read into a local buffer with room for the longest text the getter writes, so the
// caller's buffer takes only what StringCopy_Nickname passes on.
void DayCare_GetBoxCritterNickname(BoxCritter *boxCritter, u8 *dest)
{
    u8 nickname[NICKNAME_BUFFER_SIZE];
    GetBoxCritterData3(boxCritter, CRITTER_FIELD_NICKNAME, nickname);
    StringCopy_Nickname(dest, nickname);
}

// --- Deposit ---

void StoreCritterInDaycare(Critter *critter, DaycareCritter *daycareCritter)
{
    // The mail is copied while the creature still refers to its mail slot, and removed before the
    // box data is copied below. The stored creature therefore carries no reference to a party mail
    // slot, and the letter lives only beside it.
    if (CritterHasMail(critter))
    {
        DayCareMail *mail = &daycareCritter->mail;
        // The owner and creature names are kept as they were at the deposit, so that
        // BufferDayCareCritterReceivedMail can later tell whether the letter came with this
        // creature.
        CopyBoundedText(mail->OT_name, gSaveBlock2Ptr->playerName, PLAYER_NAME_LENGTH);
        u8 nickname[NICKNAME_BUFFER_SIZE];
        GetCritterData3(critter, CRITTER_FIELD_NICKNAME, nickname);
        StringCopy_Nickname(mail->critterName, nickname);
        u8 mailSlot = (u8)GetCritterData3(critter, CRITTER_FIELD_MAIL, nullptr);
        mail->message = gSaveBlock1Ptr->mail[mailSlot];
        TakeMailFromCritter(critter);
    }
    daycareCritter->critter = critter->box;
    BoxCritterRestorePP(&daycareCritter->critter);
    // Growth is counted from this deposit on; steps left in the slot from an earlier time would be
    // charged for and added as experience.
    daycareCritter->steps = 0;
    // The party slot may be zeroed only after its box data is copied. Compacting then closes the
    // gap it leaves, and the party count is brought up to date last.
    ZeroCritterData(critter);
    CompactPartySlots();
    CalculatePlayerPartyCount();
}

// Returns the lowest free slot: with slot 0 filled and slot 1 empty it gives 1, and with both
// filled DAYCARE_NO_SLOT.
s8 Daycare_FindEmptySpot(DayCare *daycare)
{
    for (u8 slot = 0; slot < DAYCARE_CRITTER_COUNT; slot++)
        if (DaycareSpecies(&daycare->critters[slot].critter) == SPECIES_NONE)
            return (s8)slot;
    return DAYCARE_NO_SLOT;
}

void StoreCritterInEmptyDaycareSlot(Critter *critter, DayCare *daycare)
{
    // A full daycare takes nothing: overwriting a slot would lose its creature.
    s8 slot = Daycare_FindEmptySpot(daycare);
    if (slot == DAYCARE_NO_SLOT)
        return;
    StoreCritterInDaycare(critter, &daycare->critters[slot]);
}

// The party creature the party menu chose; null when it names no slot.
static Critter *SelectedPartyCritter(void)
{
    u8 slot = GetCursorSelectionCritterId();
    return slot < PARTY_SIZE ? &gPlayerParty[slot] : nullptr;
}

void StoreSelectedCritterInDaycare(void)
{
    Critter *critter = SelectedPartyCritter();
    if (critter != nullptr)
        StoreCritterInEmptyDaycareSlot(critter, &gSaveBlock1Ptr->daycare);
}

void PutCritterInRoute5Daycare(void)
{
    DaycareCritter *daycareCritter = &gSaveBlock1Ptr->route5DayCareCritter;
    Critter *critter = SelectedPartyCritter();
    // A filled daycare takes nothing, for the same reason as above.
    if (critter == nullptr || DaycareSpecies(&daycareCritter->critter) != SPECIES_NONE)
        return;
    StoreCritterInDaycare(critter, daycareCritter);
}

// When the menu chose no party slot, this returns SPECIES_NONE and leaves gStringVar1 as it was,
// so a caller should check the result before showing the name.
u16 GetSelectedCritterNicknameAndSpecies(void)
{
    Critter *critter = SelectedPartyCritter();
    if (critter == nullptr)
        return SPECIES_NONE;
    DayCare_GetCritterNickname(critter, gStringVar1);
    return (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
}

void ChooseSendDaycareCritter(void)
{
    ChooseCritterForDaycare();
    // Set after the call above, so this is the callback left in place whatever that call stored
    // there.
    gMain.savedCallback = CB2_ReturnToField;
}

// --- Experience and price ---

void ApplyDaycareExperience(Critter *critter)
{
    // Raises one level per pass and stops at the first level the experience does not reach. The
    // move loop runs inside each pass so that moves of levels passed on the way are offered too,
    // not just those of the final level.
    for (u32 attempt = 0; attempt < DAYCARE_EXP_ATTEMPTS; attempt++)
    {
        if (!TryIncrementCritterLevel(critter))
            break;
        // TRUE starts the move search for the new level and FALSE continues it, so a level with
        // several moves offers them one after another until the call returns 0.
        bool8 firstMove = TRUE;
        u16 learned;
        while ((learned = CritterTryLearningNewMove(critter, firstMove)) != 0)
        {
            firstMove = FALSE;
            // There is nobody to ask which move to forget, so with no free place the first move is
            // dropped for the one in gMoveToLearn. A creature that gains many levels can lose its
            // old moves this way.
            if (learned == MOVE_GIVE_NO_ROOM)
                DeleteFirstMoveAndGiveMoveToCritter(critter, gMoveToLearn);
        }
    }
    // Recomputed once after the loop, since the stats depend on the final level only.
    CalculateCritterStats(critter);
}

// Experience plus steps, held at the largest value instead of wrapping
// (a step count from a bad save could otherwise read as a loss).
static u32 AddSteps(u32 experience, u32 steps)
{
    // Unsigned addition wraps, and a wrapped sum is smaller than either term. For example,
    // 0xFFFFFFF0 + 0x20 gives 0x10, which is below the experience, so 0xFFFFFFFF is returned.
    u32 sum = experience + steps;
    return sum < experience ? 0xFFFFFFFFu : sum;
}

u8 GetLevelAfterDaycareSteps(BoxCritter *boxCritter, u32 steps)
{
    // Works on a copy so that asking for a level changes nothing. The withdrawal adds the steps to
    // the stored experience itself, and writing the sum back here would count them twice.
    BoxCritter copy = *boxCritter;
    u32 experience = AddSteps(GetBoxCritterData3(&copy, CRITTER_FIELD_EXPERIENCE, nullptr), steps);
    SetBoxCritterData(&copy, CRITTER_FIELD_EXPERIENCE, &experience);
    return GetLevelFromBoxCritterExp(&copy);
}

// Both levels come from the same experience lookup, and AddSteps never returns less than it was
// given, so the unsigned difference does not drop below zero.
u8 GetNumLevelsGainedFromSteps(DaycareCritter *daycareCritter)
{
    u8 levelBefore = GetLevelFromBoxCritterExp(&daycareCritter->critter);
    u8 levelAfter = GetLevelAfterDaycareSteps(&daycareCritter->critter, daycareCritter->steps);
    return (u8)(levelAfter - levelBefore);
}

// Besides returning the levels, this leaves the nickname in gStringVar1 and the level count in
// gStringVar2 for the script's message.
u8 GetNumLevelsGainedForDaycareCritter(DaycareCritter *daycareCritter)
{
    u8 levels = GetNumLevelsGainedFromSteps(daycareCritter);
    ConvertIntToDecimalStringN(gStringVar2, levels, STR_CONV_MODE_LEFT_ALIGN, 2);
    DayCare_GetBoxCritterNickname(&daycareCritter->critter, gStringVar1);
    return levels;
}

// Also fills gStringVar1 with the nickname and gStringVar2 with the price. The level query uses
// gStringVar2 as well, so the text shown must follow the call it belongs to.
u16 GetDaycareCostForSelectedCritter(DaycareCritter *daycareCritter)
{
    u8 levels = GetNumLevelsGainedFromSteps(daycareCritter);
    DayCare_GetBoxCritterNickname(&daycareCritter->critter, gStringVar1);
    // One level's price is charged even when nothing was gained: 0 levels cost one
    // DAYCARE_PRICE_PER_LEVEL, and 3 levels cost four of them.
    u16 cost = (u16)(DAYCARE_PRICE_PER_LEVEL + DAYCARE_PRICE_PER_LEVEL * levels);
    ConvertIntToDecimalStringN(gStringVar2, cost, STR_CONV_MODE_LEFT_ALIGN, 5);
    return cost;
}

// Does not check the slot, which must be below DAYCARE_CRITTER_COUNT; GetDaycareCost makes sure of
// that through SpecialSlot.
u16 GetDaycareCostForCritter(DayCare *daycare, u8 slot)
{
    return GetDaycareCostForSelectedCritter(&daycare->critters[slot]);
}

// The slot a special names in gSpecialVar_0x8004; DAYCARE_NO_SLOT above 1.
static s8 SpecialSlot(void)
{
    return gSpecialVar_0x8004 < DAYCARE_CRITTER_COUNT ? (s8)gSpecialVar_0x8004 : DAYCARE_NO_SLOT;
}

// A bad slot number or an empty slot gives 0 and leaves the string variables untouched. A creature
// that gained no level also gives 0, but fills them.
u8 GetNumLevelsGainedFromDaycare(void)
{
    s8 slot = SpecialSlot();
    if (slot == DAYCARE_NO_SLOT)
        return 0;
    DaycareCritter *daycareCritter = &gSaveBlock1Ptr->daycare.critters[slot];
    if (DaycareSpecies(&daycareCritter->critter) == SPECIES_NONE)
        return 0;
    return GetNumLevelsGainedForDaycareCritter(daycareCritter);
}

// With a bad slot number gSpecialVar_0x8005 keeps its earlier value.
void GetDaycareCost(void)
{
    s8 slot = SpecialSlot();
    if (slot == DAYCARE_NO_SLOT)
        return;
    gSpecialVar_0x8005 = GetDaycareCostForCritter(&gSaveBlock1Ptr->daycare, (u8)slot);
}

void GetCostToWithdrawRoute5DaycareCritter(void)
{
    gSpecialVar_0x8005 = GetDaycareCostForSelectedCritter(&gSaveBlock1Ptr->route5DayCareCritter);
}

u8 GetNumLevelsGainedForRoute5DaycareCritter(void)
{
    return GetNumLevelsGainedForDaycareCritter(&gSaveBlock1Ptr->route5DayCareCritter);
}

// --- Withdrawal ---

u16 TakeSelectedCritterFromDaycare(DaycareCritter *daycareCritter)
{
    // The creature goes to the sixth party slot: a creature there would be
    // lost, so a full party takes nothing.
    Critter *dest = &gPlayerParty[PARTY_SIZE - 1];
    if (GetCritterData3(dest, CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE)
        return SPECIES_NONE;
    // The name and species are read before the slot is zeroed; they are what the script has left
    // to report the withdrawal with.
    DayCare_GetBoxCritterNickname(&daycareCritter->critter, gStringVar1);
    u16 species = DaycareSpecies(&daycareCritter->critter);
    Critter critter;
    BoxCritterToCritter(&daycareCritter->critter, &critter);
    // A creature at the top level skips the added experience and the level and move pass, so its
    // steps have no effect on it.
    if (GetCritterData3(&critter, CRITTER_FIELD_LEVEL, nullptr) != MAX_LEVEL)
    {
        u32 experience = AddSteps(GetCritterData3(&critter, CRITTER_FIELD_EXPERIENCE, nullptr), daycareCritter->steps);
        SetCritterData(&critter, CRITTER_FIELD_EXPERIENCE, &experience);
        ApplyDaycareExperience(&critter);
    }
    *dest = critter;
    // The letter is given after the party slot is written, because the copy above would overwrite
    // it. Clearing the stored letter keeps it from being taken for the next creature's mail.
    if (daycareCritter->mail.message.itemId != ITEM_NONE)
    {
        GiveMailToCritter2(dest, &daycareCritter->mail.message);
        ClearDaycareCritterMail(&daycareCritter->mail);
    }
    ZeroBoxCritterData(&daycareCritter->critter);
    daycareCritter->steps = 0;
    // The creature was placed in the last slot, so with a party of three it would leave a gap;
    // compacting moves it up behind the others before the party is counted.
    CompactPartySlots();
    CalculatePlayerPartyCount();
    return species;
}

// Keeps a lone creature in slot 0. It acts only when slot 0 is empty and slot 1 is filled, and
// moves the mail and steps along with the creature, since the price and level depend on those
// steps.
void ShiftDaycareSlots(DayCare *daycare)
{
    DaycareCritter *first = &daycare->critters[0];
    DaycareCritter *second = &daycare->critters[1];
    if (DaycareSpecies(&second->critter) == SPECIES_NONE || DaycareSpecies(&first->critter) != SPECIES_NONE)
        return;
    first->critter = second->critter;
    ZeroBoxCritterData(&second->critter);
    first->mail = second->mail;
    first->steps = second->steps;
    second->steps = 0;
    ClearDaycareCritterMail(&second->mail);
}

// The shift has to follow the withdrawal, which is what empties the slot. If a full party refuses
// the creature in slot 0, that slot stays filled and the shift does nothing.
u16 TakeSelectedCritterCritterFromDaycareShiftSlots(DayCare *daycare, u8 slot)
{
    u16 species = TakeSelectedCritterFromDaycare(&daycare->critters[slot]);
    ShiftDaycareSlots(daycare);
    return species;
}

u16 TakeCritterFromDaycare(void)
{
    s8 slot = SpecialSlot();
    if (slot == DAYCARE_NO_SLOT)
        return SPECIES_NONE;
    return TakeSelectedCritterCritterFromDaycareShiftSlots(&gSaveBlock1Ptr->daycare, (u8)slot);
}

u16 TakeCritterFromRoute5Daycare(void)
{
    return TakeSelectedCritterFromDaycare(&gSaveBlock1Ptr->route5DayCareCritter);
}

// --- Clearing and counting ---

void ClearDaycareCritterMail(DayCareMail *mail)
{
    memset(mail->OT_name, 0, sizeof(mail->OT_name));
    memset(mail->critterName, 0, sizeof(mail->critterName));
    ClearMailStruct(&mail->message);
}

// Steps and mail are cleared together with the creature, as they are stored outside its box data
// and would otherwise pass to the next one.
void ClearDaycareCritter(DaycareCritter *daycareCritter)
{
    ZeroBoxCritterData(&daycareCritter->critter);
    daycareCritter->steps = 0;
    ClearDaycareCritterMail(&daycareCritter->mail);
}

void ClearAllDaycareData(DayCare *daycare)
{
    for (DaycareCritter &daycareCritter : daycare->critters)
        ClearDaycareCritter(&daycareCritter);
    // Zero stands for no egg: GetDaycareState reports a waiting egg for any other value.
    daycare->offspringPersonality = 0;
    daycare->stepCounter = 0;
}

u8 CountCritterInDaycare(DayCare *daycare)
{
    u8 count = 0;
    for (DaycareCritter &daycareCritter : daycare->critters)
        if (DaycareSpecies(&daycareCritter.critter) != SPECIES_NONE)
            count++;
    return count;
}

u8 GetDaycareCritterCount(void)
{
    return CountCritterInDaycare(&gSaveBlock1Ptr->daycare);
}

bool8 IsThereCritterInRoute5Daycare(void)
{
    return DaycareSpecies(&gSaveBlock1Ptr->route5DayCareCritter.critter) != SPECIES_NONE;
}

u8 GetDaycareState(void)
{
    DayCare *daycare = &gSaveBlock1Ptr->daycare;
    // A waiting egg is tested first, so it hides the number of creatures from the script until it
    // is gone.
    if (daycare->offspringPersonality != 0)
        return DAYCARE_EGG_WAITING;
    u8 count = CountCritterInDaycare(daycare);
    if (count == 0)
        return DAYCARE_NO_CRITTERS;
    return count == 1 ? DAYCARE_ONE_CRITTER : DAYCARE_TWO_CRITTERS;
}

// Adds to the slots without looking whether they are filled. Steps in an empty slot do no harm,
// because a deposit sets them back to 0.
void Debug_AddDaycareSteps(u16 steps)
{
    gSaveBlock1Ptr->daycare.critters[0].steps += steps;
    gSaveBlock1Ptr->daycare.critters[1].steps += steps;
    gSaveBlock1Ptr->route5DayCareCritter.steps += steps;
}

void InitDaycareMailRecordMixing(DayCare *daycare, RecordMixingDayCareMail *mixMail)
{
    u32 count = 0;
    for (u8 i = 0; i < DAYCARE_CRITTER_COUNT; i++)
    {
        BoxCritter *boxCritter = &daycare->critters[i].critter;
        if (DaycareSpecies(boxCritter) != SPECIES_NONE)
        {
            count++;
            mixMail->holdsItem[i] = GetBoxCritterData3(boxCritter, CRITTER_FIELD_HELD_ITEM, nullptr) != ITEM_NONE;
        }
        else
        {
            // An empty slot is marked as holding an item, so a reader of holdsItem sees FALSE only
            // where there is a creature with nothing in its hold.
            mixMail->holdsItem[i] = TRUE;
        }
    }
    mixMail->numDaycareCritters = count;
}

// The first creature fills gStringVar1 with its nickname and gStringVar3 with its original
// trainer's name; the second fills gStringVar2. An empty slot leaves its variables unchanged.
void GetDaycareCritterNicknames(void)
{
    DayCare *daycare = &gSaveBlock1Ptr->daycare;
    BoxCritter *first = &daycare->critters[0].critter;
    BoxCritter *second = &daycare->critters[1].critter;
    if (DaycareSpecies(first) != SPECIES_NONE)
    {
        DayCare_GetBoxCritterNickname(first, gStringVar1);
        u8 otName[CRITTER_OT_NAME_LENGTH + 1];
        GetBoxCritterData3(first, CRITTER_FIELD_OT_NAME, otName);
        StringCopy(gStringVar3, otName);
    }
    if (DaycareSpecies(second) != SPECIES_NONE)
        DayCare_GetBoxCritterNickname(second, gStringVar2);
}

// --- Received mail ---

bool8 BufferDayCareCritterReceivedMail(DayCare *daycare, u8 slot)
{
    DaycareCritter *daycareCritter = &daycare->critters[slot];
    DayCareMail *mail = &daycareCritter->mail;
    // A slot without a letter ends here, before its stored names are looked at.
    if (mail->message.itemId == ITEM_NONE)
        return FALSE;
    u8 nickname[NICKNAME_BUFFER_SIZE];
    u8 mailOtName[PLAYER_NAME_LENGTH + 1];
    u8 mailCritterName[CRITTER_NAME_LENGTH + 1];
    u8 playerName[PLAYER_NAME_LENGTH + 1];
    DayCare_GetBoxCritterNickname(&daycareCritter->critter, nickname);
    // Saved names may lack an end code, and StringCompare needs one, so the comparison works on
    // bounded copies.
    CopyBoundedText(mailOtName, mail->OT_name, PLAYER_NAME_LENGTH);
    CopyBoundedText(mailCritterName, mail->critterName, CRITTER_NAME_LENGTH);
    CopyBoundedText(playerName, gSaveBlock2Ptr->playerName, PLAYER_NAME_LENGTH);
    // Both names must match for the letter to count as the creature's own. If it was deposited
    // with its letter and neither name has changed, the result is FALSE; a different creature name
    // or a different player name alone is enough for TRUE.
    if (StringCompare(nickname, mailCritterName) == 0 && StringCompare(playerName, mailOtName) == 0)
        return FALSE;
    StringCopy(gStringVar1, nickname);
    StringCopy(gStringVar2, mailOtName);
    StringCopy(gStringVar3, mailCritterName);
    return TRUE;
}

bool8 DaycareCritterReceivedMail(void)
{
    s8 slot = SpecialSlot();
    if (slot == DAYCARE_NO_SLOT)
        return FALSE;
    return BufferDayCareCritterReceivedMail(&gSaveBlock1Ptr->daycare, (u8)slot);
}

// --- Gender sign ---

bool8 NameHasGenderSymbol(const u8 *name, u8 genderRatio)
{
    // A name counts as signed only when it holds the asked sign and not the other. A name with
    // both signs gives FALSE for either gender, as does a gender value that is neither male nor
    // female.
    u32 male = 0;
    u32 female = 0;
    TextReader in = ReadText(name);
    for (u8 c = NextTextByte(in); c != EOS; c = NextTextByte(in))
    {
        if (c == CHAR_MALE)
            male++;
        else if (c == CHAR_FEMALE)
            female++;
    }
    if (genderRatio == CRITTER_MALE)
        return male != 0 && female == 0;
    if (genderRatio == CRITTER_FEMALE)
        return female != 0 && male == 0;
    return FALSE;
}

u8 *AppendGenderSymbol(u8 *name, u8 gender)
{
    if (gender == CRITTER_MALE && !NameHasGenderSymbol(name, CRITTER_MALE))
        return StringAppend(name, gText_MaleSymbol4);
    if (gender == CRITTER_FEMALE && !NameHasGenderSymbol(name, CRITTER_FEMALE))
        return StringAppend(name, gText_FemaleSymbol4);
    // Reached for genderless creatures, and also for a male or female whose name already shows the
    // right sign, so that sign is not added twice. The name buffer must have room for whichever
    // text is appended.
    return StringAppend(name, gText_GenderlessSymbol);
}

u8 *AppendCritterGenderSymbol(u8 *name, BoxCritter *boxCritter)
{
    return AppendGenderSymbol(name, GetBoxCritterGender(boxCritter));
}

// --- Level menu ---

void GetDaycareLevelMenuText(DayCare *daycare, u8 *dest)
{
    u8 text[NICKNAME_BUFFER_SIZE];
    // StringAppend looks for the end of the text already there, so dest must start as an empty
    // string.
    dest[0] = EOS;
    for (u8 i = 0; i < DAYCARE_CRITTER_COUNT; i++)
    {
        DayCare_GetBoxCritterNickname(&daycare->critters[i].critter, text);
        AppendCritterGenderSymbol(text, &daycare->critters[i].critter);
        StringAppend(dest, text);
        StringAppend(dest, sNewLineText);
    }
    StringAppend(dest, gOtherText_Exit);
}

// "Lv" and the level after the slot's steps, in 3 digits.
static void BuildLevelText(DaycareCritter *daycareCritter, u8 *dest)
{
    u8 level = GetLevelAfterDaycareSteps(&daycareCritter->critter, daycareCritter->steps);
    // The number is written from the end of the copied label, replacing its end code.
    u8 *end = StringCopy(dest, gText_Lv);
    ConvertIntToDecimalStringN(end, level, STR_CONV_MODE_LEFT_ALIGN, 3);
}

// Puts out one line for each slot in the same order as GetDaycareLevelMenuText, so levels and
// names line up row by row.
void GetDaycareLevelMenuLevelText(DayCare *daycare, u8 *dest)
{
    u8 text[LEVEL_TEXT_SIZE];
    dest[0] = EOS;
    for (u8 i = 0; i < DAYCARE_CRITTER_COUNT; i++)
    {
        BuildLevelText(&daycare->critters[i], text);
        StringAppend(dest, text);
        StringAppend(dest, sNewLineText);
    }
}

// The position is cut to 8 bits, so callers must keep x and y between 0 and 255.
void DaycareAddTextPrinter(u8 windowId, const u8 *text, u32 x, u32 y)
{
    TextPrinterTemplate printer;
    printer.currentChar = text;
    printer.windowId = windowId;
    printer.fontId = FONT_NORMAL_COPY_2;
    printer.x = (u8)x;
    printer.y = (u8)y;
    printer.currentX = (u8)x;
    printer.currentY = (u8)y;
    printer.unk = 0;
    gTextFlags.useAlternateDownArrow = 0;
    printer.letterSpacing = 1;
    printer.lineSpacing = 1;
    printer.fgColor = 2;
    printer.bgColor = 1;
    printer.shadowColor = 3;
    AddTextPrinter(&printer, PRINT_AT_ONCE, nullptr);
}

void DaycarePrintCritterNickname(DayCare *daycare, u8 windowId, u32 slot, u32 y)
{
    u8 text[NICKNAME_BUFFER_SIZE];
    BoxCritter *boxCritter = &daycare->critters[slot].critter;
    DayCare_GetBoxCritterNickname(boxCritter, text);
    AppendCritterGenderSymbol(text, boxCritter);
    DaycareAddTextPrinter(windowId, text, 8, y);
}

void DaycarePrintCritterLvl(DayCare *daycare, u8 windowId, u32 slot, u32 y)
{
    u8 text[LEVEL_TEXT_SIZE];
    BuildLevelText(&daycare->critters[slot], text);
    // Aligns the text to the right edge by its width. Text wider than that edge would give a
    // negative x, and -4 would become 252 when cut to 8 bits, so it is held at 0.
    s32 x = DAYCARE_LEVEL_TEXT_RIGHT - GetStringWidth(FONT_NORMAL_COPY_2, text, 0);
    DaycareAddTextPrinter(windowId, text, (u32)(x < 0 ? 0 : x), y);
}

PC_GAME_FUNC(DaycarePrintCritterInfo);

// The list calls this for its rows, with the row's id as itemId. Ids 0 and 1 are daycare slots;
// the exit row has another id and draws nothing extra. As itemId is unsigned, a negative id reads
// as a large number and stops here too.
void DaycarePrintCritterInfo(u8 windowId, u32 itemId, u8 y)
{
    if (itemId >= DAYCARE_CRITTER_COUNT)
        return;
    DaycarePrintCritterNickname(&gSaveBlock1Ptr->daycare, windowId, itemId, y);
    DaycarePrintCritterLvl(&gSaveBlock1Ptr->daycare, windowId, itemId, y);
}

static void BuildLevelMenuTemplate(u8 windowId)
{
    // The two creature rows have empty labels because DaycarePrintCritterInfo draws their name and
    // level. Their ids must remain the slot numbers, which both that function and the input
    // handler rely on.
    sLevelMenuItems[0] = {PcAddrOf(gExpandedPlaceholder_Empty), 0};
    sLevelMenuItems[1] = {PcAddrOf(gExpandedPlaceholder_Empty), 1};
    sLevelMenuItems[2] = {PcAddrOf(gOtherText_Exit), DAYCARE_LEVEL_MENU_EXIT_ID};
    ListMenuTemplate &t = sDaycareListMenuLevelTemplate;
    // Resets fields left from an earlier opening, so those not set below are zero.
    t = ListMenuTemplate{};
    t.items = PcAddrOf(sLevelMenuItems);
    t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&ListMenuDefaultCursorMoveFunc));
    t.itemPrintFunc = PcAddrOf(reinterpret_cast<const void *>(&DaycarePrintCritterInfo));
    t.totalItems = DAYCARE_LEVEL_MENU_ROWS;
    t.maxShowed = DAYCARE_LEVEL_MENU_ROWS;
    t.windowId = windowId;
    t.header_X = 2;
    t.item_X = 8;
    t.cursor_X = 0;
    t.upText_Y = 0;
    t.cursorPal = 2;
    t.fillValue = 1;
    t.cursorShadowPal = 3;
    t.lettersSpacing = 1;
    t.itemVerticalPadding = 0;
    t.scrollMultiple = LIST_NO_MULTIPLE_SCROLL;
    t.fontId = FONT_NORMAL_COPY_2;
    t.cursorKind = LIST_CURSOR_ARROW;
}

// The menu could not open (no window, list or task left): the script goes
// on as if the player had chosen to exit.
static void LevelMenuNotShown(void)
{
    gSpecialVar_Result = DAYCARE_LEVEL_MENU_EXIT_RESULT;
    ScriptContext_Enable();
}

// Opens the window, the list and the input task in that order. If a later step fails, the earlier
// ones are undone, and the script is resumed in every case so that it does not wait for a menu
// that is not there.
void ShowDaycareLevelMenu(void)
{
    u8 windowId = (u8)AddWindow(&sDaycareLevelMenuWindowTemplate);
    if (windowId == WINDOW_NONE)
    {
        LevelMenuNotShown();
        return;
    }
    DrawStdWindowFrame(windowId, FALSE);
    BuildLevelMenuTemplate(windowId);
    u8 listTaskId = ListMenuInit(&sDaycareListMenuLevelTemplate, 0, 0);
    // The input task is created only once the list exists, so a TASK_NONE here covers the failure
    // of either one.
    u8 taskId = listTaskId == TASK_NONE ? TASK_NONE
                                        : CreateTask(Task_HandleDaycareLevelMenuInput, DAYCARE_LEVEL_MENU_TASK_PRIORITY);
    if (taskId == TASK_NONE)
    {
        if (listTaskId != TASK_NONE)
            DestroyListMenuTask(listTaskId, nullptr, nullptr);
        ClearStdWindowAndFrame(windowId, TRUE);
        RemoveWindow(windowId);
        LevelMenuNotShown();
        return;
    }
    CopyWindowToVram(windowId, COPYWIN_FULL);
    // The handler depends on both ids, so they must be stored before it first runs.
    gTasks[taskId].tMenuListTaskId = listTaskId;
    gTasks[taskId].tWindowId = windowId;
}

void Task_HandleDaycareLevelMenuInput(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The list handles its input on every run of the task, even when neither A nor B was pressed,
    // so that the cursor can move; the task then returns below and stays alive.
    s32 input = ListMenu_ProcessInput((u8)task->tMenuListTaskId);
    if (gMain.newKeys & A_BUTTON)
    {
        // The row id is the slot number and goes to the script as the result, while the exit row
        // gives the same result as pressing B.
        if (input == 0 || input == 1)
            gSpecialVar_Result = (u16)input;
        else if (input == DAYCARE_LEVEL_MENU_EXIT_ID)
            gSpecialVar_Result = DAYCARE_LEVEL_MENU_EXIT_RESULT;
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        gSpecialVar_Result = DAYCARE_LEVEL_MENU_EXIT_RESULT;
    }
    else
    {
        return;
    }
    // The ids are read from the task's data, so the task is destroyed only after the list and
    // window are gone. The script is resumed last, when the result is set and the menu is off the
    // screen.
    DestroyListMenuTask((u8)task->tMenuListTaskId, nullptr, nullptr);
    ClearStdWindowAndFrame((u8)task->tWindowId, TRUE);
    RemoveWindow((u8)task->tWindowId);
    DestroyTask(taskId);
    ScriptContext_Enable();
}
