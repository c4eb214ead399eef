// Berries: the berry records, berry types and item ids, and the record berry
// kept in the save, which a gift can replace.
#pragma once
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define BERRY_COUNT 43         // berry types 1-43
#define BERRY_NAME_LENGTH 6    // characters of a berry's name
#define RECORD_BERRY_TYPE 43   // the berry whose record can come from the save
// A received berry block: its record at 0, its item effect, hold effect and
// hold effect parameter after the gift's other data.
#define BERRY_BLOCK_ITEM_EFFECT 1302
#define BERRY_BLOCK_HOLD_EFFECT 1320
#define BERRY_BLOCK_HOLD_EFFECT_PARAM 1321
#define BERRY_BLOCK_SIZE 1322
#define BERRY_DESCRIPTIONS_CAPACITY 0x1000   // chosen: the 86 description lines with room to spare

// One berry record as the game data lays it out (28 bytes, two description
// address words); the saved record berry keeps the same layout.
typedef Berry2 Berry;

// The berry records (game data): record i describes berry type i + 1.
PC_ASSET_EXTERN(Berry, gBerries, BERRY_COUNT);
// The description lines the records name (game data).
PC_ASSET_EXTERN(u8, gBerryDescriptions, BERRY_DESCRIPTIONS_CAPACITY);

// The saved record berry: the built-in record 42 with no item or hold effect.
void InitEnigmaBerry(void);
// Zeroes the saved record berry, then InitEnigmaBerry (a new game).
void ClearEnigmaBerries(void);
// Takes a received berry block of `length` bytes into the save; FALSE,
// nothing changed, for a block shorter than BERRY_BLOCK_SIZE.
bool8 SetEnigmaBerry(const u8 *berry, u32 length);
// The byte sum of the record's 48 bytes before its checksum.
u32 GetEnigmaBerryChecksum(EnigmaBerry *enigmaBerry);
// FALSE for a saved berry of stage length 0 or yield 0; else TRUE exactly
// when its checksum holds (special 50).
bool32 IsEnigmaBerryValid(void);

// The record of berry type 1-43 (43: the saved berry while valid, else the
// built-in one); any other type reads record 0.
const Berry *GetBerryInfo(u8 berryIdx);
// A description line (0 or 1) of a berry record: the text of game data its
// address names, or an empty text for an address that names none (the saved
// berry's words may come from a gift).
const u8 *GetBerryDescription(const Berry *berry, u8 line);

// The berry type (1-43) of a berry item (133-175); any other item gives 1.
u8 ItemIdToBerryType(u16 item);
// The item (133-175) of berry type 1-43; any other type gives 133.
u16 BerryTypeToItemId(u16 berryType);
// The first six bytes of the berry's name, ended at index 6.
void GetBerryNameByBerryType(u8 berryType, u8 *dest);
