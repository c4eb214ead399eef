// The party menu's own first tasks: the first battle's party hint with its
// fades and voice-over, the demo battle's self-playing menu with its abort,
// and the multi battle showcase where the partner's boxes slide in.
#include "party/party_menu_scenes.h"

#include "battle/battle_main.h"
#include "gfx/bg.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_input.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_messages.h"
#include "party/party_menu_sprites.h"
#include "script/vuduze_tv.h"
#include "system/main.h"
#include "system/save_placement.h"
#include "system/sound.h"

// Runs three scripted party menu scenes as chains of tasks: a function does one step or waits for
// a fade or a printer, then puts the next function into gTasks[taskId].func. The scenes share the
// task's data[0], which holds the voice-over's window id, a demo's frame count or the showcase's
// slide distance, so a scene has to set it before reading it. The hint ends in the menu's normal
// input task, while a cancelled demo and the showcase end in a fade to black and
// Task_ClosePartyMenuAndSetCB2.
PC_ASSET_DATA(u8, gText_ElderImportantToGetToKnowCritterThroughly, PARTY_SCENE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ElderThisIsListOfCritter, PARTY_SCENE_TEXT_CAPACITY);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_FirstBattleElderVoiceover, 1);

#define HINT_FADE_DELAY 4
#define HINT_DARK_LEVEL 6
// Every palette but background palettes 13-15 (the frames and the text).
#define HINT_DARKEN_MASK (PALETTES_ALL & ~0xE000u)
// The first slot's box (background palette 3) and every sprite palette.
#define HINT_LIGHTEN_FIRST_MASK (PALETTES_OBJECTS | 0x0008u)
#define VOICEOVER_FRAME_TILE 0x4F
#define VOICEOVER_FRAME_PALETTE 14
#define USER_FRAME_PALETTE 13
#define STD_FRAME_TILE 0x58
#define STD_FRAME_PALETTE 15
#define VOICEOVER_FONT 4
#define MSG_USE_ON_WHICH_CRITTER 5

#define DEMO_CURSOR_FRAME 80
#define DEMO_WINDOW_FRAME 160
#define DEMO_OPTION_FRAME 240
#define DEMO_ITEM_FRAME 80
#define CLOSE_FADE_DELAY (-2)

#define SHOWCASE_SLIDE_START 256
#define SHOWCASE_SLIDE_STEP 8
#define SHOWCASE_WAIT_LAST 255
#define SE_SHOWCASE_DONE 113

// --- The first battle's party hint ---

void Task_FirstBattleEnterParty_WaitFadeIn(u8 taskId)
{
    if (!gPaletteFade.active)
        gTasks[taskId].func = Task_FirstBattleEnterParty_DarkenScreen;
}

// Blends toward black up to level 6 of 16. The frames and the text are outside the mask, so they
// stay bright for the voice-over.
void Task_FirstBattleEnterParty_DarkenScreen(u8 taskId)
{
    BeginNormalPaletteFade(HINT_DARKEN_MASK, HINT_FADE_DELAY, 0, HINT_DARK_LEVEL, RGB_BLACK);
    gTasks[taskId].func = Task_FirstBattleEnterParty_WaitDarken;
}

void Task_FirstBattleEnterParty_WaitDarken(u8 taskId)
{
    if (!gPaletteFade.active)
        gTasks[taskId].func = Task_FirstBattleEnterParty_CreatePrinter;
}

// Both voice-over messages come through here. The text is expanded into the shared gStringVar4 and
// printed from there, so the second message starts after the first one's printer has finished.
void PartyMenu_Elder_PrintText(u8 windowId, const u8 *text)
{
    static const u8 sVoiceoverColors[3] = {1, 2, 3};   // background, foreground, shadow
    StringExpandPlaceholders(gStringVar4, text);
    gTextFlags.canABSpeedUpPrint = TRUE;
    AddTextPrinterParameterized4(windowId, VOICEOVER_FONT, 0, 1, 0, 1, sVoiceoverColors,
                                 (s8)GetTextSpeedSetting(), gStringVar4);
}

u8 FirstBattleEnterParty_CreateWindowAndMsg1Printer(void)
{
    u8 windowId = (u8)AddWindow(sWindowTemplate_FirstBattleElderVoiceover);
    LoadMenuMessageWindowGfx(windowId, VOICEOVER_FRAME_TILE, VOICEOVER_FRAME_PALETTE * 16);
    DrawDialogFrameWithCustomTileAndPalette(windowId, TRUE, VOICEOVER_FRAME_TILE, VOICEOVER_FRAME_PALETTE);
    PartyMenu_Elder_PrintText(windowId, gText_ElderImportantToGetToKnowCritterThroughly);
    return windowId;
}

// The window is cleared while its id is still valid and removed after that; the copy of background
// 2 then brings the emptied tilemap to the screen.
void FirstBattleEnterParty_DestroyVoiceoverWindow(u8 windowId)
{
    ClearWindowTilemap(windowId);
    ClearDialogWindowAndFrameToTransparent(windowId, FALSE);
    RemoveWindow(windowId);
    ScheduleBgCopyTilemapToVram(2);
}

void Task_FirstBattleEnterParty_CreatePrinter(u8 taskId)
{
    gTasks[taskId].data[0] = FirstBattleEnterParty_CreateWindowAndMsg1Printer();
    gTasks[taskId].func = Task_FirstBattleEnterParty_RunPrinterMsg1;
}

void Task_FirstBattleEnterParty_RunPrinterMsg1(u8 taskId)
{
    // The party menu's frame runs no printers: the voice-over's wait runs them.
    if (!RunTextPrinters_CheckActive((u8)gTasks[taskId].data[0]))
        gTasks[taskId].func = Task_FirstBattleEnterParty_LightenFirstCritterIcon;
}

// Starts from level 6, where the darkening stopped, so the first slot and the sprites brighten
// without a jump. The other darkened palettes stay dark behind the second message.
void Task_FirstBattleEnterParty_LightenFirstCritterIcon(u8 taskId)
{
    BeginNormalPaletteFade(HINT_LIGHTEN_FIRST_MASK, HINT_FADE_DELAY, HINT_DARK_LEVEL, 0, RGB_BLACK);
    gTasks[taskId].func = Task_FirstBattleEnterParty_WaitLightenFirstCritterIcon;
}

void Task_FirstBattleEnterParty_WaitLightenFirstCritterIcon(u8 taskId)
{
    if (!gPaletteFade.active)
        gTasks[taskId].func = Task_FirstBattleEnterParty_StartPrintMsg2;
}

void Task_FirstBattleEnterParty_StartPrintMsg2(u8 taskId)
{
    PartyMenu_Elder_PrintText((u8)gTasks[taskId].data[0], gText_ElderThisIsListOfCritter);
    gTasks[taskId].func = Task_FirstBattleEnterParty_RunPrinterMsg2;
}

void Task_FirstBattleEnterParty_RunPrinterMsg2(u8 taskId)
{
    if (RunTextPrinters_CheckActive((u8)gTasks[taskId].data[0]))
        return;
    FirstBattleEnterParty_DestroyVoiceoverWindow((u8)gTasks[taskId].data[0]);
    gTasks[taskId].func = Task_FirstBattleEnterParty_FadeNormal;
}

void Task_FirstBattleEnterParty_FadeNormal(u8 taskId)
{
    // Background palette 3 is masked out because it is already back at level 0; starting it from 6
    // again would make the first box flash dark.
    BeginNormalPaletteFade(PALETTES_BG & ~0x0008u, HINT_FADE_DELAY, HINT_DARK_LEVEL, 0, RGB_BLACK);
    gTasks[taskId].func = Task_FirstBattleEnterParty_WaitFadeNormal;
}

void Task_FirstBattleEnterParty_WaitFadeNormal(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    // The user's frame goes to tile 0x4F, where the voice-over's frame was, so it is loaded after
    // that window is gone. Its palette offset is 13 * 16 = 208.
    LoadUserWindowGfx(0, VOICEOVER_FRAME_TILE, USER_FRAME_PALETTE * 16);
    LoadStdWindowGfx(0, STD_FRAME_TILE, STD_FRAME_PALETTE * 16);
    if (gPartyMenu.action == PM_ACTION_USE_ITEM)
        DisplayPartyMenuStdMessage(MSG_USE_ON_WHICH_CRITTER);
    else
        DisplayPartyMenuStdMessage(PM_MSG_CHOOSE_CRITTER);
    gTasks[taskId].func = Task_HandleChooseCritterInput;
}

// --- The demo battle ---

bool8 PartyMenuCritterdudeIsCancelled(u8 taskId)
{
    // TRUE means that the closing has begun and the task has a new function, so the calling step
    // has to return at once.
    if (!(gMain.newKeys & B_BUTTON))
        return FALSE;
    if (sPartyMenuInternal != nullptr)
        sPartyMenuInternal->exitCallback = PartyMenuHandleCritterdudeCancel;
    BeginNormalPaletteFade(PALETTES_ALL, CLOSE_FADE_DELAY, 0, 16, RGB_BLACK);
    gTasks[taskId].func = Task_ClosePartyMenuAndSetCB2;
    return TRUE;
}

void PartyMenuHandleCritterdudeCancel(void)
{
    FreeRestoreBattleData();
    LoadPlayerParty();
    SetVuduzeTvControllerModeToResume();
    SetMainCallback2(CB2_ReturnToVuduzeTV);
}

void Task_PartyMenu_Critterdude(u8 taskId)
{
    gTasks[taskId].data[0] = 0;
    gTasks[taskId].func = Task_PartyMenu_CritterdudeStep;
}

// The count stands still during a fade, so the demo's timing starts once the menu is visible: the
// cursor moves at count 80, the option window opens at 160 and the first option runs at 240.
void Task_PartyMenu_CritterdudeStep(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    if (PartyMenuCritterdudeIsCancelled(taskId))
        return;
    s16 &count = gTasks[taskId].data[0];
    switch (count)
    {
    case DEMO_CURSOR_FRAME:
        UpdateCurrentPartySelection(&gPartyMenu.slotId, 2);
        break;
    case DEMO_WINDOW_FRAME:
        PlaySE(SE_SELECT);
        CreateSelectionWindow();
        break;
    case DEMO_OPTION_FRAME:
        if (sPartyMenuInternal != nullptr)
        {
            PartyMenuRemoveWindow(&sPartyMenuInternal->windowId[PARTY_WINDOW_FIELD_MOVE_DESC]);
            // The demo takes the first listed action itself. An index outside the table, or an
            // entry without a function, runs nothing.
            u8 option = sPartyMenuInternal->actions[0];
            if (option < CURSOR_OPTION_COUNT && sCursorOptions[option].func.void_u8 != nullptr)
                sCursorOptions[option].func.void_u8(taskId);
        }
        break;
    }
    // Counted only while the demo task still runs (the option may have
    // replaced it).
    if (gTasks[taskId].func == Task_PartyMenu_CritterdudeStep)
        count++;
}

void Task_PartyMenuFromBag_Critterdude(u8 taskId)
{
    gTasks[taskId].data[0] = 0;
    gTasks[taskId].func = Task_PartyMenuFromBag_CritterdudeStep;
}

void Task_PartyMenuFromBag_CritterdudeStep(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    if (PartyMenuCritterdudeIsCancelled(taskId))
        return;
    if (gTasks[taskId].data[0] == DEMO_ITEM_FRAME)
    {
        if (sPartyMenuInternal != nullptr)
            sPartyMenuInternal->exitCallback = CB2_SetUpExitToBattleScreen;
        if (gItemUseCB != nullptr)
            gItemUseCB(taskId, Task_ClosePartyMenuAfterText);
        // The count stays at 80 here, so gItemUseCB has to give the task another function or end
        // it; otherwise this branch runs again on the next frame.
        return;
    }
    gTasks[taskId].data[0]++;
}

// --- The multi battle showcase ---

void ShowPartyMenuToShowcaseMultiBattleParty(void)
{
    InitPartyMenu(PM_TYPE_MULTI_SHOWCASE, PM_LAYOUT_SHOWCASE, PM_ACTION_CHOOSE, FALSE, PM_MSG_NONE,
                  Task_InitMultiPartnerPartySlideIn, gMain.savedCallback);
}

// A negative x is ignored, and this leaves the sprites at 0: the slide's last step has data[0] = 0
// and asks for 0 - 8 = -8, after the step before it has set 8 - 8 = 0.
void MoveMultiPartyMenuBoxSprite(u8 spriteId, s16 x)
{
    if (x >= 0 && spriteId < MAX_SPRITES)
        gSprites[spriteId].x2 = x;
}

void SlideMultiPartyMenuBoxSpritesOneStep(u8 taskId)
{
    s16 offset = (s16)(gTasks[taskId].data[0] - SHOWCASE_SLIDE_STEP);
    if (sPartyMenuBoxes != nullptr)
    {
        for (u8 i = 0; i < MULTI_PARTNER_PARTY_SIZE; i++)
        {
            if (gMultiPartnerParty[i].species == 0)
                continue;
            // The partner's boxes come after the player's, so record i belongs to box
            // MULTI_PARTNER_PARTY_SIZE + i.
            const PartyMenuBox *box = &sPartyMenuBoxes[MULTI_PARTNER_PARTY_SIZE + i];
            MoveMultiPartyMenuBoxSprite(box->critterSpriteId, offset);
            MoveMultiPartyMenuBoxSprite(box->itemSpriteId, offset);
            MoveMultiPartyMenuBoxSprite(box->critterballSpriteId, offset);
            MoveMultiPartyMenuBoxSprite(box->statusSpriteId, offset);
        }
    }
    // The scroll value has eight fraction bits, so 0x800 is 8 pixels, the same as
    // SHOWCASE_SLIDE_STEP.
    ChangeBgX(2, 0x800, BG_COORD_ADD);
}

void Task_InitMultiPartnerPartySlideIn(u8 taskId)
{
    gTasks[taskId].data[0] = SHOWCASE_SLIDE_START;
    SlideMultiPartyMenuBoxSpritesOneStep(taskId);
    // Has to follow the step, which has just added 0x800 to the scroll: setting it here wipes that
    // out, and the background starts at 256 pixels. The sprites start at 256 - 8 = 248.
    ChangeBgX(2, 0x10000, BG_COORD_SET);
    gTasks[taskId].func = Task_MultiPartnerPartySlideIn;
}

void Task_MultiPartnerPartySlideIn(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    // Going from 256 to 0 in steps of 8 takes 32 frames, in which the scroll grows by 32 * 0x800 =
    // 0x10000.
    gTasks[taskId].data[0] -= SHOWCASE_SLIDE_STEP;
    SlideMultiPartyMenuBoxSpritesOneStep(taskId);
    if (gTasks[taskId].data[0] != 0)
        return;
    if (sPartyMenuBoxes != nullptr)
    {
        // Done after the slide because the unselected pose writes x2 as well, which a further
        // slide step would overwrite.
        for (u8 i = 0; i < MULTI_PARTNER_PARTY_SIZE; i++)
        {
            if (gMultiPartnerParty[i].species != 0)
                AnimateSelectedPartyIcon(sPartyMenuBoxes[MULTI_PARTNER_PARTY_SIZE + i].critterSpriteId, 0);
        }
    }
    PlaySE(SE_SHOWCASE_DONE);
    gTasks[taskId].func = Task_WaitAfterMultiPartnerPartySlideIn;
}

// data[0] is 0 when the slide ends, so it serves as the wait counter without a reset. The closing
// fade starts on the 256th call.
void Task_WaitAfterMultiPartnerPartySlideIn(u8 taskId)
{
    gTasks[taskId].data[0]++;
    if (gTasks[taskId].data[0] == SHOWCASE_WAIT_LAST + 1)
    {
        BeginNormalPaletteFade(PALETTES_ALL, CLOSE_FADE_DELAY, 0, 16, RGB_BLACK);
        gTasks[taskId].func = Task_ClosePartyMenuAndSetCB2;
    }
}
