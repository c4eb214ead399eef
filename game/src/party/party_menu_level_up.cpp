// Level candy with the level-up window, evolution after it, and evolution
// items.
#include "party/party_menu_level_up.h"

#include "critter/critter_traits.h"
#include "critter/evolution_scene.h"
#include "critter/item_effects.h"
#include "gfx/bg.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "item/item.h"
#include "item/item_use.h"
#include "party/item_use_scene.h"
#include "party/party_menu.h"
#include "party/party_menu_boxes.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_learn_move.h"
#include "party/party_menu_messages.h"
#include "party/party_menu_sprites.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// Carries a level candy or an evolution item from the chosen party member to its effect. The candy
// path is a chain of task functions: the level-up is applied first, then the message, two stat
// pages and the move check each wait their turn in a later frame. The stats on either side of the
// level-up, and the window's id, live in sPartyMenuInternal->data between those frames. The
// evolution item path applies its effect in a main callback instead. Both paths leave through
// gPartyMenu.exitCallback or hand it to the evolution scene as gCB2_AfterEvolution.
#define SE_SELECT 5
#define FANFARE_LEVEL_UP 0
#define FADE_DELAY (-2)
#define ITEM_QUEST_LOG_USED 4
#define QUEST_LOG_NO_PARAM 0xFFFF
// Without the national index an evolution item evolves only into species up
// to this one.
#define REGIONAL_SPECIES_END 151

// The working record's words: the stats before (0-5) and after (6-11) the
// level-up, the level-up window (12).
#define LEVEL_UP_STATS_BEFORE 0
#define LEVEL_UP_STATS_AFTER 6
#define LEVEL_UP_WINDOW 12

#define LEVEL_UP_COLOR_BG 1
#define LEVEL_UP_COLOR_FG 2
#define LEVEL_UP_COLOR_SHADOW 3

PC_ASSET_DATA(u8, gText_CrtrElevatedToLvVar2, PARTY_MESSAGE_TEXT_CAPACITY);

static u8 SelectedSlot(void)
{
    // The cast comes before the modulo, so a negative slotId can't give a negative index: were
    // PARTY_SIZE 6, -1 would turn into 255 and then slot 3.
    return (u8)((u8)gPartyMenu.slotId % PARTY_SIZE);
}

// The stats as the working record keeps them.
static u16 *LevelUpStats(u8 first)
{
    // The index counts 16-bit words, so six stats from word 6 end at word 11, just below the
    // window id in word 12.
    return reinterpret_cast<u16 *>(&sPartyMenuInternal->data[first]);
}

static bool8 AOrBPressed(void)
{
    return (gMain.newKeys & (A_BUTTON | B_BUTTON)) != 0;
}

// --- Level candy ---

void ItemUseCB_RareCandy(u8 taskId, TaskFunc task)
{
    Critter *critter = &gPlayerParty[SelectedSlot()];
    // Starts as TRUE so that a critter at MAX_LEVEL is refused without asking
    // CritterItemUseNoEffect.
    bool8 noEffect = TRUE;
    if (GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr) != MAX_LEVEL)
        noEffect = CritterItemUseNoEffect(critter, gSpecialVar_ItemId, SelectedSlot(), 0);
    PlaySE(SE_SELECT);
    if (noEffect)
    {
        PrintWontHaveEffect(taskId, task);
        return;
    }
    // Nothing is applied or used up yet; the level-up waits in ItemUseCB_RareCandyStep, which has
    // to be set before the detour starts.
    gItemUseCB = ItemUseCB_RareCandyStep;
    StartUseItemDetour(taskId);
}

void ItemUseCB_RareCandyStep(u8 taskId, TaskFunc task)
{
    (void)task;
    u8 slot = SelectedSlot();
    Critter *critter = &gPlayerParty[slot];
    u16 item = gSpecialVar_ItemId;
    // Without the working record there is no room for the stats. Leaving here, ahead of the effect
    // and RemoveBagItem, keeps the candy.
    if (sPartyMenuInternal == nullptr)
    {
        gTasks[taskId].func = Task_ClosePartyMenuAfterText;
        return;
    }
    // The effect changes the party member in place, so the old stats can be read only before it
    // runs.
    GetCritterLevelUpWindowStats(critter, LevelUpStats(LEVEL_UP_STATS_BEFORE));
    ExecuteTableBasedItemEffect_(slot, item, 0);
    GetCritterLevelUpWindowStats(critter, LevelUpStats(LEVEL_UP_STATS_AFTER));
    gPartyMenuUseExitCallback = TRUE;
    ItemUse_SetQuestLogEvent(ITEM_QUEST_LOG_USED, critter, item, QUEST_LOG_NO_PARAM);
    PlayFanfareByFanfareNum(FANFARE_LEVEL_UP);
    UpdateCritterDisplayInfoAfterRareCandy(slot, critter);
    RemoveBagItem(item, 1);
    GetCritterNickname(critter, gStringVar1);
    // Read after the effect, so the message shows the new level, in at most three digits.
    ConvertIntToDecimalStringN(gStringVar2, (s32)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr),
                               STR_CONV_MODE_LEFT_ALIGN, 3);
    StringExpandPlaceholders(gStringVar4, gText_CrtrElevatedToLvVar2);
    // TRUE keeps the text box on screen after printing, behind the stat pages.
    DisplayPartyMenuMessage(gStringVar4, TRUE);
    ScheduleBgCopyTilemapToVram(2);
    gTasks[taskId].func = Task_DisplayLevelUpStatsPg1;
}

void UpdateCritterDisplayInfoAfterRareCandy(u8 slot, Critter *critter)
{
    if (sPartyMenuBoxes == nullptr)
        return;
    PartyMenuBox *box = &sPartyMenuBoxes[slot % PARTY_SIZE];
    SetPartyCritterAilmentGfx(critter, box);
    // The level is drawn only while the status sprite is hidden. The MAX_SPRITES test must come
    // first, as it guards the index into gSprites.
    if (box->statusSpriteId < MAX_SPRITES && gSprites[box->statusSpriteId].invisible)
        DisplayPartyCritterLevelCheck(critter, box, DRAW_MENU_BOX_AND_TEXT);
    DisplayPartyCritterHPCheck(critter, box, DRAW_MENU_BOX_AND_TEXT);
    DisplayPartyCritterMaxHPCheck(critter, box, DRAW_MENU_BOX_AND_TEXT);
    DisplayPartyCritterHPBarCheck(critter, box);
    UpdatePartyCritterHPBar(box->critterSpriteId, critter);
    AnimatePartySlot(slot % PARTY_SIZE, 1);
    ScheduleBgCopyTilemapToVram(0);
}

// --- The level-up window ---

void Task_DisplayLevelUpStatsPg1(u8 taskId)
{
    // A press made while the fanfare or the text is still running is dropped, not remembered; the
    // player has to press again afterwards.
    if (!WaitFanfare(FALSE) || IsPartyMenuTextPrinterActive() || !AOrBPressed())
        return;
    PlaySE(SE_SELECT);
    DisplayLevelUpStatsPg1(taskId);
    gTasks[taskId].func = Task_DisplayLevelUpStatsPg2;
}

void Task_DisplayLevelUpStatsPg2(u8 taskId)
{
    if (!AOrBPressed())
        return;
    PlaySE(SE_SELECT);
    DisplayLevelUpStatsPg2(taskId);
    gTasks[taskId].func = Task_TryLearnNewMoves;
}

void DisplayLevelUpStatsPg1(u8 taskId)
{
    (void)taskId;
    if (sPartyMenuInternal == nullptr)
        return;
    s16 *data = sPartyMenuInternal->data;
    // The id is kept for page two, which draws into the same window. CreateLevelUpStatsWindow also
    // records it as the selection window, where RemoveLevelUpStatsWindow finds it.
    data[LEVEL_UP_WINDOW] = CreateLevelUpStatsWindow();
    DrawLevelUpWindowPg1((u16)data[LEVEL_UP_WINDOW], LevelUpStats(LEVEL_UP_STATS_BEFORE),
                         LevelUpStats(LEVEL_UP_STATS_AFTER), LEVEL_UP_COLOR_BG, LEVEL_UP_COLOR_FG,
                         LEVEL_UP_COLOR_SHADOW);
    CopyWindowToVram((u8)data[LEVEL_UP_WINDOW], COPYWIN_GFX);
    ScheduleBgCopyTilemapToVram(2);
}

void DisplayLevelUpStatsPg2(u8 taskId)
{
    (void)taskId;
    if (sPartyMenuInternal == nullptr)
        return;
    s16 *data = sPartyMenuInternal->data;
    DrawLevelUpWindowPg2((u16)data[LEVEL_UP_WINDOW], LevelUpStats(LEVEL_UP_STATS_AFTER), LEVEL_UP_COLOR_BG,
                         LEVEL_UP_COLOR_FG, LEVEL_UP_COLOR_SHADOW);
    CopyWindowToVram((u8)data[LEVEL_UP_WINDOW], COPYWIN_GFX);
    ScheduleBgCopyTilemapToVram(2);
}

// --- Evolution after the level-up ---

void PartyMenuTryEvolution(u8 taskId)
{
    u8 slot = SelectedSlot();
    Critter *critter = &gPlayerParty[slot];
    u16 targetSpecies = GetEvolutionTargetSpecies(critter, EVO_MODE_NORMAL, 0);
    if (targetSpecies == SPECIES_NONE)
    {
        // With no evolution due the task lives on and closes the menu; in the other case it is
        // destroyed once the scene has begun.
        gTasks[taskId].func = Task_ClosePartyMenuAfterText;
        return;
    }
    FreePartyPointers();
    gCB2_AfterEvolution = gPartyMenu.exitCallback;
    BeginEvolutionScene(critter, targetSpecies, TRUE, slot);
    DestroyTask(taskId);
}

// --- Evolution items ---

void ItemUseCB_EvolutionStone(u8 taskId, TaskFunc task)
{
    PlaySE(SE_SELECT);
    if (CritterItemUseNoEffect(&gPlayerParty[SelectedSlot()], gSpecialVar_ItemId, SelectedSlot(), 0))
    {
        PrintWontHaveEffect(taskId, task);
        return;
    }
    StartUseItemDetour(taskId);
}

bool8 CritterCanEvolve(Critter *critter, u16 item)
{
    // This tests only the species limit, not whether an evolution exists. Without the national
    // index a target of 151 passes and 152 doesn't.
    if (IsNationalCritterdexEnabled())
        return TRUE;
    return GetEvolutionTargetSpecies(critter, EVO_MODE_ITEM_USE, item) <= REGIONAL_SPECIES_END;
}

void CB2_UseEvolutionStone(void)
{
    u8 slot = SelectedSlot();
    u16 item = gSpecialVar_ItemId;
    // Must be set before the effect runs, because the effect itself starts the scene that later
    // returns through it.
    gCB2_AfterEvolution = gPartyMenu.exitCallback;
    // The item's evolution effect starts the evolution scene. Should it do
    // nothing after all, the stone is kept and the item screen comes back
    // instead of this callback running again each frame.
    if (ExecuteTableBasedItemEffect_(slot, item, 0))
    {
        SetMainCallback2(gPartyMenu.exitCallback);
        return;
    }
    ItemUse_SetQuestLogEvent(ITEM_QUEST_LOG_USED, &gPlayerParty[slot], item, QUEST_LOG_NO_PARAM);
    RemoveBagItem(item, 1);
    // A scene started by the effect has already replaced callback2 and must not be overwritten. If
    // this callback is still in place, it leaves here, or the next frame would use the item again.
    if (gMain.callback2 == CB2_UseEvolutionStone)
        SetMainCallback2(gPartyMenu.exitCallback);
}
