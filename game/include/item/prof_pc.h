// The professor's PC: the creature index counts for the script and the
// professor's rating of the caught count.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define PROF_PC_TEXT_CAPACITY 0x200   // chosen: the longest rating text with room
#define CRITTERDEX_RATING_TEXT_COUNT 16

// The ratings, one per ten caught (the last the complete index).
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan10, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan20, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan30, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan40, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan50, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan60, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan70, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan80, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan90, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan100, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan110, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan120, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan130, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan140, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_LessThan150, PROF_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, CritterdexRating_Text_Complete, PROF_PC_TEXT_CAPACITY);

// Special: with gSpecialVar_0x8004 0 the regional seen and caught counts go
// to gSpecialVar_0x8005 and 0x8006, else the national ones; answers whether
// the national index is enabled.
u16 GetCritterdexCount(void);
// Special: shows the rating for the count in gSpecialVar_0x8004; answers 0.
u16 GetProfEldersRatingMessage(void);
// The rating text for a caught count; gSpecialVar_Result = 1 for a complete
// index, else 0.
const u8 *GetProfEldersRatingMessageByCount(u16 count);
