// Mystery event scripts: the small byte code a gift server sends to hand out
// a gift, run on the script engine with a command table of its own.
#pragma once
#include "pc_asset.h"
#include "script/script.h"
#include "vnt/types.h"

// The buffer a received script is loaded into; its addresses are translated
// into it and checked against the bytes loaded.
#define MEVENT_SCRIPT_BUFFER_SIZE 2048

// The status word.
#define MEVENT_STATUS_NONE 0
#define MEVENT_STATUS_FAILED 1
#define MEVENT_STATUS_SUCCESS 2
#define MEVENT_STATUS_INCOMPATIBLE 3

// The context's data words.
#define MEVENT_DATA_SCRIPT 0
#define MEVENT_DATA_BASE 1
#define MEVENT_DATA_STATUS 2
#define MEVENT_DATA_CONTINUE 3

// Opcodes.
#define MEVENT_OP_NOP 0
#define MEVENT_OP_CHECKCOMPAT 1
#define MEVENT_OP_END 2
#define MEVENT_OP_SETMSG 3
#define MEVENT_OP_SETSTATUS 4
#define MEVENT_OP_RUNSCRIPT 5
#define MEVENT_OP_INITRAMSCRIPT 6
#define MEVENT_OP_SETENIGMABERRY 7
#define MEVENT_OP_GIVERIBBON 8
#define MEVENT_OP_GIVENATIONALDEX 9
#define MEVENT_OP_ADDRAREWORD 10
#define MEVENT_OP_SETRECORDMIXINGGIFT 11
#define MEVENT_OP_GIVECRITTER 12
#define MEVENT_OP_ADDTRAINER 13
#define MEVENT_OP_ENABLERESETRTC 14
#define MEVENT_OP_CHECKSUM 15
#define MEVENT_OP_CRC 16
#define MEVENT_COMMAND_COUNT 17

#define MEVENT_TEXT_CAPACITY 256   // chosen: room for one message of game text
#define MEVENT_TRAINER_SIZE 188
#define MEVENT_MAIL_SIZE 34

extern const ScrCmdFunc gMysteryEventScriptCmdTable[MEVENT_COMMAND_COUNT];
extern const ScrCmdFunc *const gMysteryEventScriptCmdTableEnd;

// The messages the commands prepare (game data).
PC_ASSET_EXTERN(u8, gText_MysteryGiftCantBeUsed, MEVENT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MysteryGiftBerry, MEVENT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MysteryGiftBerryObtained, MEVENT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MysteryGiftBerryTransform, MEVENT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MysteryGiftSpecialRibbon, MEVENT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MysteryGiftNationalDex, MEVENT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MysteryGiftRareWord, MEVENT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MysteryGiftFullParty, MEVENT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MysteryGiftSentOver, MEVENT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MysteryGiftNewTrainer, MEVENT_TEXT_CAPACITY);

// Loads `size` bytes of a received script (at most the buffer's size; the
// rest of the buffer is zeroed) into the shared context: data word 0 the
// buffer, base 0, status 0, continue flag FALSE.
void MEventScript_InitContext(const u8 *script, u32 size);
// One step; writes the status word. TRUE while the step yielded with the
// continue flag set, FALSE once the script stopped or must not go on.
bool32 MEventScript_Run(u32 *status);
// Loads the script and steps it to its end; the status word.
u32 RunMysteryEventScript(const u8 *script, u32 size);
// The same two operations on a caller's own context.
void InitMysteryEventScript(ScriptContext *ctx, const u8 *script, u32 size);
bool32 RunMysteryEventScriptCommand(ScriptContext *ctx);

// Sets the status word of the shared context (setmysteryeventstatus).
void SetMysteryEventScriptStatus(u32 status);
u32 GetMysteryEventScriptStatus(void);

// The compatibility test: bit 0 of a, b and c and this edition's bit of d.
bool32 CheckCompatibility(u16 a, u32 b, u16 c, u32 d);
// Prepares the can't-be-used message and sets the status to 3.
void SetIncompatible(void);
