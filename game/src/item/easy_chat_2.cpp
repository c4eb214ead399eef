// The easy-chat input screen: opening by kind (directly or by special 95),
// set-up one step a frame in a link room, the running states, the seven
// input states with their cursor rules, the prompts, what the screen leaves
// behind when it closes, and the queries the graphics read.
#include "item/easy_chat_2.h"

#include <cstring>

#include "constants/characters.h"
#include "constants/songs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "item/easy_chat_3.h"
#include "multiplayer/mystery_gift.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// Turns key presses into edits of a working copy of a phrase and into numbered screen commands.
// DoEasyChatScreen stores its arguments in a task, whose set-up builds the selection data, the
// screen record and the graphics in that order and then hands over to Task_RunEasyChat. That task
// alternates between reading one input and running the resulting command to its end, so the record
// changes first and the drawing code reads the new state afterwards. The caller's words are
// written only when the confirm prompt is answered with yes. The input handlers and the queries
// share sEasyChatScreen, which lives from set-up until the fade-out is over.
PC_ASSET_DATA(EasyChatScreenTemplate, sEasyChatScreenTemplates, EC_NUM_SCREEN_TEMPLATES);
// The text fields registered here and below are read through ScriptTextAt and not used as plain
// pointers.
PC_ASSET_ADDRS(sEasyChatScreenTemplates, offsetof(EasyChatScreenTemplate, titleText), sizeof(EasyChatScreenTemplate));
PC_ASSET_ADDRS(sEasyChatScreenTemplates, offsetof(EasyChatScreenTemplate, instructionsText1),
               sizeof(EasyChatScreenTemplate));
PC_ASSET_ADDRS(sEasyChatScreenTemplates, offsetof(EasyChatScreenTemplate, instructionsText2),
               sizeof(EasyChatScreenTemplate));
PC_ASSET_ADDRS(sEasyChatScreenTemplates, offsetof(EasyChatScreenTemplate, confirmText1),
               sizeof(EasyChatScreenTemplate));
PC_ASSET_ADDRS(sEasyChatScreenTemplates, offsetof(EasyChatScreenTemplate, confirmText2),
               sizeof(EasyChatScreenTemplate));
PC_ASSET_DATA(u8, gEasyChatScreenTexts, EC_SCREEN_TEXTS_CAPACITY);
// Read as rows of seven keys: GetSelectedLetter takes entry y * 7 + x, so column 2 of row 1 is
// entry 9.
PC_ASSET_DATA(u8, sAlphabetLayout, EC_ALPHABET_KEYS);
PC_ASSET_DATA(u16, gEasyChatProfileUnlockPhrase, EC_UNLOCK_PHRASE_WORDS);
PC_ASSET_DATA(u16, gEasyChatQuestionnaireUnlockPhrase, EC_UNLOCK_PHRASE_WORDS);
// The prompt and footer texts are searched for EOS within this capacity before they are printed;
// one that fills the capacity without an end is left out.
PC_ASSET_DATA(u8, gText_StopGivingCrtrMail, EC_PROMPT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_QuitEditing, EC_PROMPT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_AllTextBeingEditedWill, EC_PROMPT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BeDeletedThatOkay, EC_PROMPT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DelAllCancelOk, EC_PROMPT_TEXT_CAPACITY);

#define FLAG_EC_PROFILE_EDITED 0x82D
#define EC_TASK_KIND 1
// Slots 2 and 4 each hold a 32-bit value spread over two 16-bit entries, so 3 and 5 are taken as
// well. data[0] stays free for the step counter.
#define EC_TASK_WORDS 2
#define EC_TASK_CALLBACK 4
#define EC_GROUP_VISIBLE_ROWS 4
#define EC_WORD_VISIBLE_ROWS 4
#define EC_KEYBOARD_ROWS 4
#define EC_KEYBOARD_LAST_LETTER 26
#define EC_SIDE_BUTTONS 3
#define EC_FOOTER_BUTTONS 3
#define EC_DEFAULT_COLUMNS 2
#define EC_DEFAULT_ROWS 2

// Null outside the screen's life. The queries use it without a test, so they may be called only
// between EasyChat_AllocateResources and EasyChat_FreeResources.
EasyChatScreen *sEasyChatScreen;

// --- Entry ---

static MainCallback ExitCallback(u8 taskId)
{
    return reinterpret_cast<MainCallback>(PcCodeAt(PcGetWords32(&gTasks[taskId].data[EC_TASK_CALLBACK])));
}

// words may be null: the fields then start empty and a confirmed phrase is stored nowhere. The
// tasks are reset before the new one is created, since the other order would wipe it out.
void DoEasyChatScreen(u8 type, u16 *words, void (*exitCallback)(void))
{
    ResetTasks();
    u8 taskId = CreateTask(Task_InitEasyChat, 0);
    gTasks[taskId].data[EC_TASK_KIND] = type;
    PcSetWordsPtr(&gTasks[taskId].data[EC_TASK_WORDS], words);
    PcSetWordsPtr(&gTasks[taskId].data[EC_TASK_CALLBACK], reinterpret_cast<const void *>(exitCallback));
    SetMainCallback2(CB2_EasyChatScreen);
}

// The return value is 0 whether or not a screen opens. The outcome comes later, in
// gSpecialVar_Result when a prompt closes the screen, and for the profile and the questionnaire
// also in gSpecialVar_0x8004.
u16 ShowEasyChatScreen(void)
{
    SaveBlock1 *save = gSaveBlock1Ptr;
    u16 *words;
    switch (gSpecialVar_0x8004)
    {
    case EASY_CHAT_TYPE_PROFILE:
        words = save->easyChatProfile;
        break;
    case EASY_CHAT_TYPE_BATTLE_START:
        words = save->easyChatBattleStart;
        break;
    case EASY_CHAT_TYPE_BATTLE_WON:
        words = save->easyChatBattleWon;
        break;
    case EASY_CHAT_TYPE_BATTLE_LOST:
        words = save->easyChatBattleLost;
        break;
    case EASY_CHAT_TYPE_MAIL:
        // A slot past the mail records opens nothing.
        if (gSpecialVar_0x8005 >= MAIL_COUNT)
            return 0;
        words = save->mail[gSpecialVar_0x8005].words;
        break;
    case EASY_CHAT_TYPE_QUESTIONNAIRE:
        words = GetQuestionnaireWordsPtr();
        break;
    default:
        // An unlisted kind leaves before any task or callback is touched, so the running screen
        // simply goes on.
        return 0;
    }
    DoEasyChatScreen((u8)gSpecialVar_0x8004, words, CB2_ReturnToFieldContinueScript);
    return 0;
}

// Tasks run first so that sprite positions set by a command are animated and reach the OAM buffer
// in the same frame.
void CB2_EasyChatScreen(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

// Installed by Task_RunEasyChat once set-up is complete. Step 0 of the set-up clears the callback,
// so none of these transfers run while palettes and sprites are being reset.
void VBlankCallback_EasyChatScreen(void)
{
    TransferPlttBuffer();
    LoadOam();
    ProcessSpriteCopyRequests();
}

// --- Set-up ---

static void DismantleEasyChat(void)
{
    // Also runs after a failed set-up, when the later records were never allocated. The functions
    // that free the screen record and the graphics record both accept null.
    DestroyEasyChatSelectionData();
    EasyChat_FreeResources();
    DestroyEasyChatGraphicsResources();
    FreeAllWindowBuffers();
}

static void LeaveEasyChat(u8 taskId)
{
    // The callback is kept in the task's own data, so it has to be read before DestroyTask gives
    // the task up.
    MainCallback exit = ExitCallback(taskId);
    DismantleEasyChat();
    DestroyTask(taskId);
    SetMainCallback2(exit);
}

// One set-up step; 1 when it is done, 0 when it waits for the next frame,
// -1 when it failed.
static s8 InitEasyChatStep(u8 taskId, u16 step)
{
    switch (step)
    {
    case 0:
        SetVBlankCallback(nullptr);
        ResetSpriteData();
        FreeAllSpritePalettes();
        ResetPaletteFade();
        return 1;
    case 1:
        return InitEasyChatSelection() ? 1 : -1;
    // The selection data of step 1 must be ready here, because EasyChat_AllocateResources already
    // asks for the number of displayable groups.
    case 2:
    {
        u16 *words = static_cast<u16 *>(PcGetWordsPtr(&gTasks[taskId].data[EC_TASK_WORDS]));
        return EasyChat_AllocateResources((u8)gTasks[taskId].data[EC_TASK_KIND], words) ? 1 : -1;
    }
    // Needs the screen record from step 2 to be in place before loading starts: the loader asks
    // for the frame, the title and the words, and keeps its stage number in the record allocated
    // here.
    case 3:
        return InitEasyChatGraphicsWork() ? 1 : -1;
    default:
        // The sense is turned round: LoadEasyChatGraphics returns TRUE while stages remain, which
        // counts here as "not done", so data[0] stays at this step and the next call runs the next
        // stage.
        return LoadEasyChatGraphics() ? 0 : 1;
    }
}

#define EC_SETUP_STEPS 5

// Without a link the loop runs as many steps as it can in one call; with a link it does one step a
// call. data[0] holds the step, from 0 to EC_SETUP_STEPS - 1.
void Task_InitEasyChat(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    bool8 oneStep = IsUpdateLinkStateCBActive();
    for (;;)
    {
        s8 result = InitEasyChatStep(taskId, (u16)data[0]);
        if (result < 0)
        {
            // The exit callback still runs after a failure, so the caller gets control back just
            // as after a normal close.
            LeaveEasyChat(taskId);
            return;
        }
        if (result == 0)
        {
            // The graphics stages: a stage that waits for the layer copies
            // leaves the rest to the next frame.
            if (oneStep || ECWorkStageWaits())
                return;
            continue;
        }
        data[0]++;
        if (data[0] == EC_SETUP_STEPS)
        {
            // Task_RunEasyChat uses the same slot as its own state and must find 0 there to start
            // with the fade-in.
            data[0] = 0;
            gTasks[taskId].func = Task_RunEasyChat;
            return;
        }
        if (oneStep)
            return;
    }
}

// An unknown type gives 0, which is also the id of the first template. HasTemplate is what tells
// the two cases apart.
u8 GetEasyChatScreenTemplateId(u8 type)
{
    for (u8 i = 0; i < EC_NUM_SCREEN_TEMPLATES; i++)
    {
        if (sEasyChatScreenTemplates[i].type == type)
            return i;
    }
    return 0;
}

static bool8 HasTemplate(u8 type)
{
    for (u8 i = 0; i < EC_NUM_SCREEN_TEMPLATES; i++)
    {
        if (sEasyChatScreenTemplates[i].type == type)
            return TRUE;
    }
    return FALSE;
}

// Returns FALSE only when the allocation fails. The record starts zeroed, which puts the main
// cursor on the first field.
bool8 EasyChat_AllocateResources(u8 type, u16 *words)
{
    sEasyChatScreen = static_cast<EasyChatScreen *>(AllocZeroed(sizeof(EasyChatScreen)));
    if (sEasyChatScreen == nullptr)
        return FALSE;
    EasyChatScreen *s = sEasyChatScreen;
    s->type = type;
    s->templateId = GetEasyChatScreenTemplateId(type);
    const EasyChatScreenTemplate &t = sEasyChatScreenTemplates[s->templateId];
    // A missing kind, or a template without fields, opens as 2 x 2.
    if (!HasTemplate(type) || t.numColumns == 0 || t.numRows == 0)
    {
        // Template 0 still supplies the frame and the texts; only the size is replaced by the
        // default.
        s->templateId = 0;
        s->numColumns = EC_DEFAULT_COLUMNS;
        s->numRows = EC_DEFAULT_ROWS;
    }
    else
    {
        s->numColumns = t.numColumns;
        s->numRows = t.numRows;
    }
    // The product is worked out in 16 bits and only then limited, so a large template cannot wrap
    // round in the 8-bit numWords.
    u16 n = (u16)(s->numColumns * s->numRows);
    s->numWords = (u8)(n < EC_MAX_PHRASE_WORDS ? n : EC_MAX_PHRASE_WORDS);
    s->words = words;
    // The whole buffer is filled, not just the used part: entries past numWords, or all of them
    // when words is null, become EC_WORD_UNDEFINED.
    for (u8 i = 0; i < EC_MAX_PHRASE_WORDS; i++)
        s->ecWordBuffer[i] = i < s->numWords && words != nullptr ? words[i] : EC_WORD_UNDEFINED;
    s->state = EC_STATE_PHRASE;
    s->isAlphaMode = FALSE;
    // Two groups share a row, rounded up: 5 groups give (5 + 1) / 2 = 3 rows. This is a count of
    // rows, unlike selectWordNumRows, which holds the index of the last row.
    s->selectGroupNumRows = (u8)((GetNumDisplayableGroups() + 1) / 2);
    // One row is kept even with no groups, so that selectGroupNumRows - 1 never goes below 0 in
    // the scroll rules.
    if (GetNumDisplayableGroups() == 0)
        s->selectGroupNumRows = 1;
    return TRUE;
}

void EasyChat_FreeResources(void)
{
    if (sEasyChatScreen != nullptr)
    {
        Free(sEasyChatScreen);
        sEasyChatScreen = nullptr;
    }
}

// --- Running ---

void Task_RunEasyChat(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        SetVBlankCallback(VBlankCallback_EasyChatScreen);
        // The palettes are made black at once and then faded from 16 down to 0; without the first
        // call the finished screen could show before the fade takes hold.
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        BeginNormalPaletteFade(PALETTES_ALL, -1, 16, 0, RGB_BLACK);
        data[0] = 1;
        break;
    case 1:
    {
        // At most one command comes out of a frame. Input is not read again until state 2 has seen
        // that command finish.
        u16 command = HandleEasyChatInput();
        if (command == ECFUNC_EXIT)
        {
            BeginNormalPaletteFade(PALETTES_ALL, -1, 0, 16, RGB_BLACK);
            data[0] = 3;
        }
        else if (command != ECFUNC_NONE)
        {
            PlaySE(SE_SELECT);
            // The first step of the command runs inside this call. Even a command that ends there
            // passes through state 2 once, where Run finds ECFUNC_NONE and returns FALSE.
            EasyChatInterfaceCommand_Setup(command);
            data[0] = 2;
        }
        break;
    }
    case 2:
        if (!EasyChatInterfaceCommand_Run())
            data[0] = 1;
        break;
    // The records are freed only after the fade has ended, since the graphics stay on screen until
    // then.
    case 3:
        if (gPaletteFade.active)
            break;
        // This uses the screen record, so it must come before LeaveEasyChat frees it. The result
        // overwrites the kind that ShowEasyChatScreen read from the same variable.
        if (sEasyChatScreen->type == EASY_CHAT_TYPE_PROFILE)
        {
            FlagSet(FLAG_EC_PROFILE_EDITED);
            gSpecialVar_0x8004 = CompareProfileResponseWithPassphrase();
        }
        else if (sEasyChatScreen->type == EASY_CHAT_TYPE_QUESTIONNAIRE)
        {
            gSpecialVar_0x8004 = CompareQuestionnaireResponseWithPassphrase();
        }
        LeaveEasyChat(taskId);
        break;
    }
}

// Returns 0 for a match and 1 at the first differing word, so 0 means success to whoever reads
// gSpecialVar_0x8004. It compares the working buffer, not the caller's words.
static u8 ComparePhrase(const u16 *phrase)
{
    for (u8 i = 0; i < EC_UNLOCK_PHRASE_WORDS; i++)
    {
        if (sEasyChatScreen->ecWordBuffer[i] != phrase[i])
            return 1;
    }
    return 0;
}

u8 CompareProfileResponseWithPassphrase(void)
{
    return ComparePhrase(gEasyChatProfileUnlockPhrase);
}

u8 CompareQuestionnaireResponseWithPassphrase(void)
{
    return ComparePhrase(gEasyChatQuestionnaireUnlockPhrase);
}

// --- Input: the phrase and the footer ---

bool8 IsEcWordBufferUninitialized(void)
{
    for (u8 i = 0; i < sEasyChatScreen->numWords; i++)
    {
        if (sEasyChatScreen->ecWordBuffer[i] != EC_WORD_UNDEFINED)
            return FALSE;
    }
    return TRUE;
}

// Compares with the working buffer. Its result is only useful before the buffer is copied over the
// phrase, as HandleInput_Prompt does it.
bool8 IsPhraseDifferentThanPlayerInput(const u16 *phrase, u8 length)
{
    for (u8 i = 0; i < length && i < EC_MAX_PHRASE_WORDS; i++)
    {
        if (phrase[i] != sEasyChatScreen->ecWordBuffer[i])
            return TRUE;
    }
    return FALSE;
}

// A phrase with no words at all cannot be confirmed: the quit prompt opens instead. stateBackup
// records whether the phrase or the footer was active, so that answering no returns there.
static u16 StartConfirmOrQuit(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    s->stateBackup = s->state;
    if (!IsEcWordBufferUninitialized())
    {
        s->state = EC_STATE_CONFIRM_PROMPT;
        return ECFUNC_PROMPT_CONFIRM;
    }
    s->state = EC_STATE_QUIT_PROMPT;
    return ECFUNC_PROMPT_EXIT;
}

static u16 StartQuit(void)
{
    sEasyChatScreen->stateBackup = sEasyChatScreen->state;
    sEasyChatScreen->state = EC_STATE_QUIT_PROMPT;
    return ECFUNC_PROMPT_EXIT;
}

// The mail's last row has only its left field.
static void ApplyMailCellRule(void)
{
    // With two columns, row 4 and column 1 would be field 9. The cursor is moved to column 0
    // instead, whichever direction it came from.
    EasyChatScreen *s = sEasyChatScreen;
    if (GetEasyChatScreenFrameId() == EC_PHRASE_FRAME_MAIL && s->mainCursorColumn == 1 && s->mainCursorRow == 4)
        s->mainCursorColumn = 0;
}

// Rows 0 to numRows - 1 are fields, and row numRows stands for the footer. Up from row 0 gives -1,
// which becomes numRows, so both ends of the phrase lead to the footer.
static u16 HandleInput_Phrase(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    if (gMain.newKeys & A_BUTTON)
    {
        // The main cursor stays where it is while the chooser and the word list are open.
        // GetSelectedFieldIndex relies on this to find the field that the chosen word goes into.
        s->state = EC_STATE_CHOOSER;
        s->selectGroupCursorX = 0;
        s->selectGroupCursorY = 0;
        s->selectGroupRowsAbove = 0;
        return ECFUNC_OPEN_WORD_GROUP;
    }
    if (gMain.newKeys & B_BUTTON)
        return StartQuit();
    if (gMain.newKeys & START_BUTTON)
        return StartConfirmOrQuit();
    if (gMain.newKeys & DPAD_UP)
        s->mainCursorRow--;
    else if (gMain.newKeys & DPAD_DOWN)
        s->mainCursorRow++;
    else if (gMain.newKeys & DPAD_LEFT)
        s->mainCursorColumn--;
    else if (gMain.newKeys & DPAD_RIGHT)
        s->mainCursorColumn++;
    else
        return ECFUNC_NONE;
    if (s->mainCursorRow < 0)
        s->mainCursorRow = (s8)s->numRows;
    if (s->mainCursorRow > s->numRows)
        s->mainCursorRow = 0;
    if (s->mainCursorRow == s->numRows)
    {
        // On the footer the same column variable picks one of three buttons, so it is brought into
        // 0 to 2 before the state changes.
        if (s->mainCursorColumn > 2)
            s->mainCursorColumn = 2;
        if (s->mainCursorColumn < 0)
            s->mainCursorColumn = 0;
        s->state = EC_STATE_FOOTER;
        return ECFUNC_UPDATE_MAIN_CURSOR_ON_BUTTONS;
    }
    if (s->mainCursorColumn < 0)
        s->mainCursorColumn = (s8)(s->numColumns - 1);
    if (s->mainCursorColumn >= s->numColumns)
        s->mainCursorColumn = 0;
    // Must follow the wrapping above: left from column 0 of the mail's row 4 first wraps to column
    // 1, and this then brings it back to 0.
    ApplyMailCellRule();
    return ECFUNC_UPDATE_MAIN_CURSOR;
}

static u16 HandleInput_Footer(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    if (gMain.newKeys & A_BUTTON)
    {
        // Button 0 deletes all, 1 quits and 2 confirms.
        switch (s->mainCursorColumn)
        {
        case 0:
            s->stateBackup = s->state;
            s->state = EC_STATE_DELETE_ALL_PROMPT;
            return ECFUNC_PROMPT_DELETE_ALL;
        case 1:
            return StartQuit();
        default:
            return StartConfirmOrQuit();
        }
    }
    if (gMain.newKeys & B_BUTTON)
        return StartQuit();
    if (gMain.newKeys & START_BUTTON)
        return StartConfirmOrQuit();
    if (gMain.newKeys & DPAD_LEFT)
    {
        if (--s->mainCursorColumn < 0)
            s->mainCursorColumn = EC_FOOTER_BUTTONS - 1;
        return ECFUNC_UPDATE_MAIN_CURSOR_ON_BUTTONS;
    }
    if (gMain.newKeys & DPAD_RIGHT)
    {
        if (++s->mainCursorColumn >= EC_FOOTER_BUTTONS)
            s->mainCursorColumn = 0;
        return ECFUNC_UPDATE_MAIN_CURSOR_ON_BUTTONS;
    }
    if (gMain.newKeys & (DPAD_UP | DPAD_DOWN))
    {
        // Up goes to the last row of fields and down to the first, matching how the phrase wraps
        // into the footer.
        s->mainCursorRow = (gMain.newKeys & DPAD_UP) ? (s8)(s->numRows - 1) : 0;
        // Three buttons meet a possibly narrower phrase: with 2 columns, button 2 lands on column
        // 1. The mail rule may then move it to column 0.
        if (s->mainCursorColumn > s->numColumns - 1)
            s->mainCursorColumn = (s8)(s->numColumns - 1);
        ApplyMailCellRule();
        s->state = EC_STATE_PHRASE;
        return ECFUNC_UPDATE_MAIN_CURSOR;
    }
    return ECFUNC_NONE;
}

// --- Input: the chooser ---

static s8 KeyboardLastColumn(s8 row)
{
    // Row 1 of the keyboard has six keys, the other rows have seven.
    return row == 1 ? 5 : 6;
}

static bool8 GroupExistsAt(s8 x, s8 y)
{
    // With 5 groups and no scrolling, column 1 of row 2 would be group 1 + 2 * 2 = 5, which is not
    // below 5, so that cell is empty.
    return x + (sEasyChatScreen->selectGroupRowsAbove + y) * 2 < GetNumDisplayableGroups();
}

// To be called after the row changes, because a shorter keyboard row or a half-filled last group
// row may not have the old column. On the side buttons (column -1) it does nothing.
static void LimitChooserColumn(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    if (s->selectGroupCursorX < 0)
        return;
    if (s->isAlphaMode)
    {
        if (s->selectGroupCursorX > KeyboardLastColumn(s->selectGroupCursorY))
            s->selectGroupCursorX = KeyboardLastColumn(s->selectGroupCursorY);
        return;
    }
    while (s->selectGroupCursorX > 0 && !GroupExistsAt(s->selectGroupCursorX, s->selectGroupCursorY))
        s->selectGroupCursorX--;
}

// The cursor goes back to the first cell, as a position in one view has no meaning in the other.
// This also takes it off the side buttons.
static void SwitchView(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    s->isAlphaMode = !s->isAlphaMode;
    s->selectGroupCursorX = 0;
    s->selectGroupCursorY = 0;
    s->selectGroupRowsAbove = 0;
}

// Column -1 marks the side panel. Its three buttons sit one row lower than the list, so list row 3
// leads to button 2, and rows 0 and 1 both lead to button 0. Going back adds the 1 again.
static void ToSideButton(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    s->selectGroupCursorX = -1;
    s->selectGroupCursorY = (s8)(s->selectGroupCursorY > 0 ? s->selectGroupCursorY - 1 : 0);
}

// Fills the list of displayed words first and looks at its size afterwards. An empty list keeps
// the chooser open and returns no command.
static u16 OpenSelectedGroup(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    if (s->isAlphaMode)
        GetUnlockedECWords(TRUE, GetSelectedLetter());
    else
        GetUnlockedECWords(FALSE, GetSelectedGroupByIndex(GetSelectedGroupIndex()));
    u16 count = GetNumDisplayedWords();
    if (count == 0)
        return ECFUNC_NONE;
    s->selectWordCursorX = 0;
    s->selectWordCursorY = 0;
    s->selectWordRowsAbove = 0;
    // The index of the last row, not a count: 5 words give (5 - 1) / 2 = 2, meaning rows 0 to 2.
    // The count is at least 1 here, so the subtraction cannot wrap.
    s->selectWordNumRows = (u8)((count - 1) / 2);
    s->state = EC_STATE_WORD_LIST;
    return ECFUNC_OPEN_WORD_SELECT;
}

// Side buttons and keyboard rows wrap round, while the group list stops at its first row. Going up
// in the list needs no column check, since only the last row can be half filled.
static u16 ChooserUp(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    if (s->selectGroupCursorX < 0)
    {
        if (--s->selectGroupCursorY < 0)
            s->selectGroupCursorY = EC_SIDE_BUTTONS - 1;
    }
    else if (s->isAlphaMode)
    {
        if (--s->selectGroupCursorY < 0)
            s->selectGroupCursorY = EC_KEYBOARD_ROWS - 1;
        LimitChooserColumn();
    }
    else
    {
        if (s->selectGroupRowsAbove + s->selectGroupCursorY == 0)
            return ECFUNC_NONE;
        if (s->selectGroupCursorY == 0)
        {
            s->selectGroupRowsAbove--;
            return ECFUNC_GROUP_LIST_SCROLL_UP;
        }
        s->selectGroupCursorY--;
    }
    return ECFUNC_UPDATE_WORD_GROUP_CURSOR;
}

static u16 ChooserDown(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    if (s->selectGroupCursorX < 0)
    {
        if (++s->selectGroupCursorY >= EC_SIDE_BUTTONS)
            s->selectGroupCursorY = 0;
    }
    else if (s->isAlphaMode)
    {
        if (++s->selectGroupCursorY >= EC_KEYBOARD_ROWS)
            s->selectGroupCursorY = 0;
        LimitChooserColumn();
    }
    else
    {
        // rowsAbove + cursorY is the row within the whole list; with 6 rows the cursor stops at 5.
        if (s->selectGroupRowsAbove + s->selectGroupCursorY >= s->selectGroupNumRows - 1)
            return ECFUNC_NONE;
        // On the lowest visible row the list moves and the cursor stays. The new row may have one
        // group only, hence the column check before the command is returned.
        if (s->selectGroupCursorY == EC_GROUP_VISIBLE_ROWS - 1)
        {
            s->selectGroupRowsAbove++;
            LimitChooserColumn();
            return ECFUNC_GROUP_LIST_SCROLL_DOWN;
        }
        s->selectGroupCursorY++;
        LimitChooserColumn();
    }
    return ECFUNC_UPDATE_WORD_GROUP_CURSOR;
}

static u16 ChooserLeft(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    if (s->selectGroupCursorX < 0)
    {
        // Undoes the shift of ToSideButton: button 0 leads to row 1. From the left edge the cursor
        // enters at the last column, which LimitChooserColumn lowers if that cell is empty.
        s->selectGroupCursorY = (s8)(s->selectGroupCursorY + 1);
        s->selectGroupCursorX = s->isAlphaMode ? KeyboardLastColumn(s->selectGroupCursorY) : 1;
        LimitChooserColumn();
    }
    else if (s->selectGroupCursorX == 0)
    {
        ToSideButton();
    }
    else
    {
        s->selectGroupCursorX--;
    }
    return ECFUNC_UPDATE_WORD_GROUP_CURSOR;
}

static u16 ChooserRight(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    if (s->selectGroupCursorX < 0)
    {
        s->selectGroupCursorY = (s8)(s->selectGroupCursorY + 1);
        s->selectGroupCursorX = 0;
    }
    else if (s->isAlphaMode)
    {
        // Leaving the last key of a row goes to the side panel and does not wrap to column 0.
        if (++s->selectGroupCursorX > KeyboardLastColumn(s->selectGroupCursorY))
            ToSideButton();
    }
    else if (s->selectGroupCursorX == 0 && GroupExistsAt(1, s->selectGroupCursorY))
    {
        s->selectGroupCursorX = 1;
    }
    else
    {
        ToSideButton();
    }
    return ECFUNC_UPDATE_WORD_GROUP_CURSOR;
}

// B, SELECT and A act on fresh presses only, while the direction keys also repeat when held.
static u16 HandleInput_Chooser(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    if (gMain.newKeys & B_BUTTON)
    {
        s->state = EC_STATE_PHRASE;
        return ECFUNC_CLOSE_WORD_GROUP;
    }
    if (gMain.newKeys & SELECT_BUTTON)
    {
        SwitchView();
        return ECFUNC_SWITCH_VIEW;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        if (s->selectGroupCursorX >= 0)
            return OpenSelectedGroup();
        switch (s->selectGroupCursorY)
        {
        case 0:
            SwitchView();
            return ECFUNC_SWITCH_VIEW;
        case 1:
        {
            // GetSelectedFieldIndex answers EC_MAX_PHRASE_WORDS when no field is selected, which
            // is never below numWords, so the test also covers that case. The chooser stays open
            // after the deletion.
            u8 field = GetSelectedFieldIndex();
            if (field < s->numWords)
                s->ecWordBuffer[field] = EC_WORD_UNDEFINED;
            return ECFUNC_REPRINT_PHRASE;
        }
        default:
            s->state = EC_STATE_PHRASE;
            return ECFUNC_CLOSE_WORD_GROUP;
        }
    }
    if (gMain.newAndRepeatedKeys & DPAD_UP)
        return ChooserUp();
    if (gMain.newAndRepeatedKeys & DPAD_DOWN)
        return ChooserDown();
    if (gMain.newAndRepeatedKeys & DPAD_LEFT)
        return ChooserLeft();
    if (gMain.newAndRepeatedKeys & DPAD_RIGHT)
        return ChooserRight();
    return ECFUNC_NONE;
}

// --- Input: the word list ---

static void LimitWordColumn(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    // Matters on the last row of an odd list: with 5 words, column 1 of row 2 is position 5, past
    // the end, so the cursor falls back to column 0.
    while (s->selectWordCursorX > 0 && GetSelectWordCursorPos() >= GetNumDisplayedWords())
        s->selectWordCursorX--;
}

static u16 HandleInput_WordList(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    if (gMain.newKeys & B_BUTTON)
    {
        s->state = EC_STATE_CHOOSER;
        return ECFUNC_RETURN_TO_WORD_GROUP;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        u8 field = GetSelectedFieldIndex();
        // Only the working buffer changes here. The caller's words stay as they were until the
        // confirm prompt.
        if (field < s->numWords)
            s->ecWordBuffer[field] = GetDisplayedWordByIndex(GetSelectWordCursorPos());
        s->state = EC_STATE_PHRASE;
        return ECFUNC_CLOSE_WORD_SELECT_AFTER_PLACING;
    }
    if (gMain.newKeys & START_BUTTON)
    {
        if (s->selectWordRowsAbove == 0)
            return ECFUNC_NONE;
        // Moves up a page of four rows and stops at the top: from 6 rows above to 2, and from 3 to
        // 0.
        s->selectWordRowsAbove = (u8)(s->selectWordRowsAbove > 4 ? s->selectWordRowsAbove - 4 : 0);
        LimitWordColumn();
        return ECFUNC_WORD_LIST_PAGE_UP;
    }
    if (gMain.newKeys & SELECT_BUTTON)
    {
        // Refuses when the last row is already visible. Passing this test also means
        // selectWordNumRows is at least 4, so last below is at least 1 and cannot wrap.
        if (s->selectWordNumRows - 4 < s->selectWordRowsAbove)
            return ECFUNC_NONE;
        u8 next = (u8)(s->selectWordRowsAbove + 4);
        u8 last = (u8)(s->selectWordNumRows - 3);
        // Keeps the last page full: with last row 10 and 4 rows above, next is 8 and last is 7, so
        // rows 7 to 10 are shown.
        s->selectWordRowsAbove = next < last ? next : last;
        LimitWordColumn();
        return ECFUNC_WORD_LIST_PAGE_DOWN;
    }
    if (gMain.newAndRepeatedKeys & DPAD_UP)
    {
        if (s->selectWordRowsAbove + s->selectWordCursorY == 0)
            return ECFUNC_NONE;
        u16 command = ECFUNC_UPDATE_WORD_CURSOR;
        if (s->selectWordCursorY == 0)
        {
            // The cursor is at the top of the view but not of the list, so the list moves under it
            // and the drawing side gets a scroll command.
            s->selectWordRowsAbove--;
            command = ECFUNC_WORD_LIST_SCROLL_UP;
        }
        else
        {
            s->selectWordCursorY--;
        }
        LimitWordColumn();
        return command;
    }
    if (gMain.newAndRepeatedKeys & DPAD_DOWN)
    {
        // Compared with the row index directly, without - 1, because selectWordNumRows already is
        // the index of the last row.
        if (s->selectWordRowsAbove + s->selectWordCursorY >= s->selectWordNumRows)
            return ECFUNC_NONE;
        u16 command = ECFUNC_UPDATE_WORD_CURSOR;
        if (s->selectWordCursorY == EC_WORD_VISIBLE_ROWS - 1)
        {
            s->selectWordRowsAbove++;
            command = ECFUNC_WORD_LIST_SCROLL_DOWN;
        }
        else
        {
            s->selectWordCursorY++;
        }
        LimitWordColumn();
        return command;
    }
    if (gMain.newAndRepeatedKeys & DPAD_LEFT)
    {
        // With two columns, left and right both switch to the other one. On a half-filled last row
        // the limit brings the cursor back to column 0.
        s->selectWordCursorX = (s8)(s->selectWordCursorX == 0 ? 1 : s->selectWordCursorX - 1);
        LimitWordColumn();
        return ECFUNC_UPDATE_WORD_CURSOR;
    }
    if (gMain.newAndRepeatedKeys & DPAD_RIGHT)
    {
        s->selectWordCursorX = (s8)(s->selectWordCursorX >= 1 ? 0 : s->selectWordCursorX + 1);
        LimitWordColumn();
        return ECFUNC_UPDATE_WORD_CURSOR;
    }
    return ECFUNC_NONE;
}

// --- Input: the prompts ---

static u16 HandleInput_Prompt(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    s8 choice = Menu_ProcessInputNoWrapClearOnChoose();
    if (choice == MENU_NOTHING_CHOSEN)
        return ECFUNC_NONE;
    // Entry 0 is yes. Any other answer counts as no.
    bool8 yes = choice == 0;
    switch (s->state)
    {
    case EC_STATE_QUIT_PROMPT:
        if (yes)
        {
            gSpecialVar_Result = 0;
            return ECFUNC_EXIT;
        }
        // Back to the phrase or the footer, whichever opened the prompt.
        s->state = s->stateBackup;
        return ECFUNC_CLOSE_PROMPT;
    case EC_STATE_DELETE_ALL_PROMPT:
        if (yes)
        {
            // Empties the working buffer only, so quitting afterwards still leaves the caller's
            // phrase as it was.
            for (u8 i = 0; i < s->numWords; i++)
                s->ecWordBuffer[i] = EC_WORD_UNDEFINED;
            s->state = EC_STATE_FOOTER;
            return ECFUNC_CLOSE_PROMPT_AFTER_DELETE;
        }
        s->state = EC_STATE_FOOTER;
        return ECFUNC_CLOSE_PROMPT;
    default:
        if (yes)
        {
            gSpecialVar_Result = 0;
            if (s->words != nullptr)
            {
                // The comparison has to come before the copy below, which would make both phrases
                // equal and the result always 0. The result is 1 for a changed phrase and 0 for an
                // unchanged one.
                gSpecialVar_Result = IsPhraseDifferentThanPlayerInput(s->words, s->numWords) ? 1 : 0;
                for (u8 i = 0; i < s->numWords; i++)
                    s->words[i] = s->ecWordBuffer[i];
            }
            return ECFUNC_EXIT;
        }
        s->state = s->stateBackup;
        return ECFUNC_CLOSE_PROMPT;
    }
}

u16 HandleEasyChatInput(void)
{
    if (sEasyChatScreen == nullptr)
        return ECFUNC_NONE;
    switch (sEasyChatScreen->state)
    {
    case EC_STATE_PHRASE:
        return HandleInput_Phrase();
    case EC_STATE_FOOTER:
        return HandleInput_Footer();
    case EC_STATE_CHOOSER:
        return HandleInput_Chooser();
    case EC_STATE_WORD_LIST:
        return HandleInput_WordList();
    // The three prompt states share one handler, which tells them apart by the state.
    default:
        return HandleInput_Prompt();
    }
}

// --- Queries ---

static const EasyChatScreenTemplate &CurrentTemplate(void)
{
    return sEasyChatScreenTemplates[sEasyChatScreen->templateId];
}

u8 GetEasyChatScreenFrameId(void)
{
    // A frame that names no layout draws the first one.
    u8 frameId = CurrentTemplate().frameId;
    return frameId < EC_NUM_PHRASE_FRAMES ? frameId : 0;
}

const u8 *GetTitleText(void)
{
    return ScriptTextAt(CurrentTemplate().titleText);
}

u16 *GetEasyChatWordBuffer(void)
{
    return sEasyChatScreen->ecWordBuffer;
}

u8 GetNumRows(void)
{
    return sEasyChatScreen->numRows;
}

u8 GetNumColumns(void)
{
    return sEasyChatScreen->numColumns;
}

u8 GetMainCursorColumn(void)
{
    return (u8)sEasyChatScreen->mainCursorColumn;
}

u8 GetMainCursorRow(void)
{
    return (u8)sEasyChatScreen->mainCursorRow;
}

void GetEasyChatInstructionsText(const u8 **str1, const u8 **str2)
{
    *str1 = ScriptTextAt(CurrentTemplate().instructionsText1);
    *str2 = ScriptTextAt(CurrentTemplate().instructionsText2);
}

void GetEasyChatConfirmText(const u8 **str1, const u8 **str2)
{
    *str1 = ScriptTextAt(CurrentTemplate().confirmText1);
    *str2 = ScriptTextAt(CurrentTemplate().confirmText2);
}

// A prompt text of game data, or null when it has no end inside its object.
static const u8 *PromptText(const u8 *text)
{
    // Callers pass the null on to AddText, which then prints nothing.
    return memchr(text, EOS, EC_PROMPT_TEXT_CAPACITY) != nullptr ? text : nullptr;
}

void GetEasyChatConfirmCancelText(const u8 **str1, const u8 **str2)
{
    *str1 = PromptText(sEasyChatScreen->type == EASY_CHAT_TYPE_MAIL ? gText_StopGivingCrtrMail : gText_QuitEditing);
    *str2 = nullptr;
}

void GetEasyChatConfirmDeletionText(const u8 **str1, const u8 **str2)
{
    *str1 = PromptText(gText_AllTextBeingEditedWill);
    *str2 = PromptText(gText_BeDeletedThatOkay);
}

void GetECSelectGroupCursorCoords(s8 *x, s8 *y)
{
    *x = sEasyChatScreen->selectGroupCursorX;
    *y = sEasyChatScreen->selectGroupCursorY;
}

bool8 IsEasyChatAlphaMode(void)
{
    return sEasyChatScreen->isAlphaMode;
}

u8 GetECSelectGroupRowsAbove(void)
{
    return sEasyChatScreen->selectGroupRowsAbove;
}

void GetECSelectWordCursorCoords(s8 *x, s8 *y)
{
    *x = sEasyChatScreen->selectWordCursorX;
    *y = sEasyChatScreen->selectWordCursorY;
}

u8 GetECSelectWordRowsAbove(void)
{
    return sEasyChatScreen->selectWordRowsAbove;
}

u8 GetECSelectWordNumRows(void)
{
    return sEasyChatScreen->selectWordNumRows;
}

bool8 ShouldDrawECUpArrow(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    switch (s->state)
    {
    case EC_STATE_CHOOSER:
        return !s->isAlphaMode && s->selectGroupRowsAbove != 0;
    case EC_STATE_WORD_LIST:
        return s->selectWordRowsAbove != 0;
    default:
        return FALSE;
    }
}

bool8 ShouldDrawECDownArrow(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    switch (s->state)
    {
    case EC_STATE_CHOOSER:
        // The row count is turned into a last index for the test: 6 rows with 1 above give 5 >= 5,
        // so the arrow shows; with 2 above, 5 >= 6 fails.
        return !s->isAlphaMode && s->selectGroupNumRows - 1 >= s->selectGroupRowsAbove + EC_GROUP_VISIBLE_ROWS;
    case EC_STATE_WORD_LIST:
        // No - 1 here, because selectWordNumRows already is the last index. With last row 5 and 1
        // above, row 5 is still hidden and the arrow shows.
        return s->selectWordNumRows >= s->selectWordRowsAbove + EC_WORD_VISIBLE_ROWS;
    default:
        return FALSE;
    }
}

u8 GetSelectedLetter(void)
{
    s8 x = sEasyChatScreen->selectGroupCursorX;
    s8 y = sEasyChatScreen->selectGroupCursorY;
    // Covers the side panel (column -1) as well, which yields 0 like a key without a letter.
    if (x < 0 || x > 6 || y < 0 || y > 3)
        return 0;
    // A key that names no letter list opens the list of other words.
    u8 letter = sAlphabetLayout[y * 7 + x];
    return letter <= EC_KEYBOARD_LAST_LETTER ? letter : 0;
}

// The field number counts along the rows: row 2, column 1 of a two-column phrase is 2 * 2 + 1 = 5.
// EC_MAX_PHRASE_WORDS stands for "no field", for instance when the cursor is on the footer, so
// callers must compare the result with numWords before using it.
u8 GetSelectedFieldIndex(void)
{
    s8 row = sEasyChatScreen->mainCursorRow;
    s8 column = sEasyChatScreen->mainCursorColumn;
    if (row < 0 || column < 0 || row >= sEasyChatScreen->numRows)
        return EC_MAX_PHRASE_WORDS;
    u16 index = (u16)(row * sEasyChatScreen->numColumns + column);
    return (u8)(index < EC_MAX_PHRASE_WORDS ? index : EC_MAX_PHRASE_WORDS);
}

// 0xFF means no group, as on the side buttons. Otherwise one row scrolled, cursor row 2 and column
// 1 give 1 + (1 + 2) * 2 = 7.
u8 GetSelectedGroupIndex(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    if (s->selectGroupCursorX < 0)
        return 0xFF;
    u16 index = (u16)(s->selectGroupCursorX + (s->selectGroupRowsAbove + s->selectGroupCursorY) * 2);
    return (u8)(index < 0xFF ? index : 0xFF);
}

u16 GetSelectWordCursorPos(void)
{
    EasyChatScreen *s = sEasyChatScreen;
    // A position in the displayed words, not checked against their number; LimitWordColumn keeps
    // the column in range after each move.
    return (u16)(s->selectWordCursorX + (s->selectWordRowsAbove + s->selectWordCursorY) * 2);
}

u8 GetStateBackup(void)
{
    return sEasyChatScreen->stateBackup;
}

u8 UnusedDummy(void)
{
    return 0;
}
