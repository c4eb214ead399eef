// Item use on a party creature: opening the party menu for an item, the
// items' effect types and result messages, the detour through the item-use
// scene and back, and the callbacks of medicine, PP items and the revive-all
// item.
#include "party/party_menu_item_use.h"

#include "battle/battle.h"
#include "battle/battle_util.h"
#include "battle_anim/battle_anim.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "critter/item_effects.h"
#include "field/field_moves.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "item/berry_pouch.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "item/item_use.h"
#include "item/tm_case.h"
#include "party/item_use_scene.h"
#include "party/party_menu.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_boxes.h"
#include "party/party_menu_input.h"
#include "party/party_menu_level_up.h"
#include "party/party_menu_messages.h"
#include "party/party_menu_sprites.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "system/sound.h"

// Takes the item in gSpecialVar_ItemId from the opening of the party menu to its effect on a party
// creature and the closing of the menu. Medicine, and PP items outside battle, first make a dry
// run, then store their second half in gItemUseCB and close the menu to the item-use scene. The
// scene leads to CB2_UseItem, which reopens the menu so that Task_SetSacredAshCB can run the
// stored callback. That second half changes the creature, the bag and the message. gPartyMenu
// holds the slot and move across the detour, and gPartyMenuUseExitCallback tells the closing task
// whether the item was used.
#define SE_USE_ITEM 1
#define SE_GLASS_FLUTE 110
#define FADE_DELAY (-2)

#define ITEM_BLUE_FLUTE 39
#define ITEM_YELLOW_FLUTE 40
#define ITEM_RED_FLUTE 41
#define ITEM_LAST_WITH_EFFECT_TYPE 178

// Byte 0 bit 6: revives the whole party (not an effect the engine walks).
#define ITEM0_SACRED_ASH 0x40
#define ITEM3_STATUS_ALL 0x3F

// Prompt message ids.
#define PM_MSG_TEACH_WHICH_CRITTER 4
#define PM_MSG_USE_ON_WHICH_CRITTER 5
#define PM_MSG_RESTORE_WHICH_MOVE 23
#define PM_MSG_BOOST_PP_WHICH_MOVE 24

#define ITEM_QUEST_LOG_USED 4
#define QUEST_LOG_NO_PARAM 0xFFFF

// The working record's words during the revive-all item.
#define ASH_REVIVED_THIS_SLOT 0
// Stays set for the rest of the run once a slot has been revived. It decides at the end between
// spending the item and showing the no-effect message, and it marks the first revival, whose
// creature is copied for the quest log.
#define ASH_REVIVED_ANY 1
// The slot revived last, from which the highlight is taken when the next creature is revived.
// Skipped slots do not change it.
#define ASH_LAST_SLOT 2

// --- Texts (game data) ---
PC_ASSET_DATA(u8, gText_CrtrCuredOfPoison, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrWokeUp2, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrBurnHealed, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrThawedOut, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrCuredOfParalysis, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrSnappedOutOfConfusion, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrGotOverInfatuation, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrBecameHealthy, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrBaseVar2StatIncreased, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ItemEffect_Attack, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ItemEffect_HP, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ItemEffect_SpAtk, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ItemEffect_SpDef, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ItemEffect_Speed, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ItemEffect_Defense, PARTY_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MovesPPIncreased, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PPWasRestored, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WontHaveEffect, PARTY_MESSAGE_TEXT_CAPACITY);

// The first creature the revive-all item revived, for the quest log.
static Critter sSacredAshQuestLogCritterBackup;

static void ShowMoveSelectWindow(u8 slot);
static void Task_HandleRestoreWhichMoveInput(u8 taskId);
static void TryUsePPItemOutsideBattle(u8 taskId);
static void TryUsePPItemInBattle(u8 taskId);
static void Task_DisplayHPRestoredMessage(u8 taskId);
static void UseSacredAsh(u8 taskId);
static void Task_SacredAshLoop(u8 taskId);
static void Task_SacredAshDisplayHPRestored(u8 taskId);

// The slot the menu works on, kept inside the party.
static u8 SelectedSlot(void)
{
    // The cast to u8 comes first so that a negative slotId cannot give a negative index: -1
    // becomes 255, and 255 % 6 is 3 in a party of six.
    return (u8)((u8)gPartyMenu.slotId % PARTY_SIZE);
}

static Critter *SelectedCritter(void)
{
    return &gPlayerParty[SelectedSlot()];
}

// Ends a use that changed nothing. Clearing the flag makes Task_ClosePartyMenuAfterText drop the
// exit callback. The given task takes over while the message may still be printing, so it has to
// wait for the text printer itself.
void PrintWontHaveEffect(u8 taskId, TaskFunc task)
{
    gPartyMenuUseExitCallback = FALSE;
    DisplayPartyMenuMessage(gText_WontHaveEffect, TRUE);
    ScheduleBgCopyTilemapToVram(2);
    gTasks[taskId].func = task;
}

// The detour's first half: the menu fades out and closes to the scene.
void StartUseItemDetour(u8 taskId)
{
    // The exit callback is set before the closing task takes over, so that the menu leaves to the
    // scene. A caller with work left for after the scene must have set gItemUseCB as well, since
    // that is what runs when the menu reopens.
    if (sPartyMenuInternal != nullptr)
        sPartyMenuInternal->exitCallback = CB2_DoUseItemAnim;
    BeginNormalPaletteFade(PALETTES_ALL, FADE_DELAY, 0, 16, RGB_BLACK);
    gTasks[taskId].func = Task_ClosePartyMenuAndSetCB2;
}

// Refreshes the slot's status icon; with the icon hidden the level shows in
// its place.
static void RefreshAilmentAndLevel(u8 slot, Critter *critter)
{
    if (sPartyMenuBoxes == nullptr)
        return;
    PartyMenuBox *box = &sPartyMenuBoxes[slot];
    SetPartyCritterAilmentGfx(critter, box);
    // The sprite id is checked against MAX_SPRITES before it is used as an index, so a box without
    // a valid status sprite skips the level as well.
    if (box->statusSpriteId < MAX_SPRITES && gSprites[box->statusSpriteId].invisible)
        DisplayPartyCritterLevelCheck(critter, box, DRAW_MENU_BOX_AND_TEXT);
}

// --- Opening and the item screens to return to ---

void CB2_ShowPartyMenuForItemUse(void)
{
    // The defaults suit an item from the bag used in the field. Battle changes the menu type and
    // layout, and the item's pocket changes the screen to return to.
    MainCallback callback = CB2_ReturnToBagMenu;
    u8 menuType = PM_TYPE_FIELD;
    u8 layout = PM_LAYOUT_SINGLE;
    u8 messageId;
    TaskFunc task;
    if (gMain.inBattle)
    {
        menuType = PM_TYPE_BATTLE;
        layout = GetPartyLayoutFromBattleType();
    }
    u8 pocket = GetPocketByItemId(gSpecialVar_ItemId);
    if (GetItemEffectType(gSpecialVar_ItemId) == ITEM_EFFECT_SACRED_ASH)
    {
        // The revive-all item needs no choice by the player, so the menu opens on the first
        // fainted creature and its task runs the item callback directly. With HP 30, 0, 12, 0 the
        // slot is 1; it stays 0 when nobody has fainted. The later walk starts here and does not
        // visit the slots before it, which hold no fainted creature.
        gPartyMenu.slotId = 0;
        for (u8 i = 0; i < PARTY_SIZE; i++)
        {
            // The species test comes first, so an empty slot is not taken for a fainted creature.
            if (GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE &&
                GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_HP, nullptr) == 0)
            {
                gPartyMenu.slotId = (s8)i;
                break;
            }
        }
        task = Task_SetSacredAshCB;
        messageId = PM_MSG_NONE;
        if (pocket == POCKET_BERRY_POUCH)
            callback = CB2_ReturnToBerryPouchMenu;
    }
    else
    {
        task = Task_HandleChooseCritterInput;
        if (pocket == POCKET_TM_CASE)
        {
            messageId = PM_MSG_TEACH_WHICH_CRITTER;
            callback = CB2_ReturnToTMCaseMenu;
        }
        else
        {
            messageId = PM_MSG_USE_ON_WHICH_CRITTER;
            if (pocket == POCKET_BERRY_POUCH)
                callback = CB2_ReturnToBerryPouchMenu;
        }
    }
    InitPartyMenu(menuType, layout, PM_ACTION_USE_ITEM, TRUE, messageId, task, callback);
}

void CB2_ReturnToBagMenu(void)
{
    GoToBagMenu(ITEMMENULOCATION_LAST, 3, nullptr);
}

void CB2_ReturnToTMCaseMenu(void)
{
    InitTMCase(TMCASE_REOPENING, nullptr, 0xFF);
}

void CB2_ReturnToBerryPouchMenu(void)
{
    InitBerryPouch(BERRYPOUCH_REOPENING, nullptr, 0xFF);
}

// --- Effects ---

// The six effect bytes of an item, or null for an item without them
// (outside 13-175, or a table entry that names no place).
static const u8 *GetItemEffectBytes(u16 item)
{
    if (item < ITEM_EFFECT_FIRST_ITEM || item > ITEM_EFFECT_LAST_ITEM)
        return nullptr;
    // This berry takes its bytes from the save block instead of the table, so it has none while
    // the save block pointer is null.
    if (item == ITEM_RECORD_BERRY)
        return gSaveBlock1Ptr != nullptr ? gSaveBlock1Ptr->enigmaBerry.itemEffect : nullptr;
    // The table starts at ITEM_EFFECT_FIRST_ITEM, so item 13 is entry 0 and item 20 is entry 7.
    return static_cast<const u8 *>(PcPtrAtChecked(gItemEffectTable[item - ITEM_EFFECT_FIRST_ITEM],
                                                  ITEM_EFFECT_FLAG_BYTES));
}

// The first matching test decides, so the order of the tests is part of the result. An item with
// several effects still gets one type: one that heals HP and cures all status conditions is
// ITEM_EFFECT_CURE_ALL_STATUS, because the status bits are looked at before the heal bit. Code
// that cares about the HP part has to ask IsHPRecoveryItem as well.
u8 GetItemEffectType(u16 item)
{
    if (item < ITEM_EFFECT_FIRST_ITEM || item > ITEM_LAST_WITH_EFFECT_TYPE)
        return ITEM_EFFECT_NONE;
    // 176-178 pass the range test but have no effect bytes.
    const u8 *e = GetItemEffectBytes(item);
    if (e == nullptr)
        return ITEM_EFFECT_NONE;
    // The mask 0x3F takes the low six bits of byte 0 and leaves out bit 6, the revive-all flag
    // tested next. An e[0] of 0x40 therefore does not count as a battle effect by itself.
    if ((e[0] & 0x3F) || e[1] || e[2] || (e[3] & ITEM3_MIST))
        return ITEM_EFFECT_X_ITEM;
    if (e[0] & ITEM0_SACRED_ASH)
        return ITEM_EFFECT_SACRED_ASH;
    if (e[3] & ITEM3_LEVEL_UP)
        return ITEM_EFFECT_RAISE_LEVEL;
    // The masked byte equals one of the single cases only if exactly one status bit is set. Poison
    // together with burn matches none of them and lands in default, so any mix counts as a cure
    // for all conditions, not just the full set.
    switch (e[3] & ITEM3_STATUS_ALL)
    {
    case 0:
        break;
    case ITEM3_POISON:
        return ITEM_EFFECT_CURE_POISON;
    case ITEM3_SLEEP:
        return ITEM_EFFECT_CURE_SLEEP;
    case ITEM3_BURN:
        return ITEM_EFFECT_CURE_BURN;
    case ITEM3_FREEZE:
        return ITEM_EFFECT_CURE_FREEZE;
    case ITEM3_PARALYSIS:
        return ITEM_EFFECT_CURE_PARALYSIS;
    case ITEM3_CONFUSION:
        return ITEM_EFFECT_CURE_CONFUSION;
    default:
        return ITEM_EFFECT_CURE_ALL_STATUS;
    }
    if (e[0] & ITEM0_INFATUATION)
        return ITEM_EFFECT_CURE_INFATUATION;
    // Reviving counts as healing HP here, while IsHPRecoveryItem looks at the heal bit alone.
    if (e[4] & (ITEM4_HEAL_HP | ITEM4_REVIVE))
        return ITEM_EFFECT_HEAL_HP;
    if (e[4] & ITEM4_EV_ATK)
        return ITEM_EFFECT_ATK_EV;
    if (e[4] & ITEM4_EV_HP)
        return ITEM_EFFECT_HP_EV;
    if (e[5] & ITEM5_EV_SIXTH)
        return ITEM_EFFECT_SPATK_EV;
    if (e[5] & ITEM5_EV_FIFTH)
        return ITEM_EFFECT_SPDEF_EV;
    if (e[5] & ITEM5_EV_FOURTH)
        return ITEM_EFFECT_SPEED_EV;
    if (e[5] & ITEM5_EV_THIRD)
        return ITEM_EFFECT_DEF_EV;
    if (e[4] & ITEM4_EVO_STONE)
        return ITEM_EFFECT_EVO_STONE;
    if (e[4] & ITEM4_PP_UP)
        return ITEM_EFFECT_PP_UP;
    if (e[5] & ITEM5_PP_MAX)
        return ITEM_EFFECT_PP_MAX;
    if (e[4] & (ITEM4_HEAL_PP | ITEM4_HEAL_PP_ONE))
        return ITEM_EFFECT_HEAL_PP;
    return ITEM_EFFECT_NONE;
}

// Leaves the finished text in gStringVar4. The caller fills gStringVar1 first, with the nickname
// for medicine or the move name for PP items, because the placeholders are expanded here. Types
// without a case, ITEM_EFFECT_HEAL_HP among them, get the no-effect text; ItemUseCB_MedicineStep
// announces a real HP gain through a message of its own.
void GetMedicineItemEffectMessage(u16 item)
{
    // Indexed by the effect type minus ITEM_EFFECT_ATK_EV, so the six EV types must have
    // consecutive values in this same order. ITEM_EFFECT_ATK_EV gives entry 0, Attack, and the
    // type two above it gives entry 2, SpAtk.
    static const u8 *const sStatNames[] = {gText_ItemEffect_Attack, gText_ItemEffect_HP, gText_ItemEffect_SpAtk,
                                           gText_ItemEffect_SpDef, gText_ItemEffect_Speed, gText_ItemEffect_Defense};
    u8 type = GetItemEffectType(item);
    const u8 *text;
    switch (type)
    {
    case ITEM_EFFECT_CURE_POISON:
        text = gText_CrtrCuredOfPoison;
        break;
    case ITEM_EFFECT_CURE_SLEEP:
        text = gText_CrtrWokeUp2;
        break;
    case ITEM_EFFECT_CURE_BURN:
        text = gText_CrtrBurnHealed;
        break;
    case ITEM_EFFECT_CURE_FREEZE:
        text = gText_CrtrThawedOut;
        break;
    case ITEM_EFFECT_CURE_PARALYSIS:
        text = gText_CrtrCuredOfParalysis;
        break;
    case ITEM_EFFECT_CURE_CONFUSION:
        text = gText_CrtrSnappedOutOfConfusion;
        break;
    case ITEM_EFFECT_CURE_INFATUATION:
        text = gText_CrtrGotOverInfatuation;
        break;
    case ITEM_EFFECT_CURE_ALL_STATUS:
        text = gText_CrtrBecameHealthy;
        break;
    case ITEM_EFFECT_ATK_EV:
    case ITEM_EFFECT_HP_EV:
    case ITEM_EFFECT_SPATK_EV:
    case ITEM_EFFECT_SPDEF_EV:
    case ITEM_EFFECT_SPEED_EV:
    case ITEM_EFFECT_DEF_EV:
        StringCopy(gStringVar2, sStatNames[type - ITEM_EFFECT_ATK_EV]);
        text = gText_CrtrBaseVar2StatIncreased;
        break;
    case ITEM_EFFECT_PP_UP:
    case ITEM_EFFECT_PP_MAX:
        text = gText_MovesPPIncreased;
        break;
    case ITEM_EFFECT_HEAL_PP:
        text = gText_PPWasRestored;
        break;
    default:
        text = gText_WontHaveEffect;
        break;
    }
    StringExpandPlaceholders(gStringVar4, text);
}

bool8 IsHPRecoveryItem(u16 item)
{
    const u8 *e = GetItemEffectBytes(item);
    return e != nullptr && (e[4] & ITEM4_HEAL_HP) != 0;
}

bool8 IsItemFlute(u16 item)
{
    return item == ITEM_BLUE_FLUTE || item == ITEM_YELLOW_FLUTE || item == ITEM_RED_FLUTE;
}

// FALSE means the item is refused. Both medicine callbacks ask this before they turn to the effect
// engine, so the pairing is turned away with the usual no-effect message.
bool8 NotUsingHPEVItemOnHusker(Critter *critter, u16 item)
{
    if (GetItemEffectType(item) == ITEM_EFFECT_HP_EV &&
        GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) == SPECIES_HUSKER)
        return FALSE;
    return TRUE;
}

// Returns TRUE when the item did nothing, the same sense as CritterItemUseNoEffect, so callers
// treat TRUE as the refusal. The creature is taken by its menu slot, while the index passed beside
// it is translated by GetPartyIdFromBattleSlot during a battle.
bool8 ExecuteTableBasedItemEffect_(u8 partyCritterIndex, u16 item, u8 moveIndex)
{
    u8 slot = (u8)(partyCritterIndex % PARTY_SIZE);
    u8 partyIndex = gMain.inBattle ? GetPartyIdFromBattleSlot(slot) : slot;
    return ExecuteTableBasedItemEffect(&gPlayerParty[slot], item, partyIndex, moveIndex);
}

// --- The detour through the item-use scene ---

void Task_DoUseItemAnim(u8 taskId)
{
    StartUseItemDetour(taskId);
}

void CB2_DoUseItemAnim(void)
{
    u8 slot = SelectedSlot();
    // An evolution item that cannot work gets the failing scene and then goes to the menu's exit
    // callback, passing neither CB2_UseItem nor CB2_UseEvolutionStone. Items of any other kind go
    // on to CB2_UseItem.
    if (CheckIfItemIsTMHMOrEvolutionStone(gSpecialVar_ItemId) == ITEM_KIND_EVOLUTION_ITEM)
    {
        if (CritterCanEvolve(&gPlayerParty[slot], gSpecialVar_ItemId))
            StartUseItemAnim_Normal(slot, gSpecialVar_ItemId, CB2_UseEvolutionStone);
        else
            StartUseItemAnim_CantEvolve(slot, gSpecialVar_ItemId, gPartyMenu.exitCallback);
        return;
    }
    StartUseItemAnim_Normal(slot, gSpecialVar_ItemId, CB2_UseItem);
}

// A machine can end in two ways. If cancelling was disabled during the scene, friendship and the
// bag are settled here and the menu stays closed. Otherwise the menu reopens and
// ItemUseCB_LearnedMove leads to Task_LearnedMove, which does the same bookkeeping. Just one of
// the two may run, or a TM would be paid for twice. The move itself was given before the scene
// began.
void CB2_UseItem(void)
{
    if (GetPocketByItemId(gSpecialVar_ItemId) == POCKET_TM_CASE && CRSA_IsCancelDisabled() == TRUE)
    {
        // The machine scene has shown the move being learned.
        AdjustFriendship(SelectedCritter(), FRIENDSHIP_EVENT_LEARN_TMHM);
        // Only TMs are used up. The bound is the last TM, the first id plus the count minus one;
        // the pocket test above makes a lower bound unnecessary.
        if (gSpecialVar_ItemId <= ITEM_TM01 + NUM_TECHNICAL_MACHINES - 1)
            RemoveBagItem(gSpecialVar_ItemId, 1);
        SetMainCallback2(gPartyMenu.exitCallback);
        return;
    }
    InitPartyMenu(gPartyMenu.menuType, PM_LAYOUT_KEEP, PM_ACTION_CHOOSE, TRUE, PM_MSG_NONE, Task_SetSacredAshCB,
                  gPartyMenu.exitCallback);
}

// Runs whatever callback gItemUseCB holds, not just that of the revive-all item, once the fade is
// over. Medicine, PP items and machines all come back through here after their scene.
void Task_SetSacredAshCB(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    // A battle needs its own way out. It is set before the callback runs because the callback
    // decides, through gPartyMenuUseExitCallback, whether the closing task keeps it or clears it.
    if (gPartyMenu.menuType == PM_TYPE_BATTLE && sPartyMenuInternal != nullptr)
        sPartyMenuInternal->exitCallback = CB2_SetUpExitToBattleScreen;
    if (gItemUseCB == nullptr)
    {
        gTasks[taskId].func = Task_ClosePartyMenuAfterText;
        return;
    }
    gItemUseCB(taskId, Task_ClosePartyMenuAfterText);
}

// Expects the item callback to have set gPartyMenuUseExitCallback. After a use without effect the
// exit callback of the open menu is cleared, so the menu closes without taking that route.
void Task_ClosePartyMenuAfterText(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    if (!gPartyMenuUseExitCallback && sPartyMenuInternal != nullptr)
        sPartyMenuInternal->exitCallback = nullptr;
    Task_ClosePartyMenu(taskId);
}

// --- Medicine ---

void ItemUseCB_Medicine(u8 taskId, TaskFunc task)
{
    // This first half is a dry run that leaves the creature unchanged. It comes before the detour
    // so that a useless item shows its message at once and no scene is played for it.
    Critter *critter = SelectedCritter();
    u16 item = gSpecialVar_ItemId;
    bool8 noEffect;
    if (!NotUsingHPEVItemOnHusker(critter, item))
        noEffect = TRUE;
    else
        noEffect = CritterItemUseNoEffect(critter, item, SelectedSlot(), 0);
    PlaySE(SE_SELECT);
    if (noEffect)
    {
        PrintWontHaveEffect(taskId, task);
        return;
    }
    // Logged before the item acts, so the quest log is handed the creature as it was before the
    // treatment.
    ItemUse_SetQuestLogEvent(ITEM_QUEST_LOG_USED, critter, item, QUEST_LOG_NO_PARAM);
    gItemUseCB = ItemUseCB_MedicineStep;
    StartUseItemDetour(taskId);
}

// Applies the item and picks one of two endings: a gain in HP is counted up first and then
// announced by Task_DisplayHPRestoredMessage, while other effects get their message straight away.
// It makes both refusal checks again, so it does not depend on ItemUseCB_Medicine having run.
void ItemUseCB_MedicineStep(u8 taskId, TaskFunc task)
{
    u8 slot = SelectedSlot();
    Critter *critter = &gPlayerParty[slot];
    u16 item = gSpecialVar_ItemId;
    u16 hp = 0;
    bool8 canHeal = FALSE;
    if (!NotUsingHPEVItemOnHusker(critter, item))
    {
        PlaySE(SE_SELECT);
        PrintWontHaveEffect(taskId, task);
        return;
    }
    bool8 healsHP = IsHPRecoveryItem(item);
    if (healsHP)
    {
        // HP is read before the effect because the item overwrites it. canHeal matters for an item
        // that both heals and cures: on a poisoned creature at full HP it stays FALSE, and the
        // status message appears instead of a count of 0.
        hp = (u16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
        canHeal = hp < GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
    }
    if (ExecuteTableBasedItemEffect_(slot, item, 0))
    {
        PlaySE(SE_SELECT);
        PrintWontHaveEffect(taskId, task);
        return;
    }
    gPartyMenuUseExitCallback = TRUE;
    // Flutes play their own sound and stay in the bag. The demo action plays the normal sound but
    // keeps the item too.
    if (IsItemFlute(item))
        PlaySE(SE_GLASS_FLUTE);
    else
    {
        PlaySE(SE_USE_ITEM);
        if (gPartyMenu.action != PM_ACTION_DEMO_ITEM)
            RemoveBagItem(item, 1);
    }
    RefreshAilmentAndLevel(slot, critter);
    if (healsHP && canHeal)
    {
        if (hp == 0)
            AnimatePartySlot(slot, 1);
        u16 newHP = (u16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
        // The creature already has its new HP here, so the count gets the difference and is then
        // set back to the old value. Going from 20 to 70 HP, the difference is 50 and the start is
        // 20.
        PartyMenuModifyHP(taskId, slot, 1, (s16)(newHP - hp), Task_DisplayHPRestoredMessage);
        // The count starts from the HP before the item.
        ResetHPTaskData(taskId, HP_TASK_CURRENT, hp);
        return;
    }
    GetCritterNickname(critter, gStringVar1);
    GetMedicineItemEffectMessage(item);
    DisplayPartyMenuMessage(gStringVar4, TRUE);
    ScheduleBgCopyTilemapToVram(2);
    gTasks[taskId].func = task;
}

// Takes over when the HP count is done. This path does not use the task given to
// ItemUseCB_MedicineStep; it goes on to Task_ClosePartyMenuAfterText in every case.
static void Task_DisplayHPRestoredMessage(u8 taskId)
{
    GetCritterNickname(SelectedCritter(), gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_CrtrHPRestoredByVar2);
    DisplayPartyMenuMessage(gStringVar4, FALSE);
    ScheduleBgCopyTilemapToVram(2);
    HandleBattleLowHpMusicChange();
    gTasks[taskId].func = Task_ClosePartyMenuAfterText;
}

// --- PP items ---

static void ShowMoveSelectWindow(u8 slot)
{
    // Rows are 16 pixels apart and start at 2, so moves 0, 1 and 2 stand at y 2, 18 and 34.
    // Menu_InitCursor below gets the same 2 and 16; change them together, or the cursor no longer
    // lines up with the names.
    u8 windowId = DisplaySelectionWindow(SELECTWINDOW_MOVES);
    u8 x = (u8)(GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_WIDTH) +
                GetFontAttribute(FONT_NORMAL, FONTATTR_LETTER_SPACING));
    u8 moveCount = 0;
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        u16 move = (u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_MOVE1 + i, nullptr);
        if (move >= MOVES_COUNT)
            move = MOVE_NONE;
        AddTextPrinterParameterized(windowId, FONT_NORMAL, gMoveNames[move], x, (u8)(i * 16 + 2), 0xFF,
                                    nullptr);
        // The count limits the cursor to rows with a move. This relies on the known moves filling
        // the first slots without gaps.
        if (move != MOVE_NONE)
            moveCount++;
    }
    Menu_InitCursor(windowId, FONT_NORMAL, 0, 2, 16, moveCount, 0);
    ScheduleBgCopyTilemapToVram(2);
}

static void AskWhichMove(u8 taskId, u8 messageId)
{
    PlaySE(SE_SELECT);
    DisplayPartyMenuStdMessage(messageId);
    ShowMoveSelectWindow(SelectedSlot());
    gTasks[taskId].func = Task_HandleRestoreWhichMoveInput;
}

static void TryUsePPItem(u8 taskId)
{
    if (gPartyMenu.menuType == PM_TYPE_BATTLE)
        TryUsePPItemInBattle(taskId);
    else
        TryUsePPItemOutsideBattle(taskId);
}

void ItemUseCB_TryRestorePP(u8 taskId, TaskFunc task)
{
    (void)task;
    const u8 *e = GetItemEffectBytes(gSpecialVar_ItemId);
    if (e != nullptr && (e[4] & ITEM4_HEAL_PP_ONE))
    {
        AskWhichMove(taskId, PM_MSG_RESTORE_WHICH_MOVE);
        return;
    }
    // An item without the single-move bit has nothing to ask. Index 0 is stored so that a value
    // left in data[0] by an earlier use is not passed on.
    gPartyMenu.data[0] = 0;
    TryUsePPItem(taskId);
}

void ItemUseCB_PPUp(u8 taskId, TaskFunc task)
{
    (void)task;
    AskWhichMove(taskId, PM_MSG_BOOST_PP_WHICH_MOVE);
}

// B goes back one step, not out of the menu: the move window is removed and the player can pick
// another creature for the same item.
static void ReturnToUseOnWhichCritter(u8 taskId)
{
    gTasks[taskId].func = Task_HandleChooseCritterInput;
    if (sPartyMenuInternal != nullptr)
    {
        sPartyMenuInternal->exitCallback = nullptr;
        PartyMenuRemoveWindow(&sPartyMenuInternal->windowId[PARTY_WINDOW_SELECTION]);
    }
    DisplayPartyMenuStdMessage(PM_MSG_USE_ON_WHICH_CRITTER);
}

static void SetSelectedMoveForPPItem(u8 taskId)
{
    if (sPartyMenuInternal != nullptr)
        PartyMenuRemoveWindow(&sPartyMenuInternal->windowId[PARTY_WINDOW_SELECTION]);
    // The cursor row is the move slot. It is kept in gPartyMenu so that ItemUseCB_RestorePP can
    // still read it after the scene.
    gPartyMenu.data[0] = Menu_GetCursorPos();
    TryUsePPItem(taskId);
}

static void Task_HandleRestoreWhichMoveInput(u8 taskId)
{
    // Any answer other than no input and B counts as a choice. The value itself is dropped, since
    // SetSelectedMoveForPPItem reads the cursor.
    s8 input = Menu_ProcessInput();
    if (input == MENU_NOTHING_CHOSEN)
        return;
    if (input == MENU_B_PRESSED)
    {
        PlaySE(SE_SELECT);
        ReturnToUseOnWhichCritter(taskId);
        return;
    }
    SetSelectedMoveForPPItem(taskId);
}

static u8 SelectedMoveSlot(void)
{
    // Move learning keeps a move id in the same data[0], so the value is brought into the range of
    // move slots before it serves as an index.
    return (u8)((u16)gPartyMenu.data[0] % MAX_CRITTER_MOVES);
}

// Outside battle the effect has to wait for the scene, so this half only asks whether there would
// be one. ItemUseCB_RestorePP applies it in the reopened menu.
static void TryUsePPItemOutsideBattle(u8 taskId)
{
    u16 item = gSpecialVar_ItemId;
    bool8 noEffect = CritterItemUseNoEffect(SelectedCritter(), item, SelectedSlot(), SelectedMoveSlot());
    PlaySE(SE_SELECT);
    if (noEffect)
    {
        PrintWontHaveEffect(taskId, Task_ClosePartyMenuAfterText);
        return;
    }
    gItemUseCB = ItemUseCB_RestorePP;
    StartUseItemDetour(taskId);
}

// The use once the item acted: bag, quest log and the move's message.
static void FinishPPItemUse(u8 taskId)
{
    Critter *critter = SelectedCritter();
    u16 item = gSpecialVar_ItemId;
    gPartyMenuUseExitCallback = TRUE;
    ItemUse_SetQuestLogEvent(ITEM_QUEST_LOG_USED, critter, item, QUEST_LOG_NO_PARAM);
    PlaySE(SE_USE_ITEM);
    RemoveBagItem(item, 1);
    // For PP items gStringVar1 holds the move's name, not the nickname, and it must be there
    // before GetMedicineItemEffectMessage expands the text.
    u16 move = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + SelectedMoveSlot(), nullptr);
    StringCopy(gStringVar1, gMoveNames[move < MOVES_COUNT ? move : MOVE_NONE]);
    GetMedicineItemEffectMessage(item);
    DisplayPartyMenuMessage(gStringVar4, TRUE);
    ScheduleBgCopyTilemapToVram(2);
    gTasks[taskId].func = Task_ClosePartyMenuAfterText;
}

void ItemUseCB_RestorePP(u8 taskId, TaskFunc task)
{
    (void)task;
    // The dry run before the scene decided; the result here is not asked.
    ExecuteTableBasedItemEffect_(SelectedSlot(), gSpecialVar_ItemId, SelectedMoveSlot());
    FinishPPItemUse(taskId);
}

// There is no detour in battle: the item is applied at once and its return value serves as the
// test. TRUE means nothing changed, so the item stays in the bag.
static void TryUsePPItemInBattle(u8 taskId)
{
    if (ExecuteTableBasedItemEffect_(SelectedSlot(), gSpecialVar_ItemId, SelectedMoveSlot()))
    {
        PlaySE(SE_SELECT);
        PrintWontHaveEffect(taskId, Task_ClosePartyMenuAfterText);
        return;
    }
    FinishPPItemUse(taskId);
}

// --- The revive-all item ---

void ItemUseCB_SacredAsh(u8 taskId, TaskFunc task)
{
    (void)task;
    if (sPartyMenuInternal == nullptr)
    {
        gTasks[taskId].func = Task_ClosePartyMenuAfterText;
        return;
    }
    s16 *data = sPartyMenuInternal->data;
    data[ASH_REVIVED_THIS_SLOT] = FALSE;
    data[ASH_REVIVED_ANY] = FALSE;
    // The walk starts with its own first slot as the last one, so the first revival has a valid
    // slot to take the highlight from.
    data[ASH_LAST_SLOT] = SelectedSlot();
    UseSacredAsh(taskId);
}

// Handles one slot. An empty slot, or one the item does nothing for, is passed on to
// Task_SacredAshLoop; after a revival the loop resumes once the HP count has ended and its message
// has been started.
static void UseSacredAsh(u8 taskId)
{
    s16 *data = sPartyMenuInternal->data;
    u8 slot = SelectedSlot();
    Critter *critter = &gPlayerParty[slot];
    if (GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE)
    {
        gTasks[taskId].func = Task_SacredAshLoop;
        return;
    }
    u16 hp = (u16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
    if (ExecuteTableBasedItemEffect_(slot, gSpecialVar_ItemId, 0))
    {
        gTasks[taskId].func = Task_SacredAshLoop;
        return;
    }
    PlaySE(SE_USE_ITEM);
    // Just the first revived creature is kept, copied after the item has acted on it.
    if (!data[ASH_REVIVED_ANY])
        sSacredAshQuestLogCritterBackup = *critter;
    RefreshAilmentAndLevel(slot, critter);
    // Off before on matters at the first revival, where both calls mean the same slot: the other
    // order would leave it without its highlight. With slots 1 and 4 fainted, reviving 4 takes the
    // highlight from 1.
    AnimatePartySlot((u8)((u16)data[ASH_LAST_SLOT] % PARTY_SIZE), 0);
    AnimatePartySlot(slot, 1);
    u16 newHP = (u16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
    PartyMenuModifyHP(taskId, slot, 1, (s16)(newHP - hp), Task_SacredAshDisplayHPRestored);
    ResetHPTaskData(taskId, HP_TASK_CURRENT, hp);
    data[ASH_REVIVED_THIS_SLOT] = TRUE;
    data[ASH_REVIVED_ANY] = TRUE;
}

static void Task_SacredAshDisplayHPRestored(u8 taskId)
{
    GetCritterNickname(SelectedCritter(), gStringVar1);
    StringExpandPlaceholders(gStringVar4, gText_CrtrHPRestoredByVar2);
    DisplayPartyMenuMessage(gStringVar4, FALSE);
    ScheduleBgCopyTilemapToVram(2);
    gTasks[taskId].func = Task_SacredAshLoop;
}

// Walks the party by moving gPartyMenu.slotId itself, because UseSacredAsh and the message task
// find the current creature through it. Waiting for the printer lets each message finish before
// the next slot is tried.
static void Task_SacredAshLoop(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    if (sPartyMenuInternal == nullptr)
    {
        gTasks[taskId].func = Task_ClosePartyMenuAfterText;
        return;
    }
    s16 *data = sPartyMenuInternal->data;
    if (data[ASH_REVIVED_THIS_SLOT])
    {
        data[ASH_REVIVED_THIS_SLOT] = FALSE;
        data[ASH_LAST_SLOT] = SelectedSlot();
    }
    // In a party of six, slot 4 leads to slot 5, and from slot 5 the test 6 < 6 fails, so the run
    // is summed up below.
    if (SelectedSlot() + 1 < PARTY_SIZE)
    {
        gPartyMenu.slotId = (s8)(SelectedSlot() + 1);
        UseSacredAsh(taskId);
        return;
    }
    // One item pays for the whole run, however many creatures it revived. If there were none, it
    // stays in the bag.
    if (!data[ASH_REVIVED_ANY])
    {
        gPartyMenuUseExitCallback = FALSE;
        DisplayPartyMenuMessage(gText_WontHaveEffect, TRUE);
        ScheduleBgCopyTilemapToVram(2);
    }
    else
    {
        gPartyMenuUseExitCallback = TRUE;
        if (!gMain.inBattle)
            ItemUse_SetQuestLogEvent(ITEM_QUEST_LOG_USED, &sSacredAshQuestLogCritterBackup, gSpecialVar_ItemId,
                                     QUEST_LOG_NO_PARAM);
        RemoveBagItem(gSpecialVar_ItemId, 1);
    }
    gTasks[taskId].func = Task_ClosePartyMenuAfterText;
    // The walk has left slotId on the last slot, which the player did not pick, so it is put back
    // to the first.
    gPartyMenu.slotId = 0;
}
