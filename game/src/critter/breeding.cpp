// Breeding and eggs. Only the gift egg is built so far.
#include "critter/breeding.h"

#include <cstring>

#include "pc_asset.h"

#define EGG_NICKNAME_SIZE 4   // three characters and the end code
#define EGG_LEVEL 5
#define EGG_GIFT_MET_LOCATION 253

PC_ASSET_DATA(u8, sJapaneseEggNickname, EGG_NICKNAME_SIZE);

void CreateEgg(struct Critter *critter, u16 species, bool8 setMetLocation)
{
    u8 ball = CRITTER_STANDARD_BALL;
    u8 metLevel = 0;
    u8 language = CRITTER_LANGUAGE_SHORT_NAME;
    u8 metLocation = EGG_GIFT_MET_LOCATION;
    u8 isEgg = TRUE;
    // The record's nickname field is ten bytes: the short text, then end codes.
    u8 nickname[CRITTER_NAME_LENGTH];
    memset(nickname, 0xFF, sizeof(nickname));
    memcpy(nickname, sJapaneseEggNickname, EGG_NICKNAME_SIZE);

    CreateCritter(critter, species, EGG_LEVEL, CRITTER_RANDOM_IVS, FALSE, 0, OT_ID_PLAYER_ID, 0);
    u8 friendship = GetSpeciesInfo(species)->eggCycles;
    SetCritterData(critter, CRITTER_FIELD_CRITTERBALL, &ball);
    SetCritterData(critter, CRITTER_FIELD_NICKNAME, nickname);
    SetCritterData(critter, CRITTER_FIELD_FRIENDSHIP, &friendship);
    SetCritterData(critter, CRITTER_FIELD_MET_LEVEL, &metLevel);
    SetCritterData(critter, CRITTER_FIELD_LANGUAGE, &language);
    if (setMetLocation)
        SetCritterData(critter, CRITTER_FIELD_MET_LOCATION, &metLocation);
    SetCritterData(critter, CRITTER_FIELD_IS_EGG, &isEgg);
}
