// Using items: the field-use and battle-use callbacks by item id, the steps
// they share (leaving the bag for the field or another screen, messages in
// context, removing the used item), fishing and escaping checks, and the
// tasks of the flutes, the repel and the stat boosters.
#include "item/item_use.h"

#include <cstring>
#include <initializer_list>

#include "battle/battle.h"
#include "battle/battle_message.h"
#include "constants/battle.h"
#include "constants/field.h"
#include "constants/flags.h"
#include "critter/item_effects.h"
#include "field/field_weather.h"
#include "field/script_movement.h"
#include "field/warp_effects.h"
#include "frontend/region_map.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_window.h"
#include "item/berry_pouch.h"
#include "item/berry_powder.h"
#include "item/coins.h"
#include "item/item_menu.h"
#include "item/mail_data.h"
#include "item/tm_case.h"
#include "overworld/avatar_sequences.h"
#include "overworld/bike.h"
#include "overworld/field_fadetransition.h"
#include "overworld/fieldmap.h"
#include "overworld/itemfinder.h"
#include "overworld/metatile_behavior.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "overworld/rematch.h"
#include "party/party_menu.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_level_up.h"
#include "script/event_data.h"
#include "script/fame_checker.h"
#include "script/field_specials.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "script/script.h"
#include "script/vuduze_tv.h"
#include "system/sound.h"
#include "item/mail.h"

// Texts with a placeholder are first expanded into gStringVar4 and shown from there
// (gText_PlayerUsedVar2, gText_CoinCase, gText_PowderQty and the two gText_UsedVar2 texts); the
// others are handed to the message functions as they are.
PC_ASSET_DATA(u8, gText_ElderForbidsUseOfItemHere, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_DATA(u8, gText_CantDismountBike, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_DATA(u8, gText_RepelEffectsLingered, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_DATA(u8, gText_BoxFull, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_DATA(u8, gText_PlayerUsedVar2, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_DATA(u8, gText_CoinCase, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_DATA(u8, gText_PowderQty, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_DATA(u8, gText_PlayedCritterFluteCatchy, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_DATA(u8, gText_PlayedCritterFlute, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterFluteAwakenedCritter, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_DATA(u8, gText_UsedVar2WildLured, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_DATA(u8, gText_UsedVar2WildRepelled, ITEM_USE_MESSAGE_CAPACITY);

#define SE_USE_ITEM 1
#define SE_SELECT 5
#define SE_BIKE_BELL 11
#define SE_REPEL 41
#define SE_GLASS_FLUTE 110
#define FANFARE_CRITTER_FLUTE 11
#define FONT_REFUSAL FONT_MALE
#define GAME_STAT_USED_ITEMFINDER 39
#define FLAG_CANT_DISMOUNT_BIKE FLAG_SYS_UNKNOWN_830
#define FLAG_WILD_LURED 0x803
#define FLAG_WILD_REPELLED 0x804
// Holds the steps left of the running repel. Zero means that none is active, which is what
// FieldUseFunc_Repel tests before it lets another be used.
#define VAR_REPEL_STEP_COUNT 0x4020
#define AVATAR_FLAG_BIKES (PLAYER_AVATAR_FLAG_MACH_BIKE | PLAYER_AVATAR_FLAG_ACRO_BIKE)
#define ITEM_BLACK_FLUTE_ID ITEM_BLACK_FLUTE
#define ITEM_WHITE_FLUTE_ID ITEM_WHITE_FLUTE
// The highest item type that has an entry in sExitCallbackByItemType. That entry is null, so the
// type stands for "no screen to go to".
#define ITEM_TYPE_NO_EXIT 4
// Shared by the black and white flutes and by the battle stat boosters, so a change here alters
// the pause of both.
#define FLUTE_DELAY_FRAMES 8
#define ROVUZE_GROUP 1

// Data words of a use task.
#define tInField data[ITEM_USE_DATA_ON_FIELD]
// Stands in for the item type of ITEM_RECORD_BERRY. ItemUseOutOfBattle_EnigmaBerry must write it
// before SetUpItemUseCallback reads it.
#define tBerryType data[ITEM_USE_DATA_BERRY_TYPE]
// Frame counter of the delayed tasks. It has to be zeroed before the task function is switched,
// since the word may hold an older value.
#define tCounter data[8]

// The step to run once the player is back on the field. It is kept outside the task because the
// step may run in a new task, created after the bag has closed. There is one slot, so it must be
// set immediately before SetUpItemUseOnFieldCallback.
static TaskFunc sItemUseOnFieldCB;

// The exit of an item type 1-4; none for types 3 and 4 and for any type the
// game data gives outside 1-4.
static MainCallback const sExitCallbackByItemType[] = {
    CB2_ShowPartyMenuForItemUse,
    CB2_ReturnToField,
    nullptr,
    nullptr,
};

// --- The tables by item id ---

struct ItemUseTables
{
    // A null entry means that the item has no field callback, which differs from a refusal:
    // refused items hold FieldUseFunc_ElderStopsYou.
    ItemUseFunc field[ITEMS_COUNT];
    ItemUseFunc battle[ITEMS_COUNT];
};

// Both ends are included, and ids from ITEMS_COUNT up are skipped, so a range cannot write past
// the table. Later calls overwrite earlier ones.
static void SetRange(ItemUseFunc *table, u16 first, u16 last, ItemUseFunc func)
{
    for (u32 i = first; i <= last && i < ITEMS_COUNT; i++)
        table[i] = func;
}

// The order matters on the field side: the refusal is written over the whole table first, and the
// specific entries then replace it. Moving that first call down would wipe the entries set before
// it.
static ItemUseTables BuildItemUseTables(void)
{
    // The empty braces set both tables to null. The battle table relies on this, as it gets no
    // default callback: an item not named below simply has none in battle.
    ItemUseTables t{};
    ItemUseFunc *f = t.field;
    // Every item with no callback of its own is refused, except the balls
    // and the machines, which have none on the field.
    SetRange(f, 0, ITEMS_COUNT - 1, FieldUseFunc_ElderStopsYou);
    SetRange(f, ITEM_FIRST_BALL, ITEM_LAST_BALL, nullptr);
    SetRange(f, ITEM_TM01, ITEM_LAST_HM, nullptr);
    SetRange(f, ITEM_FIRST_MAIL, ITEM_LAST_MAIL, FieldUseFunc_Mail);
    for (u16 bike : {ITEM_SWAP_BIKE_A, ITEM_SWAP_BIKE_B, ITEM_BICYCLE})
        f[bike] = FieldUseFunc_Bike;
    SetRange(f, 262, 264, FieldUseFunc_Rod);
    f[261] = ItemUseOutOfBattle_Itemfinder;
    f[260] = FieldUseFunc_CoinCase;
    f[372] = FieldUseFunc_PowderJar;
    f[350] = FieldUseFunc_CritterFlute;
    SetRange(f, 13, 33, FieldUseFunc_Medicine);
    // This list leaves out 40, 41 and 140, which do lie inside the battle ranges 38-41 and 139-142
    // below. The two tables are therefore not copies of each other, and a new medicine has to be
    // entered in each one where it should work.
    for (u16 item : {38, 39, 44, 63, 64, 65, 66, 67, 70, 133, 134, 135, 136, 137, 139, 141, 142})
        f[item] = FieldUseFunc_Medicine;
    SetRange(f, 34, 37, FieldUseFunc_Ether);
    f[138] = FieldUseFunc_Ether;
    f[69] = f[71] = FieldUseFunc_PpUp;
    f[68] = FieldUseFunc_RareCandy;
    SetRange(f, 93, 98, FieldUseFunc_EvoItem);
    f[45] = FieldUseFunc_SacredAsh;
    f[ITEM_TM_CASE] = FieldUseFunc_TmCase;
    f[ITEM_BERRY_POUCH] = FieldUseFunc_BerryPouch;
    f[ITEM_TUTORIAL_TV] = FieldUseFunc_VuduzeTv;
    f[ITEM_TOWN_MAP] = FieldUseFunc_TownMap;
    f[363] = FieldUseFunc_ZovuVuzeviz;
    f[83] = f[84] = f[86] = FieldUseFunc_Repel;
    f[ITEM_BLACK_FLUTE_ID] = f[ITEM_WHITE_FLUTE_ID] = FieldUseFunc_BlackWhiteFlute;
    f[85] = ItemUseOutOfBattle_EscapeRope;
    f[ITEM_RO_ROVUZE] = FieldUseFunc_RoRovuze;
    // What this item does is not fixed by its id: both of its callbacks look up the effect type at
    // the moment of use and pass on to the matching ordinary callback.
    f[ITEM_RECORD_BERRY] = ItemUseOutOfBattle_EnigmaBerry;

    ItemUseFunc *b = t.battle;
    SetRange(b, ITEM_FIRST_BALL, ITEM_LAST_BALL, BattleUseFunc_CritterBallEtc);
    b[350] = BattleUseFunc_CritterFlute;
    SetRange(b, 73, 79, BattleUseFunc_StatBooster);
    SetRange(b, 13, 33, BattleUseFunc_Medicine);
    SetRange(b, 38, 41, BattleUseFunc_Medicine);
    b[44] = BattleUseFunc_Medicine;
    SetRange(b, 133, 137, BattleUseFunc_Medicine);
    SetRange(b, 139, 142, BattleUseFunc_Medicine);
    SetRange(b, 34, 37, BattleUseFunc_Ether);
    b[138] = BattleUseFunc_Ether;
    b[80] = b[81] = BattleUseFunc_CritterDoll;
    b[ITEM_BERRY_POUCH] = BattleUseFunc_BerryPouch;
    b[ITEM_RECORD_BERRY] = ItemUseInBattle_EnigmaBerry;
    return t;
}

static const ItemUseTables sItemUseTables = BuildItemUseTables();

// Null comes back both for an id outside the table and for an item without a field callback, such
// as a ball, so the result must be tested before it is called.
ItemUseFunc GetItemFieldUseFunc(u16 itemId)
{
    return itemId < ITEMS_COUNT ? sItemUseTables.field[itemId] : nullptr;
}

ItemUseFunc GetItemBattleUseFunc(u16 itemId)
{
    return itemId < ITEMS_COUNT ? sItemUseTables.battle[itemId] : nullptr;
}

u8 CheckIfItemIsTMHMOrEvolutionStone(u16 itemId)
{
    if (ItemId_GetPocket(itemId) == POCKET_TM_CASE)
        return ITEM_KIND_TM_HM;
    // Evolution items are recognised by their field callback, not by an id range. Giving such an
    // item another callback also changes the kind reported here.
    if (ItemId_GetFieldFunc(itemId) == FieldUseFunc_EvoItem)
        return ITEM_KIND_EVOLUTION_ITEM;
    return ITEM_KIND_OTHER;
}

// --- Common steps ---

static bool8 ItemIsBerry(void)
{
    // The pocket of the current item also tells which screen is open: a berry means the berry
    // pouch, anything else the bag. gSpecialVar_ItemId must therefore stay unchanged until that
    // screen has been left.
    return ItemId_GetPocket(gSpecialVar_ItemId) == POCKET_BERRY_POUCH;
}

// A callback that needs an open bag or berry pouch finds none on the field
// (a registered item that is no key item): it is refused there.
static bool8 NoScreenOpen(u8 taskId)
{
    // The range test comes first, so that an invalid task id is never used as an index into
    // gTasks.
    return taskId >= NUM_TASKS || gTasks[taskId].tInField != 0;
}

// The exit callback is stored before the fade starts, because the fade ends by going to it.
// closeCurtain only has an effect for the bag; the berry pouch path returns before it is looked
// at.
static void LeaveScreenFor(u8 taskId, MainCallback exit, bool8 closeCurtain)
{
    if (ItemIsBerry())
    {
        BerryPouch_SetExitCallback(exit);
        BerryPouch_StartFadeToExitCallback(taskId);
        return;
    }
    ItemMenu_SetExitCallback(exit);
    if (closeCurtain)
        Bag_BeginCloseWin0Animation();
    ItemMenu_StartFadeToExitCallback(taskId);
}

// Leaves the open screen for the one that the item's type asks for. Callers that need a party step
// or a field step must have stored it already, since nothing about it is passed along here.
void SetUpItemUseCallback(u8 taskId)
{
    if (NoScreenOpen(taskId))
    {
        PrintNotTheTimeToUseThat(taskId, TRUE);
        return;
    }
    // The record berry takes its type from the task, where it was chosen from the berry's effect;
    // other items use the type in their item data.
    u8 type = gSpecialVar_ItemId == ITEM_RECORD_BERRY ? (u8)gTasks[taskId].tBerryType
                                                      : ItemId_GetType(gSpecialVar_ItemId);
    // Types start at 1 and the table at 0: type 2 reads entry 1, CB2_ReturnToField. Type 0 or 5
    // fails the range test and gives null without touching the table.
    MainCallback exit = type >= 1 && type <= ITEM_TYPE_NO_EXIT ? sExitCallbackByItemType[type - 1] : nullptr;
    LeaveScreenFor(taskId, exit, type == ITEM_TYPE_FIELD);
}

// Polled each frame after the return to the field, so that the item's step does not start while
// the picture is still fading in.
static void Task_WaitFadeIn_CallItemUseOnFieldCB(u8 taskId)
{
    if (IsWeatherNotFadingIn() != TRUE)
        return;
    // The step receives this task's id and becomes responsible for it: the bike and rod steps
    // destroy it, while the escape rope step hands it to a message. Without a step the task ends
    // itself.
    if (sItemUseOnFieldCB != nullptr)
        sItemUseOnFieldCB(taskId);
    else
        DestroyTask(taskId);
}

void FieldCB_FadeInFromBlack(void)
{
    // The player stays still until the field step lets go.
    LockPlayerFieldControls();
    FreezeObjectEvents();
    FadeInFromBlack();
    // The task carries no item data of its own; it finds the step through sItemUseOnFieldCB.
    CreateTask(Task_WaitFadeIn_CallItemUseOnFieldCB, 8);
}

// Expects sItemUseOnFieldCB to be set. With a registered item the player is already on the field
// and the step runs at once in the same task; from the bag, the screen is closed first and the
// step runs in a new task after the fade-in.
void SetUpItemUseOnFieldCallback(u8 taskId)
{
    if (gTasks[taskId].tInField == 1)
    {
        sItemUseOnFieldCB(taskId);
        return;
    }
    // Set before the bag begins to close, so that it is in place by the time the field comes back.
    gFieldCallback = FieldCB_FadeInFromBlack;
    SetUpItemUseCallback(taskId);
}

// Undoes the freeze and the lock of FieldCB2_UseItemFromField, but only after the fade-in, so the
// player cannot walk while the screen is still dark.
static void Task_ItemUseWaitForFade(u8 taskId)
{
    if (IsWeatherNotFadingIn() != TRUE)
        return;
    UnfreezeObjectEvents();
    UnlockPlayerFieldControls();
    DestroyTask(taskId);
}

// For the return from a screen such as the town map. Unlike FieldCB_FadeInFromBlack, no item step
// follows, so the task created here gives control back by itself.
bool8 FieldCB2_UseItemFromField(void)
{
    FreezeObjectEvents();
    LockPlayerFieldControls();
    FadeInFromBlack();
    CreateTask(Task_ItemUseWaitForFade, 10);
    gExitStairsMovementDisabled = FALSE;
    return TRUE;
}

// Opening another screen from the field: the screen opens once the field
// has faded to black, and returns to the field.
static MainCallback sScreenFromField;

static void Task_OpenScreenFromField(u8 taskId)
{
    // Cleaning up the field before the fade has ended would show the windows and tilemaps
    // disappearing.
    if (gPaletteFade.active)
        return;
    CleanupOverworldWindowsAndTilemaps();
    gFieldCallback2 = FieldCB2_UseItemFromField;
    MainCallback open = sScreenFromField;
    DestroyTask(taskId);
    if (open != nullptr)
        open();
}

// From the bag, the new screen becomes the bag's exit callback and the bag does the fading. From
// the field there is no screen to close, so this function starts the fade and lets the task open
// the screen. The two callbacks differ in where the new screen returns to.
static void OpenScreen(u8 taskId, MainCallback fromBag, MainCallback fromField)
{
    if (gTasks[taskId].tInField == 0)
    {
        ItemMenu_SetExitCallback(fromBag);
        ItemMenu_StartFadeToExitCallback(taskId);
        return;
    }
    StopCritterLeagueLightingEffectTask();
    FadeScreen(FADE_TO_BLACK, 0);
    // A task function receives only its task id, so the callback travels in this variable until
    // the fade is over.
    sScreenFromField = fromField;
    gTasks[taskId].func = Task_OpenScreenFromField;
}

// Last step of a message shown on the field: the window goes first, then movement and controls are
// released. The task is gone afterwards, so nothing may use its id.
void Task_ItemUse_CloseMessageBoxAndReturnToField(u8 taskId)
{
    ClearDialogWindowAndFrame(0, TRUE);
    DestroyTask(taskId);
    ClearPlayerHeldMovementAndUnfreezeObjectEvents();
    UnlockPlayerFieldControls();
}

void Task_ItemUse_CloseMessageBoxAndReturnToField_RoRovuze(u8 taskId)
{
    Task_ItemUse_CloseMessageBoxAndReturnToField(taskId);
}

// The message takes over the task, and its follow-up depends on the place: the field gets its
// controls back, while the pouch and the bag return to their lists. Callers should return right
// after this call. The text usually lives in gStringVar4 and must be complete beforehand.
void DisplayItemMessageInCurrentContext(u8 taskId, bool8 inField, u8 fontId, const u8 *str)
{
    if (inField)
        DisplayItemMessageOnField(taskId, fontId, str, Task_ItemUse_CloseMessageBoxAndReturnToField);
    else if (ItemIsBerry())
        DisplayItemMessageInBerryPouch(taskId, fontId, str, Task_BerryPouch_DestroyDialogueWindowAndRefreshListMenu);
    else
        DisplayItemMessageInBag(taskId, fontId, str, Task_ReturnToBagFromContextMenu);
}

// The place is a parameter and not read from the task, because callers that found no open screen
// pass TRUE directly.
void PrintNotTheTimeToUseThat(u8 taskId, bool8 inField)
{
    DisplayItemMessageInCurrentContext(taskId, inField, FONT_REFUSAL, gText_ElderForbidsUseOfItemHere);
}

void FieldUseFunc_ElderStopsYou(u8 taskId)
{
    PrintNotTheTimeToUseThat(taskId, (bool8)(gTasks[taskId].tInField != 0));
}

// Besides taking one item from the bag, this leaves the "used" text in gStringVar4. The repel, the
// escape rope and the doll show that buffer next, so nothing may write to it in between.
// gStringVar2 must hold the name before the text is expanded.
void RemoveUsedItem(void)
{
    RemoveBagItem(gSpecialVar_ItemId, 1);
    CopyItemName(gSpecialVar_ItemId, gStringVar2);
    StringExpandPlaceholders(gStringVar4, gText_PlayerUsedVar2);
    // Pocket numbers start at 1 and the bag's lists at 0. A pocket of 0 would wrap to 255 in the
    // u8 and be turned away by the range test below.
    u8 pocket = (u8)(ItemId_GetPocket(gSpecialVar_ItemId) - 1);
    // The bag's counts are only there while the bag is open.
    if (pocket < BAG_POCKETS_SHOWN && sBagMenuDisplay != nullptr)
    {
        Pocket_CalculateNItemsAndMaxShowed(pocket);
        PocketCalculateInitialCursorPosAndItemsAbove(pocket);
    }
}

// param is 0xFFFF for the items here except the escape rope, which passes the map section it was
// used in.
static void RecordItemUsed(u16 param)
{
    ItemUse_SetQuestLogEvent(QL_EVENT_USED_ITEM, nullptr, gSpecialVar_ItemId, param);
}

bool8 CanUseEscapeRopeOnCurrMap(void)
{
    return gMapHeader.allowEscaping;
}

// Follow-up of the escape rope's message: the rope is already gone from the bag here, and only the
// effect that moves the player is left to start.
void Task_UseDigEscapeRopeOnField(u8 taskId)
{
    ResetInitialPlayerAvatarState();
    StartEscapeRopeFieldEffect();
    DestroyTask(taskId);
}

// Judges the tile in front of the player. Waterfalls and being underwater rule fishing out before
// anything else; after that, surfing and standing on land have separate rules.
bool8 CanFish(void)
{
    s16 x, y;
    GetXYCoordsOneStepInFrontOfPlayer(&x, &y);
    u8 behavior = (u8)MapGridGetMetatileBehaviorAt(x, y);
    if (MetatileBehavior_IsWaterfall(behavior))
        return FALSE;
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_UNDERWATER))
        return FALSE;
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING))
    {
        // While surfing, the water ahead must also be free of collision. A surfable tile with
        // collision 1 falls through to the bridge test and is refused unless it is a bridge.
        if (MetatileBehavior_IsSurfable(behavior) && MapGridGetCollisionAt(x, y) == 0)
            return TRUE;
        return MetatileBehavior_IsBridge(behavior);
    }
    return IsPlayerFacingSurfableFishableWater();
}

// --- Mail ---

// The view keeps the record's address while it runs.
static Mail sCheckedMail;

void CB2_CheckMail(void)
{
    // Only the item id is filled in, so the mail view gets a record whose other bytes are zero,
    // whatever was viewed before.
    memset(&sCheckedMail, 0, sizeof(sCheckedMail));
    sCheckedMail.itemId = gSpecialVar_ItemId;
    ReadMail(&sCheckedMail, CB2_BagMenuFromStartMenu, FALSE);
}

void FieldUseFunc_Mail(u8 taskId)
{
    if (NoScreenOpen(taskId))
    {
        PrintNotTheTimeToUseThat(taskId, TRUE);
        return;
    }
    // Mail does not go by its item type: the bag exits straight into the mail view, which in turn
    // returns to the bag.
    ItemMenu_SetExitCallback(CB2_CheckMail);
    ItemMenu_StartFadeToExitCallback(taskId);
}

// --- Bikes and rods ---

static void ItemUseOnFieldCB_Bicycle(u8 taskId)
{
    // The bell rings only when getting on. The test has to come before GetOnOffBike, which changes
    // the very flags it reads.
    if (!TestPlayerAvatarFlags(AVATAR_FLAG_BIKES))
        PlaySE(SE_BIKE_BELL);
    GetOnOffBike(AVATAR_FLAG_BIKES);
    ClearPlayerHeldMovementAndUnfreezeObjectEvents();
    UnlockPlayerFieldControls();
    DestroyTask(taskId);
}

void FieldUseFunc_Bike(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Checked first, as it has a message of its own; the general refusal would otherwise hide the
    // reason on a map where biking is not allowed either.
    if (FlagGet(FLAG_CANT_DISMOUNT_BIKE) == TRUE)
        DisplayItemMessageInCurrentContext(taskId, (bool8)(tInField != 0), FONT_NORMAL, gText_CantDismountBike);
    else if (Overworld_IsBikingAllowed() != TRUE || IsBikingDisallowedByPlayer())
        PrintNotTheTimeToUseThat(taskId, (bool8)(tInField != 0));
    else
    {
        sItemUseOnFieldCB = ItemUseOnFieldCB_Bicycle;
        SetUpItemUseOnFieldCallback(taskId);
    }
}

static void ItemUseOnFieldCB_Rod(u8 taskId)
{
    // The secondary id of the item tells the fishing code which rod is used. Unlike the bike step,
    // this one does not unlock the controls itself.
    StartFishing(ItemId_GetSecondaryId(gSpecialVar_ItemId));
    DestroyTask(taskId);
}

void FieldUseFunc_Rod(u8 taskId)
{
    // Checked before the bag closes, so a refusal is shown where the player chose the rod.
    if (CanFish() != TRUE)
    {
        PrintNotTheTimeToUseThat(taskId, (bool8)(gTasks[taskId].tInField != 0));
        return;
    }
    sItemUseOnFieldCB = ItemUseOnFieldCB_Rod;
    SetUpItemUseOnFieldCallback(taskId);
}

void ItemUseOutOfBattle_Itemfinder(u8 taskId)
{
    // Counts every use, whether or not the search then finds something.
    IncrementGameStat(GAME_STAT_USED_ITEMFINDER);
    sItemUseOnFieldCB = ItemUseOnFieldCB_Itemfinder;
    SetUpItemUseOnFieldCallback(taskId);
}

// --- Cases and jars ---

void FieldUseFunc_CoinCase(u8 taskId)
{
    // The amount must be in gStringVar1 before the text is expanded, as the expansion copies it
    // into gStringVar4. At most four digits are written here, against five for the powder.
    ConvertIntToDecimalStringN(gStringVar1, GetCoins(), STR_CONV_MODE_LEFT_ALIGN, 4);
    StringExpandPlaceholders(gStringVar4, gText_CoinCase);
    RecordItemUsed(0xFFFF);
    DisplayItemMessageInCurrentContext(taskId, (bool8)(gTasks[taskId].tInField != 0), FONT_NORMAL, gStringVar4);
}

void FieldUseFunc_PowderJar(u8 taskId)
{
    ConvertIntToDecimalStringN(gStringVar1, (s32)GetBerryPowder(), STR_CONV_MODE_LEFT_ALIGN, 5);
    StringExpandPlaceholders(gStringVar4, gText_PowderQty);
    RecordItemUsed(0xFFFF);
    DisplayItemMessageInCurrentContext(taskId, (bool8)(gTasks[taskId].tInField != 0), FONT_NORMAL, gStringVar4);
}

// --- The flute that wakes creatures ---

static void Task_DisplayCritterFluteMessage(u8 taskId)
{
    // Holds the "awakened" message back until the fanfare has finished.
    if (IsFanfareTaskInactive() != TRUE)
        return;
    DisplayItemMessageInCurrentContext(taskId, (bool8)(gTasks[taskId].tInField != 0), FONT_NORMAL,
                                       gText_CritterFluteAwakenedCritter);
}

// Runs once, when the first message is done. Switching the task function keeps the fanfare from
// being started again each frame.
static void Task_PlayCritterFlute(u8 taskId)
{
    PlayFanfareByFanfareNum(FANFARE_CRITTER_FLUTE);
    gTasks[taskId].func = Task_DisplayCritterFluteMessage;
}

// Tries the sleep cure on each party member; FALSE from the effect function means that it worked.
// The loop does not stop at the first success, so sleepers in slots 1 and 4 both wake up. The
// flute itself is not used up.
void FieldUseFunc_CritterFlute(u8 taskId)
{
    bool8 woke = FALSE;
    for (u8 i = 0; i < CalculatePlayerPartyCount() && i < PARTY_SIZE; i++)
        if (ExecuteTableBasedItemEffect(&gPlayerParty[i], ITEM_SLEEP_CURE, i, 0) == FALSE)
            woke = TRUE;
    bool8 inField = (bool8)(gTasks[taskId].tInField != 0);
    // With nobody to wake there is only a message: no fanfare, and no quest log entry.
    if (!woke)
    {
        DisplayItemMessageInCurrentContext(taskId, inField, FONT_NORMAL, gText_PlayedCritterFluteCatchy);
        return;
    }
    RecordItemUsed(0xFFFF);
    if (inField)
        DisplayItemMessageOnField(taskId, FONT_NORMAL, gText_PlayedCritterFlute, Task_PlayCritterFlute);
    else
        DisplayItemMessageInBag(taskId, FONT_NORMAL, gText_PlayedCritterFlute, Task_PlayCritterFlute);
}

// --- Items used on a party creature ---

static void GoToPartyMenuWith(u8 taskId, PartyItemUseFunc callback)
{
    // The party menu takes the action to perform from gItemUseCB, so it is stored before the bag
    // starts to close. The item's type must be the one that leads to the party menu.
    gItemUseCB = callback;
    SetUpItemUseCallback(taskId);
}

void FieldUseFunc_Medicine(u8 taskId)
{
    GoToPartyMenuWith(taskId, ItemUseCB_Medicine);
}

void FieldUseFunc_Ether(u8 taskId)
{
    GoToPartyMenuWith(taskId, ItemUseCB_TryRestorePP);
}

void FieldUseFunc_PpUp(u8 taskId)
{
    GoToPartyMenuWith(taskId, ItemUseCB_PPUp);
}

void FieldUseFunc_RareCandy(u8 taskId)
{
    GoToPartyMenuWith(taskId, ItemUseCB_RareCandy);
}

void FieldUseFunc_EvoItem(u8 taskId)
{
    GoToPartyMenuWith(taskId, ItemUseCB_EvolutionStone);
}

void FieldUseFunc_SacredAsh(u8 taskId)
{
    GoToPartyMenuWith(taskId, ItemUseCB_SacredAsh);
}

// --- Screens opened from the bag or the field ---

static void InitTMCaseFromBag(void)
{
    // Screen callbacks take no arguments, so each screen has a pair of small starters that differ
    // in their return point: the bag's menu or the field.
    InitTMCase(TMCASE_FIELD, CB2_BagMenuFromStartMenu, 0);
}

static void InitTMCaseFromField(void)
{
    InitTMCase(TMCASE_FIELD, CB2_ReturnToField, 1);
}

void FieldUseFunc_TmCase(u8 taskId)
{
    OpenScreen(taskId, InitTMCaseFromBag, InitTMCaseFromField);
}

static void InitBerryPouchFromBag(void)
{
    InitBerryPouch(BERRYPOUCH_FROMFIELD, CB2_BagMenuFromStartMenu, 0);
}

static void InitBerryPouchFromField(void)
{
    InitBerryPouch(BERRYPOUCH_FROMFIELD, CB2_ReturnToField, 1);
}

void FieldUseFunc_BerryPouch(u8 taskId)
{
    OpenScreen(taskId, InitBerryPouchFromBag, InitBerryPouchFromField);
}

static void InitVuduzeTvFromBag(void)
{
    InitVuduzeTvController(0, CB2_BagMenuFromStartMenu);
}

static void InitVuduzeTvFromField(void)
{
    InitVuduzeTvController(0, CB2_ReturnToField);
}

void FieldUseFunc_VuduzeTv(u8 taskId)
{
    // Recorded before the screen opens, as the task is handed away by the next call. The TM case,
    // the berry pouch and the town map leave no such entry.
    RecordItemUsed(0xFFFF);
    OpenScreen(taskId, InitVuduzeTvFromBag, InitVuduzeTvFromField);
}

static void InitTownMapFromBag(void)
{
    InitRegionMapWithExitCB(0, CB2_BagMenuFromStartMenu);
}

static void InitTownMapFromField(void)
{
    InitRegionMapWithExitCB(0, CB2_ReturnToField);
}

void FieldUseFunc_TownMap(u8 taskId)
{
    OpenScreen(taskId, InitTownMapFromBag, InitTownMapFromField);
}

static void InitZovuVuzevizFromBag(void)
{
    UseZovuVuzeviz(CB2_BagMenuFromStartMenu);
}

static void InitZovuVuzevizFromField(void)
{
    UseZovuVuzeviz(CB2_ReturnToField);
}

void FieldUseFunc_ZovuVuzeviz(u8 taskId)
{
    RecordItemUsed(0xFFFF);
    OpenScreen(taskId, InitZovuVuzevizFromBag, InitZovuVuzevizFromField);
}

// --- Repels and the two flutes ---

static void Task_UseRepel(u8 taskId)
{
    // Waits for the repel sound to end, so the message does not cut into it. The item is removed
    // only after this wait.
    if (IsSEPlaying())
        return;
    RecordItemUsed(0xFFFF);
    // The duration comes from the item's data: a parameter of 100 gives 100 steps. All repels can
    // therefore share this code.
    VarSet(VAR_REPEL_STEP_COUNT, ItemId_GetHoldEffectParam(gSpecialVar_ItemId));
    RemoveUsedItem();
    DisplayItemMessageInCurrentContext(taskId, (bool8)(gTasks[taskId].tInField != 0), FONT_NORMAL, gStringVar4);
}

void FieldUseFunc_Repel(u8 taskId)
{
    // A repel that is still running is neither extended nor replaced, and the new one stays in the
    // bag.
    if (VarGet(VAR_REPEL_STEP_COUNT) != 0)
    {
        DisplayItemMessageInCurrentContext(taskId, (bool8)(gTasks[taskId].tInField != 0), FONT_NORMAL,
                                           gText_RepelEffectsLingered);
        return;
    }
    PlaySE(SE_REPEL);
    gTasks[taskId].func = Task_UseRepel;
}

static void Task_UsedBlackWhiteFlute(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Counting from 0, the first eight runs return here and the ninth plays the sound and shows
    // the message.
    if (++tCounter <= FLUTE_DELAY_FRAMES)
        return;
    PlaySE(SE_GLASS_FLUTE);
    DisplayItemMessageInCurrentContext(taskId, (bool8)(tInField != 0), FONT_NORMAL, gStringVar4);
}

void FieldUseFunc_BlackWhiteFlute(u8 taskId)
{
    RecordItemUsed(0xFFFF);
    CopyItemName(gSpecialVar_ItemId, gStringVar2);
    // The two flags exclude each other: each flute sets its own and clears the other's, so the
    // last one played counts. They change at once, before the delay and the sound. The text then
    // waits in gStringVar4 until the task shows it.
    if (gSpecialVar_ItemId == ITEM_WHITE_FLUTE_ID)
    {
        FlagSet(FLAG_WILD_LURED);
        FlagClear(FLAG_WILD_REPELLED);
        StringExpandPlaceholders(gStringVar4, gText_UsedVar2WildLured);
    }
    else
    {
        FlagSet(FLAG_WILD_REPELLED);
        FlagClear(FLAG_WILD_LURED);
        StringExpandPlaceholders(gStringVar4, gText_UsedVar2WildRepelled);
    }
    gTasks[taskId].tCounter = 0;
    gTasks[taskId].func = Task_UsedBlackWhiteFlute;
}

// --- Escaping and the rematch device ---

static void ItemUseOnFieldCB_EscapeRope(u8 taskId)
{
    Overworld_ResetStateAfterDigEscRope();
    // Removal happens in the field step, not when the rope is chosen, and it also prepares the
    // text shown two lines below.
    RemoveUsedItem();
    gTasks[taskId].data[0] = 0;
    DisplayItemMessageOnField(taskId, FONT_NORMAL, gStringVar4, Task_UseDigEscapeRopeOnField);
}

// The map is tested first, so a refusal neither records a use nor costs the rope.
void ItemUseOutOfBattle_EscapeRope(u8 taskId)
{
    if (CanUseEscapeRopeOnCurrMap() != TRUE)
    {
        PrintNotTheTimeToUseThat(taskId, (bool8)(gTasks[taskId].tInField != 0));
        return;
    }
    RecordItemUsed(gMapHeader.regionMapSectionId);
    sItemUseOnFieldCB = ItemUseOnFieldCB_EscapeRope;
    SetUpItemUseOnFieldCallback(taskId);
}

// Allowed on map types from town to route, except four maps of one group. For example, map 97 of
// group 1 is refused, while map 5 of group 1 and map 97 of any other group pass.
static bool8 CanUseRoRovuzeHere(void)
{
    u8 type = gMapHeader.mapType;
    if (type < MAP_TYPE_TOWN || type > MAP_TYPE_ROUTE)
        return FALSE;
    if (gSaveBlock1Ptr->location.mapGroup != ROVUZE_GROUP)
        return TRUE;
    s8 num = gSaveBlock1Ptr->location.mapNum;
    return num != 0 && num != 97 && num != 109 && num != 121;
}

void FieldUseFunc_RoRovuze(u8 taskId)
{
    if (CanUseRoRovuzeHere() != TRUE)
    {
        PrintNotTheTimeToUseThat(taskId, (bool8)(gTasks[taskId].tInField != 0));
        return;
    }
    sItemUseOnFieldCB = Task_RoRovuze_0;
    SetUpItemUseOnFieldCallback(taskId);
}

// --- The dirovi didev out of battle ---

void ItemUseOutOfBattle_EnigmaBerry(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    PartyItemUseFunc callback = nullptr;
    // Effects that only matter in a fight, such as curing confusion or infatuation, have no case
    // here and end in the refusal below.
    switch (GetItemEffectType(gSpecialVar_ItemId))
    {
    case ITEM_EFFECT_RAISE_LEVEL: callback = ItemUseCB_RareCandy; break;
    case ITEM_EFFECT_HEAL_HP:
    case ITEM_EFFECT_CURE_POISON:
    case ITEM_EFFECT_CURE_SLEEP:
    case ITEM_EFFECT_CURE_BURN:
    case ITEM_EFFECT_CURE_FREEZE:
    case ITEM_EFFECT_CURE_PARALYSIS:
    case ITEM_EFFECT_CURE_ALL_STATUS:
    case ITEM_EFFECT_ATK_EV:
    case ITEM_EFFECT_HP_EV:
    case ITEM_EFFECT_SPATK_EV:
    case ITEM_EFFECT_SPDEF_EV:
    case ITEM_EFFECT_SPEED_EV:
    case ITEM_EFFECT_DEF_EV: callback = ItemUseCB_Medicine; break;
    case ITEM_EFFECT_SACRED_ASH: callback = ItemUseCB_SacredAsh; break;
    case ITEM_EFFECT_PP_UP:
    case ITEM_EFFECT_PP_MAX: callback = ItemUseCB_PPUp; break;
    case ITEM_EFFECT_HEAL_PP: callback = ItemUseCB_TryRestorePP; break;
    default: break;
    }
    if (callback == nullptr)
    {
        tBerryType = ITEM_TYPE_NO_EXIT;
        PrintNotTheTimeToUseThat(taskId, (bool8)(tInField != 0));
        return;
    }
    // Must be written before the call below, which reads it through SetUpItemUseCallback to find
    // the party menu as the exit.
    tBerryType = ITEM_TYPE_PARTY_MENU;
    GoToPartyMenuWith(taskId, callback);
}

// --- Battle use ---

// Closes the bag or the berry pouch back to the battle.
static void CloseItemScreenToBattle(u8 taskId)
{
    // No exit callback is set here, unlike in LeaveScreenFor: the screen leaves through the one it
    // already has.
    if (ItemIsBerry())
    {
        BerryPouch_StartFadeToExitCallback(taskId);
        return;
    }
    Bag_BeginCloseWin0Animation();
    ItemMenu_StartFadeToExitCallback(taskId);
}

static void DisplayBattleMessage(u8 taskId, u8 fontId, const u8 *str, TaskFunc followUp)
{
    if (ItemIsBerry())
        DisplayItemMessageInBerryPouch(taskId, fontId, str, followUp);
    else
        DisplayItemMessageInBag(taskId, fontId, str, followUp);
}

// Keeps the player in the open screen after the message, so another item can be chosen. Nothing
// has been removed from the bag when this is called.
static void PrintBattleRefusal(u8 taskId, u8 fontId, const u8 *str)
{
    if (ItemIsBerry())
        DisplayItemMessageInBerryPouch(taskId, fontId, str, Task_BerryPouch_DestroyDialogueWindowAndRefreshListMenu);
    else
        DisplayItemMessageInBag(taskId, fontId, str, Task_ReturnToBagFromContextMenu);
}

void BattleUseFunc_CritterBallEtc(u8 taskId)
{
    // A caught creature would have no place to go, so the ball is refused before it is taken from
    // the bag.
    if (IsPlayerPartyAndCritterStorageFull() == TRUE)
    {
        PrintBattleRefusal(taskId, FONT_NORMAL, gText_BoxFull);
        return;
    }
    RemoveBagItem(gSpecialVar_ItemId, 1);
    CloseItemScreenToBattle(taskId);
}

// Closes the screen without applying an effect or removing the flute.
void BattleUseFunc_CritterFlute(u8 taskId)
{
    CloseItemScreenToBattle(taskId);
}

// Keeps the message on screen until A or B is newly pressed; a button held from before does not
// count.
static void Task_BattleUse_StatBooster_WaitButton_ReturnToBattle(u8 taskId)
{
    if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        CloseItemScreenToBattle(taskId);
}

static void Task_BattleUse_StatBooster_DelayAndPrint(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (++tCounter <= FLUTE_DELAY_FRAMES)
        return;
    PlaySE(SE_USE_ITEM);
    u16 item = gSpecialVar_ItemId;
    // The boost was already applied when the item was chosen; this only pays for it. The next call
    // must come before the display, which shows gDisplayedStringBattle.
    RemoveBagItem(item, 1);
    Battle_PrintStatBoosterEffectMessage(item);
    DisplayBattleMessage(taskId, FONT_NORMAL, gDisplayedStringBattle,
                         Task_BattleUse_StatBooster_WaitButton_ReturnToBattle);
}

void BattleUseFunc_StatBooster(u8 taskId)
{
    // A battler id outside the four has no party member to boost.
    bool8 noEffect = TRUE;
    if (gBattlerInMenuId < MAX_BATTLERS_COUNT)
    {
        u16 partyIndex = gBattlerPartyIndexes[gBattlerInMenuId];
        // The second range check protects the party array. noEffect starts as TRUE, so an index
        // that fails either check ends in the ordinary "no effect" message and the item is kept.
        if (partyIndex < PARTY_SIZE)
            noEffect = ExecuteTableBasedItemEffect(&gPlayerParty[partyIndex], gSpecialVar_ItemId, (u8)partyIndex, 0);
    }
    if (noEffect)
    {
        PrintBattleRefusal(taskId, FONT_NORMAL, gText_WontHaveEffect);
        return;
    }
    gTasks[taskId].tCounter = 0;
    gTasks[taskId].func = Task_BattleUse_StatBooster_DelayAndPrint;
}

// Battle counterpart of GoToPartyMenuWith: the exit is fixed, so the item's type is not consulted.
static void GoToBattlePartyWith(u8 taskId, PartyItemUseFunc callback)
{
    gItemUseCB = callback;
    LeaveScreenFor(taskId, EnterPartyFromItemMenuInBattle, FALSE);
}

// Uses another medicine step than the field version does, while the PP items share one callback in
// both places.
void BattleUseFunc_Medicine(u8 taskId)
{
    GoToBattlePartyWith(taskId, ItemUseCB_MedicineStep);
}

void BattleUseFunc_Ether(u8 taskId)
{
    GoToBattlePartyWith(taskId, ItemUseCB_TryRestorePP);
}

void BattleUseFunc_SacredAsh(u8 taskId)
{
    GoToBattlePartyWith(taskId, ItemUseCB_SacredAsh);
}

// Runs as soon as the message passes the task on, without waiting for a button itself as the stat
// booster's follow-up does.
static void Task_CloseBagToBattle(u8 taskId)
{
    CloseItemScreenToBattle(taskId);
}

void BattleUseFunc_CritterDoll(u8 taskId)
{
    // Refused against a trainer before anything is removed, so the doll is not lost.
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
    {
        PrintBattleRefusal(taskId, FONT_REFUSAL, gText_ElderForbidsUseOfItemHere);
        return;
    }
    RemoveUsedItem();
    RecordItemUsed(0xFFFF);
    DisplayBattleMessage(taskId, FONT_NORMAL, gStringVar4, Task_CloseBagToBattle);
}

static void InitBerryPouchFromBattle(void)
{
    // Leaving the pouch leads back to the battle's bag menu and not directly to the battle.
    InitBerryPouch(BERRYPOUCH_FROMBATTLE, CB2_BagMenuFromBattle, 0);
}

void BattleUseFunc_BerryPouch(u8 taskId)
{
    ItemMenu_SetExitCallback(InitBerryPouchFromBattle);
    ItemMenu_StartFadeToExitCallback(taskId);
}

// Accepts a different set from the field version: confusion, infatuation and stat boosts work
// here, while level, EV, PP-raising and Sacred Ash effects fall to the refusal.
void ItemUseInBattle_EnigmaBerry(u8 taskId)
{
    switch (GetItemEffectType(gSpecialVar_ItemId))
    {
    case ITEM_EFFECT_X_ITEM: BattleUseFunc_StatBooster(taskId); break;
    case ITEM_EFFECT_HEAL_HP:
    case ITEM_EFFECT_CURE_POISON:
    case ITEM_EFFECT_CURE_SLEEP:
    case ITEM_EFFECT_CURE_BURN:
    case ITEM_EFFECT_CURE_FREEZE:
    case ITEM_EFFECT_CURE_PARALYSIS:
    case ITEM_EFFECT_CURE_CONFUSION:
    case ITEM_EFFECT_CURE_INFATUATION:
    case ITEM_EFFECT_CURE_ALL_STATUS: BattleUseFunc_Medicine(taskId); break;
    case ITEM_EFFECT_HEAL_PP: BattleUseFunc_Ether(taskId); break;
    default: PrintBattleRefusal(taskId, FONT_REFUSAL, gText_ElderForbidsUseOfItemHere); break;
    }
}
