// Fixture of the in-battle party menu's tests: a party of six named A to F
// at full health, the refusal texts (each naming gStringVar1 where the
// refusal names a creature), and the voice-over and window data of the
// first battle's hint.
#pragma once
#include <cstring>
#include <vector>

#include "battle/battle_message.h"
#include "constants/characters.h"
#include "critter_world.h"
#include "game_text.h"
#include "party/party_menu.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_scenes.h"

namespace party_battle {

template <size_t N>
inline void SetBytes(u8 (&dest)[N], const std::vector<u8> &text)
{
    memset(dest, EOS, N);
    memcpy(dest, text.data(), text.size() < N ? text.size() : N);
}

// The creature's nickname up to its end mark.
inline std::vector<u8> Nickname(u8 slot)
{
    u8 name[CRITTER_TEXT_CAPACITY + 4];
    GetCritterNickname(&gPlayerParty[slot], name);
    return orvane_test::UpToEos(name, sizeof(name));
}

// The creature world too unless a fixture installed it already.
inline void InstallParty(bool withWorld = true)
{
    if (withWorld)
        critter_world::Install();
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        CreateCritter(&gPlayerParty[i], critter_world::kPlain, 10, 0, TRUE, 0x300u + i, OT_ID_PLAYER_ID, 0);
        const char name[2] = {(char)('A' + i), 0};
        u8 nickname[CRITTER_TEXT_CAPACITY + 4];
        SetBytes(nickname, orvane_test::Text(name));
        SetCritterData(&gPlayerParty[i], CRITTER_FIELD_NICKNAME, nickname);
    }
    CalculatePlayerPartyCount();
}

// "{STR_VAR_1}<ascii>": a refusal that names a creature.
inline std::vector<u8> Naming(const char *ascii)
{
    return orvane_test::Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}, ascii});
}

inline void InstallRefusalTexts()
{
    SetBytes(gText_CantSwitchWithAlly, orvane_test::Text("ALLY"));
    SetBytes(gText_CrtrHasNoEnergy, Naming(" TIRED"));
    SetBytes(gText_CrtrAlreadyInBattle, Naming(" IN"));
    SetBytes(gText_EggCantBattle, orvane_test::Text("EGG"));
    SetBytes(gText_CrtrAlreadySelected, Naming(" PICKED"));
    SetBytes(gText_CrtrCantSwitchOut, Naming(" STUCK"));
    SetBytes(gText_CrtrsXPreventsSwitching, orvane_test::Text("BLOCKED"));
}

// The voice-over texts and a window on layer 2 for them.
inline void InstallHintData()
{
    SetBytes(gText_ElderImportantToGetToKnowCritterThroughly, orvane_test::Text("KNOW THEM"));
    SetBytes(gText_ElderThisIsListOfCritter, orvane_test::Text("THE LIST"));
    WindowTemplate w = {};
    w.bg = 2;
    w.tilemapLeft = 1;
    w.tilemapTop = 15;
    w.width = 28;
    w.height = 4;
    w.paletteNum = 14;
    w.baseBlock = 0x200;
    sWindowTemplate_FirstBattleElderVoiceover[0] = w;
}

}   // namespace party_battle
