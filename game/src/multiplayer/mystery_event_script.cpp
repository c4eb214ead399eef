// Mystery event scripts: the received script's buffer and address
// translation, the seventeen commands and the step that runs them.
#include "multiplayer/mystery_event_script.h"

#include <cstdio>
#include <cstring>

#include "critter/critter.h"
#include "critter/critterdex.h"
#include "critter/critter_info.h"
#include "frontend/start_menu.h"
#include "gfx/string_util.h"
#include "item/berry.h"
#include "item/easy_chat.h"
#include "item/mail_data.h"
#include "battle/battle_tower.h"
#include "party/critter_storage.h"
#include "script/critter_size_record.h"
#include "script/event_data.h"
#include "system/crc.h"
#include "system/edition.h"
#include "system/save_blocks.h"

// Loads a received script into a private buffer and runs it in steps through a table of command
// handlers. Addresses in the script are the sender's: checkcompat stores the base they count from,
// and BytesAt, RangeAt and TextAt subtract it and refuse what falls outside the loaded bytes. The
// handlers share four data slots of the context: script, base, status and continue.
// InitMysteryEventScript must run first; RunMysteryEventScriptCommand is then called until it
// returns false, when the status slot holds the result.
#define VAR_ENIGMA_BERRY_AVAILABLE 0x4033
#define GIFT_NAME_COPY 11   // bytes of the creature's kind put in gStringVar1

PC_ASSET_DATA(u8, gText_MysteryGiftCantBeUsed, MEVENT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MysteryGiftBerry, MEVENT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MysteryGiftBerryObtained, MEVENT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MysteryGiftBerryTransform, MEVENT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MysteryGiftSpecialRibbon, MEVENT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MysteryGiftNationalDex, MEVENT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MysteryGiftRareWord, MEVENT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MysteryGiftFullParty, MEVENT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MysteryGiftSentOver, MEVENT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MysteryGiftNewTrainer, MEVENT_TEXT_CAPACITY);

// The received script lies here, never where its sender put it; the engine
// runs it as script storage, and every address inside it is translated into
// the bytes loaded.
PC_SCRIPT_STORAGE(sMysteryEventScriptBuffer, MEVENT_SCRIPT_BUFFER_SIZE);
// Bytes loaded, not the buffer's capacity; the bounds checks use it, so the zero fill behind a
// short script cannot be addressed.
static u32 sMysteryEventScriptSize;
static ScriptContext sMysteryEventScriptContext;

// --- Operands ---

// Ends the script for a bad operand: status 1, no going on.
static bool8 Fail(ScriptContext *ctx, const char *what, u32 addr)
{
    fprintf(stderr, "mystery event script: %s (0x%08X) refused\n", what, addr);
    ctx->data[MEVENT_DATA_STATUS] = MEVENT_STATUS_FAILED;
    ctx->data[MEVENT_DATA_CONTINUE] = FALSE;
    // TRUE ends the step, and with the continue slot cleared RunMysteryEventScriptCommand then
    // tells its caller to stop.
    return TRUE;
}

// The `size` bytes at the script's address `addr`, when all of them lie in
// the loaded script; null otherwise.
static const u8 *BytesAt(const ScriptContext *ctx, u32 addr, u32 size)
{
    // Only a context set up by InitMysteryEventScript carries the buffer's address here.
    if (ctx->data[MEVENT_DATA_SCRIPT] != PcAddrOf(sMysteryEventScriptBuffer))
        return nullptr;
    // The subtraction is unsigned: with base 0x02000000, address 0x02000010 gives offset 0x10,
    // while 0x01FFFFFF wraps to 0xFFFFFFFF and fails the next test.
    u32 offset = addr - ctx->data[MEVENT_DATA_BASE];
    // Comparing with the room left avoids the overflow that offset + size could have. In a
    // 0x100-byte script, offset 0xF0 allows 0x10 bytes but not 0x11.
    if (offset > sMysteryEventScriptSize || size > sMysteryEventScriptSize - offset)
        return nullptr;
    return sMysteryEventScriptBuffer + offset;
}

// A range from start to end (end not included) inside the loaded script.
static const u8 *RangeAt(const ScriptContext *ctx, u32 start, u32 end)
{
    // A reversed range would wrap end - start to a huge size. Equal ends pass as an empty range.
    if (start > end)
        return nullptr;
    return BytesAt(ctx, start, end - start);
}

// A text ended inside the loaded script.
static const u8 *TextAt(const ScriptContext *ctx, u32 addr)
{
    const u8 *p = BytesAt(ctx, addr, 1);
    if (p == nullptr)
        return nullptr;
    // At least 1, because BytesAt has accepted one byte at p. The search for the end mark stays
    // within the loaded bytes.
    u32 room = (u32)(sMysteryEventScriptBuffer + sMysteryEventScriptSize - p);
    return memchr(p, EOS, room) != nullptr ? p : nullptr;
}

static void SetMessage(const u8 *text)
{
    // Replaces any earlier message. Names that the text needs have to be in the string variables
    // before this call, as the berry and creature commands arrange.
    StringExpandPlaceholdersN(gStringVar4, sizeof(gStringVar4), text);
}

static void Give(ScriptContext *ctx, const u8 *message)
{
    SetMessage(message);
    ctx->data[MEVENT_DATA_STATUS] = MEVENT_STATUS_SUCCESS;
}

// --- Commands ---

bool32 CheckCompatibility(u16 a, u32 b, u16 c, u32 d)
{
    // The edition number picks one bit: number 3 gives 1 << 2, or 4. Numbers start at 1, since 0
    // would make the shift negative.
    u32 editionBit = 1u << (gEdition.number - 1);
    return (a & 1) && (b & 1) && (c & 1) && (d & editionBit);
}

static void SetIncompatibleOn(ScriptContext *ctx)
{
    // Sets only the message and status; a command that must also stop the script clears the
    // continue slot itself.
    SetMessage(gText_MysteryGiftCantBeUsed);
    ctx->data[MEVENT_DATA_STATUS] = MEVENT_STATUS_INCOMPATIBLE;
}

void SetIncompatible(void)
{
    SetIncompatibleOn(&sMysteryEventScriptContext);
}

static bool8 MEScrCmd_nop(ScriptContext *ctx)
{
    (void)ctx;
    return FALSE;
}

static bool8 MEScrCmd_checkcompat(ScriptContext *ctx)
{
    // The base comes first, since later commands translate their addresses with it. Until then it
    // is 0 and addresses are plain offsets into the script.
    ctx->data[MEVENT_DATA_BASE] = ScriptReadWord(ctx);
    // Each operand is read in its own statement because C++ does not fix the order in which call
    // arguments are evaluated.
    u16 a = ScriptReadHalfword(ctx);
    u32 b = ScriptReadWord(ctx);
    u16 c = ScriptReadHalfword(ctx);
    u32 d = ScriptReadWord(ctx);
    if (CheckCompatibility(a, b, c, d))
        ctx->data[MEVENT_DATA_CONTINUE] = TRUE;
    else
        SetIncompatibleOn(ctx);
    return TRUE;
}

static bool8 MEScrCmd_end(ScriptContext *ctx)
{
    // The stopped mode makes RunMysteryEventScriptCommand return false even while the continue
    // slot is TRUE; the status stays as the script left it.
    StopScript(ctx);
    return TRUE;
}

static bool8 MEScrCmd_setmsg(ScriptContext *ctx)
{
    u8 status = ScriptReadByte(ctx);
    u32 addr = ScriptReadWord(ctx);
    const u8 *text = TextAt(ctx, addr);
    if (text == nullptr)
        return Fail(ctx, "setmsg text outside the script", addr);
    // 0xFF shows the text in every case; another value shows it only while it equals the current
    // status, so a script can list one text per outcome. The address is checked even when the text
    // is not shown.
    if (status == 0xFF || status == ctx->data[MEVENT_DATA_STATUS])
        SetMessage(text);
    return FALSE;
}

static bool8 MEScrCmd_setstatus(ScriptContext *ctx)
{
    // The status is read as a result by the gift exchange: a value it does
    // not know is a bad operand.
    u8 value = ScriptReadByte(ctx);
    if (value > MEVENT_STATUS_INCOMPATIBLE)
        return Fail(ctx, "setstatus value out of range", value);
    ctx->data[MEVENT_DATA_STATUS] = value;
    return FALSE;
}

static bool8 MEScrCmd_runscript(ScriptContext *ctx)
{
    u32 addr = ScriptReadWord(ctx);
    const u8 *script = BytesAt(ctx, addr, 1);
    if (script == nullptr)
        return Fail(ctx, "runscript address outside the script", addr);
    // The script gives no length, so the field script may use everything from its address to the
    // end of the loaded bytes.
    u32 size = (u32)(sMysteryEventScriptBuffer + sMysteryEventScriptSize - script);
    // The field script runs to its end inside this one command; one that is still unfinished at
    // the step budget counts as a failure.
    if (!RunReceivedScriptImmediately(script, size, SCRIPT_STEP_BUDGET))
        return Fail(ctx, "runscript that did not finish", addr);
    // The field script may set the status (setmysteryeventstatus).
    if (ctx->data[MEVENT_DATA_STATUS] > MEVENT_STATUS_INCOMPATIBLE)
        return Fail(ctx, "runscript that set a status out of range", ctx->data[MEVENT_DATA_STATUS]);
    return FALSE;
}

static bool8 MEScrCmd_initramscript(ScriptContext *ctx)
{
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    u8 objectId = ScriptReadByte(ctx);
    u32 start = ScriptReadWord(ctx);
    u32 end = ScriptReadWord(ctx);
    const u8 *bytes = RangeAt(ctx, start, end);
    if (bytes == nullptr)
        return Fail(ctx, "initramscript range outside the script", start);
    // The length parameter is 16 bits wide: without the cap, a range of 0x10000 bytes would be
    // passed as 0.
    InitRamScript(bytes, (u16)(end - start > 0xFFFF ? 0xFFFF : end - start), mapGroup, mapNum, objectId);
    return FALSE;
}

// A berry name of seven bytes, ended for printing.
static void CopyBerryName(u8 *dest)
{
    // Reads the berry now in the save, so the result depends on when it is called. dest needs one
    // byte more than the name field.
    memcpy(dest, gSaveBlock1Ptr->enigmaBerry.berry.name, sizeof(gSaveBlock1Ptr->enigmaBerry.berry.name));
    dest[sizeof(gSaveBlock1Ptr->enigmaBerry.berry.name)] = EOS;
}

static bool8 MEScrCmd_setenigmaberry(ScriptContext *ctx)
{
    u32 addr = ScriptReadWord(ctx);
    const u8 *berry = BytesAt(ctx, addr, BERRY_BLOCK_SIZE);
    if (berry == nullptr)
        return Fail(ctx, "setenigmaberry block outside the script", addr);
    // The old berry's validity and name must be taken before SetEnigmaBerry overwrites the record;
    // both are needed to choose the message.
    bool32 hadBerry = IsEnigmaBerryValid();
    CopyBerryName(gStringVar1);
    SetEnigmaBerry(berry, BERRY_BLOCK_SIZE);
    CopyBerryName(gStringVar2);
    // No valid berry before, the same name again and a different name each have their own message.
    if (!hadBerry)
        SetMessage(gText_MysteryGiftBerry);
    else if (StringCompare(gStringVar1, gStringVar2) == 0)
        SetMessage(gText_MysteryGiftBerryObtained);
    else
        SetMessage(gText_MysteryGiftBerryTransform);
    // Success is provisional: the new record is checked in the save, and a berry that is not valid
    // turns the status to failed and leaves the variable unset.
    ctx->data[MEVENT_DATA_STATUS] = MEVENT_STATUS_SUCCESS;
    if (IsEnigmaBerryValid())
        VarSet(VAR_ENIGMA_BERRY_AVAILABLE, 1);
    else
        ctx->data[MEVENT_DATA_STATUS] = MEVENT_STATUS_FAILED;
    return FALSE;
}

static bool8 MEScrCmd_giveribbon(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    u8 ribbonId = ScriptReadByte(ctx);
    // Both operands are checked before the party is touched. The refusal prints them packed
    // together: index 2 and ribbon 5 appear as 0x205.
    if (index > GIFT_RIBBON_MAX_INDEX || ribbonId > GIFT_RIBBON_MAX_ID)
        return Fail(ctx, "giveribbon index or ribbon out of range", (u32)(index << 8 | ribbonId));
    GiveGiftRibbonToParty(index, ribbonId);
    Give(ctx, gText_MysteryGiftSpecialRibbon);
    return FALSE;
}

static bool8 MEScrCmd_givenationaldex(ScriptContext *ctx)
{
    EnableNationalCritterdex();
    Give(ctx, gText_MysteryGiftNationalDex);
    return FALSE;
}

static bool8 MEScrCmd_addrareword(ScriptContext *ctx)
{
    EnableRareWord(ScriptReadByte(ctx));
    Give(ctx, gText_MysteryGiftRareWord);
    return FALSE;
}

static bool8 MEScrCmd_setrecordmixinggift(ScriptContext *ctx)
{
    // This command is always refused. Any operands stay unread, which does not matter because the
    // script never resumes.
    SetIncompatibleOn(ctx);
    ctx->data[MEVENT_DATA_CONTINUE] = FALSE;
    return TRUE;
}

static bool8 MEScrCmd_givecritter(ScriptContext *ctx)
{
    u32 addr = ScriptReadWord(ctx);
    // The record is the creature followed directly by its mail, and both must lie inside the
    // script.
    const u8 *bytes = BytesAt(ctx, addr, sizeof(Critter) + MEVENT_MAIL_SIZE);
    if (bytes == nullptr)
        return Fail(ctx, "givecritter record outside the script", addr);
    Critter critter;
    Mail mail;
    static_assert(sizeof(Mail) == MEVENT_MAIL_SIZE);
    // Copying into locals gives properly aligned objects, which an arbitrary address in the byte
    // buffer would not guarantee.
    memcpy(&critter, bytes, sizeof(critter));
    memcpy(&mail, bytes + sizeof(critter), sizeof(mail));
    // This check comes before any change to the party or dex, so a refused record leaves both as
    // they were.
    if (!IsReceivedCritterValid(&critter))
        return Fail(ctx, "givecritter record that fails its checks", addr);

    u16 species = (u16)GetCritterData3(&critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    const u8 *name = species == SPECIES_EGG ? gText_EggNickname : gText_MenuCritter;
    // Copies a fixed 11 bytes, not up to an end mark, so both source texts must be at least that
    // long; gStringVar1 needs 12.
    memcpy(gStringVar1, name, GIFT_NAME_COPY);
    gStringVar1[GIFT_NAME_COPY] = EOS;

    // Gaps are closed before counting, so a count below PARTY_SIZE means that the last slot is the
    // free one.
    CompactPartySlots();
    if (CalculatePlayerPartyCount() >= PARTY_SIZE)
    {
        SetMessage(gText_MysteryGiftFullParty);
        // A full party is an outcome rather than a bad operand: the command returns FALSE and the
        // script goes on, able to react to the status.
        ctx->data[MEVENT_DATA_STATUS] = MEVENT_STATUS_INCOMPATIBLE;
        return FALSE;
    }
    // The newcomer enters the last slot and the later compaction moves it up: with three members
    // in slots 0 to 2, it ends in slot 3.
    Critter *slot = &gPlayerParty[PARTY_SIZE - 1];
    *slot = critter;
    if (species != SPECIES_EGG)
    {
        u16 dexNum = SpeciesToNationalCritterdexNum(species);
        GetSetCritterdexFlag(dexNum, FLAG_SET_SEEN);
        GetSetCritterdexFlag(dexNum, FLAG_SET_CAUGHT);
    }
    // Mail is attached only when the creature holds a mail item. This has to precede the
    // compaction, after which slot may no longer point at the creature.
    u16 heldItem = (u16)GetCritterData3(slot, CRITTER_FIELD_HELD_ITEM, nullptr);
    if (ItemIsMail(heldItem))
        GiveMailToCritter2(slot, &mail);
    CompactPartySlots();
    CalculatePlayerPartyCount();
    Give(ctx, gText_MysteryGiftSentOver);
    return FALSE;
}

static bool8 MEScrCmd_addtrainer(ScriptContext *ctx)
{
    u32 addr = ScriptReadWord(ctx);
    u8 *dest = reinterpret_cast<u8 *>(&gSaveBlock2Ptr->battleTower.cardscanTrainer);
    static_assert(sizeof(gSaveBlock2Ptr->battleTower.cardscanTrainer) == MEVENT_TRAINER_SIZE);
    const u8 *trainer = BytesAt(ctx, addr, MEVENT_TRAINER_SIZE);
    if (trainer == nullptr)
        return Fail(ctx, "addtrainer record outside the script", addr);
    // ValidateCardscanTrainer takes no argument, so the record must already be in the save when it
    // runs.
    memcpy(dest, trainer, MEVENT_TRAINER_SIZE);
    ValidateCardscanTrainer();
    Give(ctx, gText_MysteryGiftNewTrainer);
    return FALSE;
}

static bool8 MEScrCmd_enableresetrtc(ScriptContext *ctx)
{
    SetIncompatibleOn(ctx);
    ctx->data[MEVENT_DATA_CONTINUE] = FALSE;
    return TRUE;
}

static bool8 MEScrCmd_checksum(ScriptContext *ctx)
{
    u32 expected = ScriptReadWord(ctx);
    u32 start = ScriptReadWord(ctx);
    u32 end = ScriptReadWord(ctx);
    const u8 *bytes = RangeAt(ctx, start, end);
    if (bytes == nullptr)
        return Fail(ctx, "checksum range outside the script", start);
    // The whole 32-bit sum must match. A mismatch stops the script; a match changes no slot and
    // lets the next step go on.
    if (CalcByteArraySum(bytes, end - start) != expected)
    {
        ctx->data[MEVENT_DATA_STATUS] = MEVENT_STATUS_FAILED;
        ctx->data[MEVENT_DATA_CONTINUE] = FALSE;
    }
    return TRUE;
}

static bool8 MEScrCmd_crc(ScriptContext *ctx)
{
    u32 expected = ScriptReadWord(ctx);
    u32 start = ScriptReadWord(ctx);
    u32 end = ScriptReadWord(ctx);
    const u8 *bytes = RangeAt(ctx, start, end);
    if (bytes == nullptr)
        return Fail(ctx, "crc range outside the script", start);
    // Only the low 16 bits of the operand count: 0x0001ABCD is compared as 0xABCD.
    if (CalcCRC16(bytes, (s32)(end - start)) != (u16)expected)
    {
        ctx->data[MEVENT_DATA_STATUS] = MEVENT_STATUS_FAILED;
        ctx->data[MEVENT_DATA_CONTINUE] = FALSE;
    }
    return TRUE;
}

// The position in this table is the command's number, from nop at 0 to crc at 16, so entries must
// not be reordered.
const ScrCmdFunc gMysteryEventScriptCmdTable[MEVENT_COMMAND_COUNT] = {
    MEScrCmd_nop,
    MEScrCmd_checkcompat,
    MEScrCmd_end,
    MEScrCmd_setmsg,
    MEScrCmd_setstatus,
    MEScrCmd_runscript,
    MEScrCmd_initramscript,
    MEScrCmd_setenigmaberry,
    MEScrCmd_giveribbon,
    MEScrCmd_givenationaldex,
    MEScrCmd_addrareword,
    MEScrCmd_setrecordmixinggift,
    MEScrCmd_givecritter,
    MEScrCmd_addtrainer,
    MEScrCmd_enableresetrtc,
    MEScrCmd_checksum,
    MEScrCmd_crc,
};
const ScrCmdFunc *const gMysteryEventScriptCmdTableEnd = gMysteryEventScriptCmdTable + MEVENT_COMMAND_COUNT;

// --- Context ---

void InitMysteryEventScript(ScriptContext *ctx, const u8 *script, u32 size)
{
    if (script == nullptr)
        size = 0;
    // An oversized script is cut, not refused; operands that point beyond the cut then fail in
    // BytesAt.
    if (size > MEVENT_SCRIPT_BUFFER_SIZE)
        size = MEVENT_SCRIPT_BUFFER_SIZE;
    // Clearing the whole buffer removes the previous script and leaves zeros, the number of nop,
    // behind a shorter one.
    memset(sMysteryEventScriptBuffer, 0, sizeof(sMysteryEventScriptBuffer));
    if (size != 0)
        memcpy(sMysteryEventScriptBuffer, script, size);
    sMysteryEventScriptSize = size;
    InitScriptContext(ctx, gMysteryEventScriptCmdTable, gMysteryEventScriptCmdTableEnd);
    PcAddr buffer = PcAddrOf(sMysteryEventScriptBuffer);
    SetupBytecodeScript(ctx, buffer);
    ctx->data[MEVENT_DATA_SCRIPT] = buffer;
    ctx->data[MEVENT_DATA_BASE] = 0;
    ctx->data[MEVENT_DATA_STATUS] = MEVENT_STATUS_NONE;
    // Only a passed checkcompat sets this to TRUE, so a script that yields before one ends there.
    ctx->data[MEVENT_DATA_CONTINUE] = FALSE;
}

bool32 RunMysteryEventScriptCommand(ScriptContext *ctx)
{
    // Remembers the running total so that the commands of this step alone are compared with the
    // budget.
    u32 before = ctx->commandsRun;
    bool8 alive = RunScriptCommand(ctx) && ctx->mode != SCRIPT_MODE_STOPPED;
    // A step that never yielded was stopped at the engine's budget.
    if (!alive && ctx->commandsRun - before >= SCRIPT_STEP_BUDGET)
    {
        ctx->data[MEVENT_DATA_STATUS] = MEVENT_STATUS_FAILED;
        ctx->data[MEVENT_DATA_CONTINUE] = FALSE;
    }
    // Going on takes both: an engine that is still running and a script that has passed
    // checkcompat without being stopped since.
    return alive && ctx->data[MEVENT_DATA_CONTINUE];
}

void MEventScript_InitContext(const u8 *script, u32 size)
{
    InitMysteryEventScript(&sMysteryEventScriptContext, script, size);
}

bool32 MEventScript_Run(u32 *status)
{
    bool32 more = RunMysteryEventScriptCommand(&sMysteryEventScriptContext);
    if (status != nullptr)
        *status = sMysteryEventScriptContext.data[MEVENT_DATA_STATUS];
    return more;
}

u32 RunMysteryEventScript(const u8 *script, u32 size)
{
    MEventScript_InitContext(script, size);
    u32 status = MEVENT_STATUS_NONE;
    // At least one step is run, and each call goes as far as the next yield, so the loop ends on a
    // stop, a refusal or a used-up budget.
    while (MEventScript_Run(&status))
        ;
    return status;
}

void SetMysteryEventScriptStatus(u32 status)
{
    // Writes to the file's own context, so a status set during runscript is seen by that command
    // only if the script was started through MEventScript_InitContext.
    sMysteryEventScriptContext.data[MEVENT_DATA_STATUS] = status;
}

u32 GetMysteryEventScriptStatus(void)
{
    return sMysteryEventScriptContext.data[MEVENT_DATA_STATUS];
}
