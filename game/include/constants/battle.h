// Battle type flags: the bits of gBattleTypeFlags that say what kind of battle runs.
#pragma once

#define BATTLE_TYPE_TRAINER 0x8
#define BATTLE_TYPE_LINK_IN_BATTLE 0x20   // a link battle has installed its main callbacks
#define BATTLE_TYPE_MULTI 0x40            // four-player link battle, two players a side
#define BATTLE_TYPE_LEGENDARY 0x2000
#define BATTLE_TYPE_CRITTERDUDE 0x10000   // the scripted demo battle
